/*
 * Binds the game's live statics to string paths in the engine's state registry: a reader turns the
 * value into JSON and, where writing is allowed, a writer checks the incoming JSON before it is
 * stored. Registration goes through the local Registry wrapper, which notes each path so that
 * UnregisterCoreStateFields can walk the same list. The lambdas reach the statics themselves and
 * hold no copies, so a read shows the value of that moment. RegisterCoreStateFields first removes
 * what an earlier call left, so it may be repeated.
 */
#include "core/CoreStateFields.h"

#include "core/MissionPowerUp.h"
#include "core/VariableSystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/StateRegistry.h"
#include "engine/StateValue.h"
#include "meta/AchievementInGameControl.h"
#include "meta/DialogAchievement.h"
#include "meta/DialogShop.h"
#include "social/DataCache.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <string>
#include <vector>

using Json = nlohmann::json;

namespace {

// A function-local static is built on first use, so registration does not depend on the order in
// which the statics of different source files are initialised.
std::vector<std::string>& RegisteredPaths()
{
    static std::vector<std::string> paths;
    return paths;
}

// Registers through here so every path can be taken back out again.
struct Registry {
    template <typename Read, typename Write>
    static void RegisterField(const std::string& path, Read read, Write write)
    {
        RegisteredPaths().push_back(path);
        engine::StateRegistry::RegisterField(path, std::move(read), std::move(write));
    }
    // Reader alone, for values that are shown but not set, such as the title and detail of
    // achiFinish.
    template <typename Read>
    static void RegisterField(const std::string& path, Read read)
    {
        RegisteredPaths().push_back(path);
        engine::StateRegistry::RegisterField(path, std::move(read));
    }
    // A section answers for a whole subtree. Its reader returns everything at once; its writer
    // gets the part of the path below the section, such as "3" for "player.guidedLevels.3", or an
    // empty string when the section itself is written.
    template <typename Read, typename Write>
    static void RegisterSection(const std::string& path, Read read, Write write)
    {
        RegisteredPaths().push_back(path);
        engine::StateRegistry::RegisterSection(path, std::move(read), std::move(write));
    }
};

// The field is captured by reference and must outlive its registration, which the static members
// passed here do. afterWrite is a plain function pointer, so a lambda given for it cannot capture
// anything.
template <typename Field>
void IntField(const std::string& path, Field& field, long long low, long long high, void (*afterWrite)() = nullptr)
{
    Registry::RegisterField(
        path, [&field] { return Json(field); },
        [&field, low, high, afterWrite](const Json& value, std::string& error) {
            // Read into a local first: a refused value leaves the field as it was and afterWrite
            // does not run.
            int read = 0;
            if (!engine::StateValue::ReadInt(value, low, high, read, error)) return false;
            field = read;
            if (afterWrite) afterWrite();
            return true;
        });
}

void BoolField(const std::string& path, bool& field)
{
    Registry::RegisterField(
        path, [&field] { return Json(field); },
        [&field](const Json& value, std::string& error) { return engine::StateValue::ReadBool(value, field, error); });
}

void RegisterPlayer()
{
    Registry::RegisterField(
        "player.language", [] { return Json(VariableSystem::language); },
        [](const Json& value, std::string& error) {
            // The type test has to come first, because get<std::string>() throws on a JSON value
            // that is not a string. Any non-empty name is accepted; DString::ForLanguage gives the
            // English text for one it does not know.
            if (!value.is_string() || value.get<std::string>().empty()) {
                error = "expected a language name";
                return false;
            }
            VariableSystem::language = value.get<std::string>();
            return true;
        });
    IntField("player.heart", VariableSystem::heart, 0, VariableSystem::MaxHeart);
    // The store mirrors every diamond change, so a fixture survives a restart like a real change.
    IntField("player.diamond", VariableSystem::diamond, 0, INT_MAX, [] {
        // Runs after the field has been stored, so the new amount is what goes into PlayerPrefs.
        VariableSystem::isNeedUpdateValueDiamond = true;
        engine::PlayerPrefs::SetInt("diamond", VariableSystem::diamond);
    });
    IntField("player.mission", VariableSystem::mission, 0, INT_MAX);
    BoolField("player.isNeedUpdateValueDiamond", VariableSystem::isNeedUpdateValueDiamond);
    Registry::RegisterSection(
        "player.guidedLevels",
        [] {
            Json levels = Json::array();
            for (bool guided : VariableSystem::guidedLevels) levels.push_back(guided);
            return levels;
        },
        [](const std::string& subPath, const Json& value, std::string& error) {
            auto& levels = VariableSystem::guidedLevels;
            if (subPath.empty()) {
                if (!value.is_array()) {
                    error = "expected an array of booleans";
                    return false;
                }
                // Built aside and assigned at the end, so one bad element refuses the whole array
                // and the current list stays unchanged.
                std::vector<bool> read;
                for (const Json& item : value) {
                    bool guided = false;
                    if (!engine::StateValue::ReadBool(item, guided, error)) return false;
                    read.push_back(guided);
                }
                levels = read;
                return true;
            }
            // Writing mission i's entry grows the list with "not guided" as the game itself does.
            int index = 0;
            std::string rest;
            // The limit of 1000 keeps a single write from growing the list to an arbitrary length.
            if (!engine::StateValue::SplitIndex(subPath, 1000, index, rest, error)) return false;
            bool guided = false;
            // "3" leaves rest empty, while "3.x" leaves "x" and is refused before ReadBool runs.
            // In that case error is still empty and gets the general text; a message set by
            // ReadBool is kept.
            if (!rest.empty() || !engine::StateValue::ReadBool(value, guided, error)) {
                if (error.empty()) error = "no such field";
                return false;
            }
            // With 2 entries, writing index 4 resizes the list to 5: entries 2 and 3 become false
            // and entry 4 takes the value. An index already in the list changes its own entry
            // only.
            if (index >= static_cast<int>(levels.size())) levels.resize(index + 1, false);
            levels[index] = guided;
            return true;
        });
}

// These keys are also the field names in the paths; Group can be read but is not among the
// writable ones.
Json AchievementEntryJson(const AchievementCache& entry)
{
    return Json{{"Group", entry.Group}, {"Level", entry.Level}, {"Value", entry.Value}, {"Notify", entry.Notify}};
}

void RegisterAchievements()
{
    // A table that is not loaded reads as JSON null, which keeps it distinct from a loaded but
    // empty one.
    Registry::RegisterSection(
        "achievement.table",
        [] {
            // Reading never loads: the dump must not write the fresh table into the store.
            if (!DataCache::IsAchievementLoaded()) return Json();
            Json table = Json::array();
            for (const AchievementCache& entry : DataCache::dataAchievementCache) table.push_back(AchievementEntryJson(entry));
            return table;
        },
        [](const std::string& subPath, const Json& value, std::string& error) {
            int index = 0;
            std::string field;
            // "0.Level" splits into index 0 and field "Level". Paths count from 0 but groups from
            // 1, hence the index + 1 in the lookup.
            if (!engine::StateValue::SplitIndex(subPath, AchievementCache::GroupCount, index, field, error)) return false;
            AchievementCache* entry = DataCache::AchievementEntry(index + 1);
            if (!entry) return false;
            if (field == "Level") return engine::StateValue::ReadInt(value, 1, SHRT_MAX, entry->Level, error);
            if (field == "Value") return engine::StateValue::ReadInt(value, 0, INT_MAX, entry->Value, error);
            if (field == "Notify") return engine::StateValue::ReadInt(value, 0, 1, entry->Notify, error);
            // Reached by Group, by an unknown name and by a write to a bare entry such as "0",
            // whose field is empty.
            error = "writable fields are Level, Value and Notify";
            return false;
        });
    IntField("achievement.countachievement", DialogAchievement::countachievement, 0, INT_MAX);
    BoolField("achievement.achiFinish.finish", AchievementInGameControl::achiFinish.finish);
    Registry::RegisterField("achievement.achiFinish.title", [] { return Json(AchievementInGameControl::achiFinish.title); });
    Registry::RegisterField("achievement.achiFinish.detail",
                                 [] { return Json(AchievementInGameControl::achiFinish.detail); });
}

void RegisterFlags()
{
    Registry::RegisterSection(
        "boosters.BoughtItem",
        [] {
            Json flags = Json::array();
            for (bool bought : DialogShop::BoughtItem) flags.push_back(bought);
            return flags;
        },
        [](const std::string& subPath, const Json& value, std::string& error) {
            int index = 0;
            std::string rest;
            // Unlike guidedLevels this list has a fixed length: the index is bounded by
            // BoosterCount, and a write changes one flag without growing anything.
            if (!engine::StateValue::SplitIndex(subPath, DialogShop::BoosterCount, index, rest, error)) return false;
            if (!rest.empty()) {
                error = "no such field";
                return false;
            }
            bool bought = false;
            if (!engine::StateValue::ReadBool(value, bought, error)) return false;
            DialogShop::BoughtItem[index] = bought;
            return true;
        });
    BoolField("boosters.MissionPowerUp.MoreMoney", MissionPowerUp::MoreMoney);
    BoolField("boosters.MissionPowerUp.MoreTime", MissionPowerUp::MoreTime);
    BoolField("boosters.MissionPowerUp.DoubleMoney", MissionPowerUp::DoubleMoney);
    BoolField("boosters.MissionPowerUp.PriceDrop", MissionPowerUp::PriceDrop);
    BoolField("boosters.MissionPowerUp.CustomerIncrease", MissionPowerUp::CustomerIncrease);
    BoolField("boosters.MissionPowerUp.FillRateMeter", MissionPowerUp::FillRateMeter);
}

} // namespace

void RegisterCoreStateFields()
{
    // Without this a second call would register the same paths again and list them twice.
    UnregisterCoreStateFields();
    RegisterPlayer();
    RegisterAchievements();
    RegisterFlags();
}

// Removes only paths noted by the Registry wrapper, so entries registered elsewhere stay. Clearing
// the list afterwards makes a repeated call do nothing.
void UnregisterCoreStateFields()
{
    for (const std::string& path : RegisteredPaths()) engine::StateRegistry::Unregister(path);
    RegisteredPaths().clear();
}
