/*
 * Holds the town's shared data for one mission: tutorial levels and texts, activity tables,
 * technology rows, translated strings and the queue of result popups. Ensure instantiates the
 * holder object, whose Awake calls Creat to read the tables unless isCreat says they are already
 * filled. The holder survives moves between scenes and destroys itself once the "Mission" scene is
 * active. Mission events reset isCreat, so the next holder reads everything again for the new
 * mission.
 */
#include "town/TownScenesController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/VariableSystem.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/StateTable.h"
#include "engine/Templates.h"
#include "engine/Xml.h"
#include "meta/DialogShop.h"
#include "town/CreatTownScenesController.h"
#include "town/LotteryController.h"
#include "town/StaffHouseControllScript.h"
#include "town/TechnogyController.h"
#include "town/TimerController.h"
#include "town/TownsController.h"

using Json = nlohmann::json;

namespace {

// Logs the failure and returns false; callers then return at once and leave their list as it was,
// which is empty after Creat has cleared it.
bool Load(engine::XmlDocument& doc, const std::string& path)
{
    if (doc.LoadResource(path)) return true;
    engine::Log::Error("town table " + path + " could not be read: " + doc.Error());
    return false;
}

// A missing attribute becomes an empty string, which stoi rejects, so it is logged and read as 0
// just like other unreadable text. Positions count from 0 but the log counts from 1: position 2 is
// reported as attribute 3.
int IntAt(const engine::XmlNode& node, int position)
{
    const std::string text = node.AttributeAt(position).value_or("");
    try {
        return std::stoi(text);
    } catch (...) {
        engine::Log::Error("town table: '" + text + "' at attribute " + std::to_string(position + 1) + " of <" +
                           node.Name() + "> is not a number");
        return 0;
    }
}

} // namespace

void TownScenesController::LoadLanguageTowns()
{
    // Each table is loaded once, but the pointer is chosen anew on each call, so calling this
    // again is what makes a language change take effect. A language other than the two named falls
    // back to English.
    if (!languageTownsEN.IsLoaded()) languageTownsEN.LoadByAttribute("Town/XMLFile/LanguageTowns", 0);
    if (!languageTownsVI.IsLoaded()) languageTownsVI.LoadByAttribute("Town/XMLFile/LanguageTowns", 1);
    if (!languageTownsZH.IsLoaded()) languageTownsZH.LoadByAttribute("Town/XMLFile/LanguageTowns", 2);
    if (VariableSystem::language == "Vietnamese") languageTowns = &languageTownsVI;
    else if (VariableSystem::language == "Chinese") languageTowns = &languageTownsZH;
    else languageTowns = &languageTownsEN;
}

const std::string& TownScenesController::Text(const std::string& key)
{
    // Covers a call made before Creat. Once the chosen table is loaded, the language setting is
    // not looked at here again.
    if (!languageTowns->IsLoaded()) LoadLanguageTowns();
    return (*languageTowns)[key];
}

void TownScenesController::Creat()
{
    // The readers append to these three lists, so without clearing them a second Creat would
    // double the rows. The activity tables are assigned whole and need no clearing.
    ListLevelIntroduce.clear();
    ListTextIntroduce.clear();
    ListTechnogyData.clear();
    ReadIntroduceLevel();
    // Needs the level list read just before it, and decides whether the tutorial texts are read at
    // all.
    SetIsHelp();
    if (isHelp) ReadIntroduceText();
    ReadActivityTables();
    ReadTechnogy();
    LoadLanguageTowns();
    isCreat = true;
}

void TownScenesController::ReadIntroduceLevel()
{
    engine::XmlDocument doc;
    if (!Load(doc, "Town/XMLFile/IntroduceLevel")) return;
    const std::vector<engine::XmlNode> parts = doc.Root().Children();
    // Only the root's first child is used; its children each give one mission number in their
    // first attribute.
    if (parts.empty()) return;
    for (const engine::XmlNode& level : parts.front().Children()) ListLevelIntroduce.push_back(IntAt(level, 0));
}

void TownScenesController::SetIsHelp()
{
    const bool listed = std::find(ListLevelIntroduce.begin(), ListLevelIntroduce.end(), VariableSystem::mission) !=
                        ListLevelIntroduce.end();
    // If the level table could not be read, the list is empty and the tutorial stays off even with
    // isGuide set.
    isHelp = CommonObjectScript::isGuide && listed;
    // The lottery tutorial gives its first spin.
    if (isHelp && VariableSystem::mission == 7) LotteryController::countSpin = 0;
}

void TownScenesController::ReadIntroduceText()
{
    std::string path = "Town/XMLFile/IntroduceTownEng";
    if (VariableSystem::language == "Vietnamese") path = "Town/XMLFile/IntroduceTownViet";
    if (VariableSystem::language == "Chinese") path = "Town/XMLFile/IntroduceTownZH";
    engine::XmlDocument doc;
    if (!Load(doc, path)) return;
    for (const engine::XmlNode& mission : doc.Root().Children()) {
        // The search goes on after a match, so lines from several entries with the same mission
        // number are joined in file order.
        if (IntAt(mission, 0) != VariableSystem::mission) continue;
        for (const engine::XmlNode& line : mission.Children()) ListTextIntroduce.push_back(line.AttributeAt(0).value_or(""));
    }
}

