/*
 * Turns progress counters into announced and claimable achievement levels, and shows them as rows.
 * A report goes into DataCache, then Announce compares the group's current level with its ladder
 * and fills the announcement slot in AchievementInGameControl. Awake builds the rows from the
 * ladders and ShowDialog refreshes them from the cache. Claimable levels are counted from the
 * rows, or from the cache while there are none. Group and level numbers start at 1 but the vectors
 * at 0, and the ladders load on demand when a static call comes before the dialog.
 */
#include "meta/DialogAchievement.h"

#include "ads/Analytics.h"
#include "core/VariableSystem.h"
#include "engine/Log.h"
#include "engine/Xml.h"
#include "meta/AchievementInGameControl.h"
#include "core/Lifecycle.h"
#include "engine/StateTable.h"
#include "social/DataCache.h"
#include "engine/Button.h"
#include "engine/Grid.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/ScrollView.h"
#include "engine/Templates.h"
#include "meta/ItemAchievement.h"
#include "meta/MetaUi.h"
#include "meta/PopupAchievement.h"

#include <charconv>
#include <climits>

using engine::Log;

namespace {

int IntAttribute(const engine::XmlNode& node, const char* name, int fallback)
{
    const std::string text = node.AttributeOr(name, "");
    int value = fallback;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12" gives 12, while "12a", " 12" and a missing attribute
    // give the fallback.
    if (ec != std::errc() || ptr != text.data() + text.size()) return fallback;
    return value;
}

} // namespace

void DialogAchievement::LoadAchievementDefinitions()
{
    // Clearing first means a failed read leaves no ladders, and the callers that load when the
    // list is empty then try again. A group's place comes from its order in the file, not from its
    // level attribute, so the file must list the groups in number order.
    arrGroupAchievement.clear();
    engine::XmlDocument document;
    if (!document.LoadResource(DefinitionsPath)) {
        Log::Error("Achievement definitions could not be read: " + document.Error());
        return;
    }
    for (const engine::XmlNode& group : document.Root().Children()) arrGroupAchievement.push_back(getAchievements(group));
}

std::vector<Achievement> DialogAchievement::getAchievements(const engine::XmlNode& group)
{
    const std::vector<engine::XmlNode> levels = group.Children();
    // The ladder is as long as the number of level nodes, and each node goes to the slot of its
    // own number, whatever the file order. With nodes 1, 2 and 5 the size is 3: node 5 is skipped
    // and index 2 keeps a default Achievement, which is why readers test IsEmpty. A repeated
    // number overwrites the earlier node.
    std::vector<Achievement> ladder(levels.size());
    const int groupId = IntAttribute(group, "level", 0) - 1;
    for (const engine::XmlNode& level : levels) {
        const int n = IntAttribute(level, "level", 0);
        if (n < 1 || n > static_cast<int>(ladder.size())) {
            Log::Warning("Achievement group " + std::to_string(groupId + 1) + ": level " + std::to_string(n) +
                         " lies outside its ladder and is skipped");
            continue;
        }
        ladder[n - 1] = Achievement(groupId, n - 1, level.AttributeOr("title", ""), level.AttributeOr("detail1", ""),
                                    level.AttributeOr("detail2", ""), IntAttribute(level, "reward", 0),
                                    IntAttribute(level, "target", 0));
        Achievement& read = ladder[n - 1];
        read.Title_Vi = level.AttributeOr("title2", "");
        read.Title_Zh = level.AttributeOr("title3", "");
        read.Detail_Zh = level.AttributeOr("detail3", "");
    }
    return ladder;
}

void DialogAchievement::AddDataAchievement(int groupLevel, int addValue)
{
    // The cache must change before Announce, which reads the new value from it.
    DataCache::AddAchievementCache(groupLevel, addValue, 0);
    Announce(groupLevel, true);
}

void DialogAchievement::ReplaceDataAchievement(int groupLevel, int value)
{
    DataCache::ReplaceAchievementCache(groupLevel, value, -1);
    // A replaced value is announced in the same way, but without the analytics event.
    Announce(groupLevel, false);
}

