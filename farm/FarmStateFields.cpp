/*
 * Publishes the farm to StateRegistry as JSON that can be read by path and, for some entries,
 * written. Accessors that need the controller or the panel look it up when called, so no pointer
 * is kept from one mission to the next. Without a controller, its entries read as null JSON and
 * writes to it fail through NoFarm. Cell and plot writes change the controller and set
 * idNeedUpdate for the panel; area writes go to MissionData, from which the controller's growth
 * step picks them up.
 */
#include "farm/FarmStateFields.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/MissionData.h"
#include "engine/StateRegistry.h"
#include "engine/StateValue.h"
#include "farm/Breed.h"
#include "farm/FarmCenterScript.h"
#include "farm/PlantControlScript.h"

using Json = nlohmann::json;
using engine::StateRegistry;

namespace {

// Returns false so that a writer can set the message and fail in one statement.
bool NoFarm(std::string& error)
{
    error = "no farm in this mission";
    return false;
}

// The keys are the member names WriteCell accepts, except name, which can just be read.
Json CellJson(const Breed& b)
{
    return {{"id", b.idBreed},         {"name", b.nameBreed},         {"stage", b.stage},
            {"status", b.status},      {"timeGrowUp", b.timeGrowUp},  {"maxtimeGrowUp", b.maxtimeGrowUp},
            {"yield", b.Yield},        {"price", b.price},            {"timeHealing", b.timeHealing}};
}

bool WriteCell(FarmCenterScript& farm, int index, const std::string& member, const Json& v, std::string& error)
{
    Breed& b = farm.listDatas[static_cast<std::size_t>(index)];
    // A new id builds a fresh Breed over the old one, so any stage, status or timer written
    // earlier is gone: write id first, then the rest. An id of 0 leaves an empty cell.
    if (member == "id") {
        int id = 0;
        if (!engine::StateValue::ReadInt(v, 0, 9, id, error)) return false;
        if (id == 0) {
            b = Breed();
        } else {
            b = Breed(id);
            b.setData(farm.LevelOfCell(index), farm.RowOf(id));
        }
    } else if (member == "stage") {
        // Writing 3 does not call Ripe, so nothing is harvested or posted; the next growth step
        // finds a ripe cell and raises isNeedWarning.
        if (!engine::StateValue::ReadInt(v, 1, 3, b.stage, error)) return false;
    } else if (member == "status") {
        // These are the three states the growth code tests for; a misspelt one would match none of
        // its branches.
        if (!v.is_string() || (v != "normal" && v != "sick" && v != "sick_fix")) {
            error = "expected \"normal\", \"sick\" or \"sick_fix\"";
            return false;
        }
        b.status = v.get<std::string>();
    } else if (member == "timeGrowUp") {
        // Raising this to maxtimeGrowUp lets the next growth step ripen the cell through Ripe,
        // provided it is open, planted and not sick.
        if (!engine::StateValue::ReadFloat(v, 0.f, 1e6f, b.timeGrowUp, error)) return false;
    } else if (member == "maxtimeGrowUp") {
        if (!engine::StateValue::ReadFloat(v, 0.f, 1e6f, b.maxtimeGrowUp, error)) return false;
    } else if (member == "timeHealing") {
        if (!engine::StateValue::ReadFloat(v, 0.f, 1e6f, b.timeHealing, error)) return false;
    } else if (member == "yield") {
        if (!engine::StateValue::ReadInt(v, 0, 32767, b.Yield, error)) return false;
    } else if (member == "price") {
        if (!engine::StateValue::ReadInt(v, 0, 32767, b.price, error)) return false;
    } else {
        error = "writable cell members: id, stage, status, timeGrowUp, maxtimeGrowUp, timeHealing, yield, price";
        return false;
    }
    // Every accepted member ends here, so the panel redraws; refused values have returned before.
    farm.idNeedUpdate = index;
    return true;
}

} // namespace