void TownScenesController::ReadActivityTables()
{
    ListMutilmediaInfomation =
        MutilmediaInfomation::ReadTable("Town/XMLFile/MultimediaInformation", DialogShop::BoughtItem[13]);
    // The leading :: names the global type, because the static member of the same name hides it
    // inside this class.
    MaketResearchInforType =
        ::MaketResearchInforType::ReadTable("Town/XMLFile/MaketResearchInforType", VariableSystem::language);
    ListMaketResearchItem = MaketResearchItem::ReadTable("Town/XMLFile/MaketReseachItem", DialogShop::BoughtItem[14]);
}

void TownScenesController::ReadTechnogy()
{
    engine::XmlDocument doc;
    if (!Load(doc, "Town/XMLFile/TechnogyData")) return;
    // Rows are read by attribute order, not by name, and kept in file order because TechnogyOf
    // finds them by position. Reordering either one in the XML changes what an id means.
    for (const engine::XmlNode& row : doc.Root().Children())
        ListTechnogyData.emplace_back(IntAt(row, 0), row.AttributeAt(1).value_or(""), IntAt(row, 2), IntAt(row, 3),
                                      row.AttributeAt(4).value_or(""));
}

// Caps only the top: 130 becomes 100, while 85 and negative values pass unchanged.
int TownScenesController::SetPercent(int percen) { return std::min(percen, 100); }

const Technogy* TownScenesController::TechnogyOf(int id)
{
    // Ids start at 1: with five rows, id 5 gives index 4, while 0 and 6 give nullptr. The pointer
    // leads into the vector, so it must not be kept across a Creat.
    if (id < 1 || id > static_cast<int>(ListTechnogyData.size())) return nullptr;
    return &ListTechnogyData[static_cast<std::size_t>(id - 1)];
}

void TownScenesController::Ensure()
{
    // Both are needed: after a mission reset isCreat is false, so a leftover holder does not count
    // and a new one is made to read the tables.
    if (isCreat && engine::Object::Find(objectName)) return;
    if (engine::Object* o = engine::Templates::Instantiate(templatePath)) o->SetName(objectName);
}

void TownScenesController::QueuePopup(engine::Object* popup)
{
    if (!popup) return;
    // The popup may wait through several scene changes before it is shown, so it must survive
    // them.
    engine::Object::DontDestroyOnLoad(popup);
    popup->SetActive(false);
    queuePopup.push_back(popup->id());
}

engine::Object* TownScenesController::TakePopup()
{
    // Popups come out in the order they were queued. An id whose object no longer exists is
    // dropped, so the caller gets a popup or nullptr when none is left.
    while (!queuePopup.empty()) {
        engine::Object* popup = engine::Object::FindById(queuePopup.front());
        queuePopup.pop_front();
        if (popup) return popup;
    }
    return nullptr;
}

void TownScenesController::Awake()
{
    engine::Object::DontDestroyOnLoad(&gameObject());
    if (!isCreat) Creat();
}

void TownScenesController::Update()
{
    if (engine::SceneManager::ActiveSceneName() == "Mission") engine::Object::Destroy(&gameObject());
}

namespace {

Json PopupNames()
{
    Json out = Json::array();
    for (std::uint64_t id : TownScenesController::queuePopup)
        if (engine::Object* o = engine::Object::FindById(id)) out.push_back(o->name());
    return out;
}

Json TechnogyTable()
{
    Json out = Json::array();
    for (const Technogy& t : TownScenesController::ListTechnogyData)
        out.push_back({{"iD", t.iD}, {"name", t.name}, {"cost", t.cost}, {"deltaCost", t.deltaCost},
                       {"newProducts", t.newProducts}});
    return out;
}

} // namespace

void TownScenesController::DeclareState()
{
    using T = TownScenesController;
    constexpr auto mission = Lifecycle::Mission;
    engine::StateTable t("town");
    t.Array("townsBusy", T::townsBusy).ResetOn(mission | Lifecycle::MapBuilt, {});
    t.Bool("isCreat", T::isCreat).ResetOn(mission, false);
    // Clearing isCreat makes the next Awake run Creat, which works out isHelp and the texts for
    // the new mission.
    t.Bool("isHelp", T::isHelp).ResetOn(mission, false);
    t.Int("countClickHelpPanel", T::countClickHelpPanel, 0, 100).ResetOn(mission | Lifecycle::TryAgain, 0);
    t.List("ListLevelIntroduce", T::ListLevelIntroduce).ReadOnly();
    t.List("ListTextIntroduce", T::ListTextIntroduce).ReadOnly().ResetOn(mission, {});
    t.Computed("tables.technogy", TechnogyTable);
    t.Computed("queuePopup", PopupNames);
    t.Computed("present", [] { return Json(engine::Object::Find(T::objectName) != nullptr); });
    t.Bool("isDenyContinue", CreatTownScenesController::isDenyContinue).ResetOn(mission | Lifecycle::MapBuilt, false);
    // Waiting popups belong to the mission that made them.
    Lifecycle::OnRaise("town popups", mission | Lifecycle::MapBuilt, [] {
        // The popups survive scene loads and the queue holds only their ids, so they must be
        // destroyed before the queue is cleared; afterwards nothing here could find them.
        for (std::uint64_t id : T::queuePopup)
            if (engine::Object* o = engine::Object::FindById(id)) engine::Object::Destroy(o);
        T::queuePopup.clear();
    });
    TownsController::DeclareState();
    TimerController::DeclareState();
    StaffHouseControllScript::DeclareState();
    TechnogyController::DeclareState();
}