void DialogAchievement::Announce(int groupLevel, bool reportAnalytics)
{
    AchievementCache* entry = DataCache::AchievementEntry(groupLevel);
    if (!entry) return;
    // The map's dialog normally reads the ladders; a feed that comes first reads them
    // itself, so a level reached before the dialog was ever built is still announced.
    if (arrGroupAchievement.empty()) LoadAchievementDefinitions();
    if (groupLevel > static_cast<int>(arrGroupAchievement.size())) return;
    const std::vector<Achievement>& ladder = arrGroupAchievement[groupLevel - 1];
    if (entry->Level < 1 || entry->Level > static_cast<int>(ladder.size())) return;
    const Achievement& reached = ladder[entry->Level - 1];
    // Goes on only when the current level's target is met and Notify is 0. With a target of 50, a
    // value of 49 returns here and 50 is announced. Notify, set to 1 below, then keeps later calls
    // quiet for as long as it holds.
    if (reached.IsEmpty() || entry->Value < reached.Target || entry->Notify != 0) return;

    Log::Info("Achievement reached: group " + std::to_string(groupLevel) + " level " + std::to_string(entry->Level) + " \"" +
              reached.Title + "\"");
    if (reportAnalytics) Analytics::LogScreen("Complete Achievement: " + reached.Title);
    AchiFinish& slot = AchievementInGameControl::achiFinish;
    slot.finish = true;
    slot.title = reached.TitleFor(VariableSystem::language);
    slot.detail = reached.DetailFor(VariableSystem::language);
    entry->Notify = 1;
    // Keeps the count current until CountAchievementFinish next works it out afresh.
    countachievement += 1;
}

namespace {
using Json = nlohmann::json;

Json AchievementEntryJson(const AchievementCache& entry)
{
    return Json{{"Group", entry.Group}, {"Level", entry.Level}, {"Value", entry.Value}, {"Notify", entry.Notify}};
}
} // namespace

void DialogAchievement::DeclareState()
{
    engine::StateTable t("achievement");
    t.Custom(
        "table",
        [] {
            // Reading never loads: the dump must not write the fresh table into the store.
            if (!DataCache::IsAchievementLoaded()) return Json();
            Json table = Json::array();
            for (const AchievementCache& entry : DataCache::dataAchievementCache) table.push_back(AchievementEntryJson(entry));
            return table;
        },
        [](const std::string& subPath, const Json& value, std::string& error) {
            // Paths carry an index from 0, so index 0 edits group 1. Level starts at 1 because it
            // is used as ladder[Level - 1]. A write changes only the cache entry: it neither
            // announces a level nor refreshes the rows.
            int index = 0;
            std::string field;
            if (!engine::StateValue::SplitIndex(subPath, AchievementCache::GroupCount, index, field, error)) return false;
            AchievementCache* entry = DataCache::AchievementEntry(index + 1);
            if (!entry) return false;
            if (field == "Level") return engine::StateValue::ReadInt(value, 1, SHRT_MAX, entry->Level, error);
            if (field == "Value") return engine::StateValue::ReadInt(value, 0, INT_MAX, entry->Value, error);
            if (field == "Notify") return engine::StateValue::ReadInt(value, 0, 1, entry->Notify, error);
            error = "writable fields are Level, Value and Notify";
            return false;
        });
    t.Int("countachievement", countachievement, 0, INT_MAX).ResetOn(Lifecycle::Run, 0);
    t.Bool("achiFinish.finish", AchievementInGameControl::achiFinish.finish).ResetOn(Lifecycle::Run, false);
    t.Computed("achiFinish.title", [] { return Json(AchievementInGameControl::achiFinish.title); });
    t.Computed("achiFinish.detail", [] { return Json(AchievementInGameControl::achiFinish.detail); });
    auto dialog = t.Instances<DialogAchievement>(&DialogAchievement::Current, "no achievement dialog on the screen");
    dialog.Field<bool>("dialog.Show", &DialogAchievement::Show, {}, false);
    dialog.Custom("dialog.rows", [](DialogAchievement& d) {
        Json rows = Json::array();
        // These are the values the rows hold, which can lag behind the table until ShowDialog
        // copies the cache into them.
        for (const ItemAchievement* row : d.arr)
            rows.push_back(Json{{"group", row->groupAchievement}, {"level", row->currentLevelAchievement},
                                {"value", row->currentValue}, {"target", row->targetValue}, {"finish", row->finish}});
        return rows;
    });
}