void RegisterFarmStateFields()
{
    StateRegistry::RegisterSection(
        "farm.cells",
        [] {
            FarmCenterScript* farm = FarmCenterScript::Current();
            if (!farm) return Json();
            Json out = Json::array();
            for (const Breed& b : farm->listDatas) out.push_back(CellJson(b));
            return out;
        },
        [](const std::string& subPath, const Json& value, std::string& error) {
            FarmCenterScript* farm = FarmCenterScript::Current();
            if (!farm) return NoFarm(error);
            int index = 0;
            std::string member;
            // WriteCell indexes listDatas without a check of its own, so the index has to be
            // limited to CellCount here.
            if (!engine::StateValue::SplitIndex(subPath, FarmCenterScript::CellCount, index, member, error)) return false;
            return WriteCell(*farm, index, member, value, error);
        });

    StateRegistry::RegisterSection(
        "farm.open",
        [] {
            FarmCenterScript* farm = FarmCenterScript::Current();
            if (!farm) return Json();
            Json out = Json::array();
            for (bool open : farm->isOpenCells) out.push_back(open);
            return out;
        },
        [](const std::string& subPath, const Json& value, std::string& error) {
            FarmCenterScript* farm = FarmCenterScript::Current();
            if (!farm) return NoFarm(error);
            int index = 0;
            std::string member;
            if (!engine::StateValue::SplitIndex(subPath, FarmCenterScript::CellCount, index, member, error)) return false;
            // get<bool>() throws on a value that is not a boolean, so the type is tested first.
            if (!value.is_boolean()) {
                error = "expected true or false";
                return false;
            }
            // Just the flag changes: a breed in a closed cell stays there, but GrowthStep passes
            // over it until the plot opens again.
            farm->isOpenCells[static_cast<std::size_t>(index)] = value.get<bool>();
            farm->idNeedUpdate = index;
            return true;
        });

    // The reader shows the controller's copy and the writer changes the mission's record, so a
    // written value shows up here after the next growth step has copied it.
    StateRegistry::RegisterSection(
        "farm.areas",
        [] {
            FarmCenterScript* farm = FarmCenterScript::Current();
            if (!farm) return Json();
            Json out = Json::array();
            for (const FieldFarm& f : farm->fieldFarms)
                out.push_back({{"idField", f.idField},
                               {"startNumber", f.startNumber},
                               {"targetNumber", f.targetNumber},
                               {"currentNumber", f.currentNumber},
                               {"currentLevel", f.currentLevel},
                               {"maxLevel", f.maxLevel}});
            return out;
        },
        [](const std::string& subPath, const Json& value, std::string& error) {
            int index = 0;
            std::string member;
            if (!engine::StateValue::SplitIndex(subPath, 3, index, member, error)) return false;
            // Records are found by idField, not by position: index 1 looks for area 2, wherever
            // the mission lists it.
            for (FieldFarm& f : MissionData::farmDataMission.fieldFarms) {
                if (f.idField != index + 1) continue;
                if (member == "currentLevel") return engine::StateValue::ReadInt(value, 1, 10, f.currentLevel, error);
                if (member == "currentNumber") return engine::StateValue::ReadInt(value, 0, 22, f.currentNumber, error);
                error = "writable area members: currentLevel, currentNumber";
                return false;
            }
            error = "the mission has no area " + std::to_string(index + 1);
            return false;
        });

    // A write lasts for this controller; MissionStart sets the flag anew from the mission's data.
    StateRegistry::RegisterField(
        "farm.isCansick",
        [] {
            FarmCenterScript* farm = FarmCenterScript::Current();
            return farm ? Json(farm->isCansick) : Json();
        },
        [](const Json& value, std::string& error) {
            FarmCenterScript* farm = FarmCenterScript::Current();
            if (!farm) return NoFarm(error);
            if (!value.is_boolean()) {
                error = "expected true or false";
                return false;
            }
            farm->isCansick = value.get<bool>();
            return true;
        });
    // Registered with a reader alone, like the entries below.
    StateRegistry::RegisterField("farm.idNeedUpdate", [] {
        FarmCenterScript* farm = FarmCenterScript::Current();
        return farm ? Json(farm->idNeedUpdate) : Json();
    });
    StateRegistry::RegisterField("farm.isNeedWarning", [] { return Json(FarmCenterScript::isNeedWarning); });
    StateRegistry::RegisterField("farm.breeds", [] {
        FarmCenterScript* farm = FarmCenterScript::Current();
        return farm ? Json(farm->idBreedsSorted) : Json();
    });
    // Reads -1 when no plot panel exists, so this entry gives a number even without a farm.
    StateRegistry::RegisterField("farm.panel.indexPopup", [] {
        PlantControlScript* plant = PlantControlScript::Current();
        return Json(plant ? plant->indexPopup : -1);
    });
}