int DialogAchievement::CountClaimable()
{
    if (!DataCache::IsAchievementLoaded()) return 0;
    if (arrGroupAchievement.empty()) LoadAchievementDefinitions();
    int count = 0;
    for (const AchievementCache& entry : DataCache::dataAchievementCache) {
        // Entries that the loaded ladders do not cover are skipped, so the count is 0 when the
        // definitions could not be read.
        if (entry.Group < 1 || entry.Group > static_cast<int>(arrGroupAchievement.size())) continue;
        const std::vector<Achievement>& ladder = arrGroupAchievement[static_cast<size_t>(entry.Group - 1)];
        if (entry.Level < 1 || entry.Level > static_cast<int>(ladder.size())) continue;
        const Achievement& level = ladder[static_cast<size_t>(entry.Level - 1)];
        // Only the entry's current level is tested, so an entry adds at most 1 even when its value
        // also passes later targets. Notify plays no part: a level already announced still counts.
        if (!level.IsEmpty() && entry.Value >= level.Target) count++;
    }
    return count;
}

void DialogAchievement::CountAchievementFinish()
{
    if (arr.empty()) {
        countachievement = CountClaimable();
        return;
    }
    int count = 0;
    for (const ItemAchievement* row : arr) count += row->finish ? 1 : 0;
    countachievement = count;
}

void DialogAchievement::Awake()
{
    current_ = this;
    LoadAchievementDefinitions();
    grid = Child("Main/Scroll View/Grid");
    for (size_t g = 0; g < arrGroupAchievement.size() && grid; g++) {
        engine::Object* row = engine::Templates::Instantiate(rowTemplate, grid);
        // Stops instead of skipping, so arr[g] belongs to group g + 1, which the indexing in
        // ShowDialog relies on.
        if (!row) break;
        row->SetName("Group" + std::to_string(g + 1));
        row->transform.localScale = {1, 1, 1};
        auto* item = row->GetComponent<ItemAchievement>();
        if (!item) item = row->AddComponent<ItemAchievement>();
        const int group = static_cast<int>(g) + 1;
        const AchievementCache* entry = DataCache::AchievementEntry(group);
        // A group without a cache entry starts at level 1 with value 0.
        item->SetData(group, arrGroupAchievement[g], entry ? entry->Level : 1, entry ? entry->Value : 0);
        if (engine::Object* get = MetaUi::Child(row, "ButtonGet"))
            if (auto* button = get->GetComponent<engine::Button>()) button->AddOnClick([item] { item->ButtonGet(); });
        arr.push_back(item);
    }
    if (engine::Grid* layout = grid ? grid->GetComponent<engine::Grid>() : nullptr) layout->Reposition();
    // Must follow the loop: while arr is empty the count would come from the table instead of the
    // rows.
    CountAchievementFinish();
    AddHandler("ShowDialog", [this] { ShowDialog(); });
    AddHandler("HideDialog", [this] { HideDialog(); });
    DialogAbs::Awake();
}

void DialogAchievement::OnDestroy()
{
    // A newer dialog may already have put itself here in its Awake, and its pointer must then
    // stay.
    if (current_ == this) current_ = nullptr;
}

void DialogAchievement::ShowDialog(CallBackShowDialog callback)
{
    // Show stays true until the closing ends, so a call made during the closing is ignored too,
    // along with its callback.
    if (Show) return;
    MetaUi::SetText(&gameObject(), "Main/Bg1/Texture/Title", MetaUi::Text("ACHIEVEMENTS"));
    if (engine::Object* scroll = Child("Main/Scroll View"))
        if (auto* view = scroll->GetComponent<engine::ScrollView>()) view->ResetPosition();
    // The feeds change only the cache, so the rows are brought up to date here, before the dialog
    // opens. The bounds test passes over groups whose row was not built.
    for (const AchievementCache& entry : DataCache::dataAchievementCache)
        if (entry.Group >= 1 && entry.Group <= static_cast<int>(arr.size()))
            arr[static_cast<size_t>(entry.Group - 1)]->UpdateData(entry.Level, entry.Value);
    DialogAbs::ShowDialog(std::move(callback));
    CountAchievementFinish();
}

void DialogAchievement::HideDialog(CallBackHideDialog callback)
{
    if (!Show) return;
    CountAchievementFinish();
    // The save runs once the closing has finished and before the caller's callback. A call made
    // while the dialog is already closing is dropped by the base class, and its callback with it.
    DialogAbs::HideDialog([callback = std::move(callback)] {
        DataCache::SaveAchievementCache(false);
        if (callback) callback();
    });
}

