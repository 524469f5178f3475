/*
 * Publishes the factory's statics, its machines and the storage memories under names starting with
 * "factory.", each with a function that reads it as JSON and, for some, one that writes it back.
 * Writers check type and range and report a refusal through the error string. Lists and whole
 * arrays are read into a temporary first, so a refused write leaves the old content. Fields
 * registered without a writer can only be read.
 */
#include "factory/FactoryStateFields.h"

#include <charconv>
#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "engine/StateRegistry.h"
#include "engine/StateValue.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineController.h"
#include "factory/StorageController.h"

using Json = nlohmann::json;
using engine::StateRegistry;
using F = FactoryScenesController;

namespace {
// The functions keep a reference to the field and run long after this call, so pass a static and
// never a local.
void Bool(const std::string& name, bool& field)
{
    StateRegistry::RegisterField(
        "factory." + name, [&field] { return Json(field); },
        [&field](const Json& v, std::string& e) { return engine::StateValue::ReadBool(v, field, e); });
}

// The bounds apply to each entry and not to the length, so an empty array is accepted and empties
// the list.
void IntList(const std::string& name, std::vector<int>& list, int low, int high)
{
    StateRegistry::RegisterField(
        "factory." + name, [&list] { return Json(list); },
        [&list, low, high](const Json& v, std::string& e) {
            if (!v.is_array()) {
                e = "expected an array of integers";
                return false;
            }
            std::vector<int> read(v.size());
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!engine::StateValue::ReadInt(v[i], low, high, read[i], e)) return false;
            // Reached only when each entry has passed. With bounds 1 and 4, writing [2, 9] stops
            // at the 9 and the list stays as it was.
            list = std::move(read);
            return true;
        });
}

// Registered as a section, so the array can be written whole, with an empty sub-path, or one slot
// at a time. The allowed values follow from its size: with 5 slots they run from -1 to 4.
template <std::size_t N> void Memory(const std::string& name, std::array<int, N>& memory)
{
    StateRegistry::RegisterSection(
        "factory.storage." + name, [&memory] { return Json(memory); },
        [&memory](const std::string& sub, const Json& v, std::string& e) {
            const int high = static_cast<int>(N) - 1;
            if (sub.empty()) {
                // The size is part of the type, so a shorter or longer array is refused and not
                // padded or cut.
                if (!v.is_array() || v.size() != N) {
                    e = "expected an array of " + std::to_string(N) + " integers";
                    return false;
                }
                std::array<int, N> read{};
                for (std::size_t i = 0; i < N; ++i)
                    if (!engine::StateValue::ReadInt(v[i], -1, high, read[i], e)) return false;
                memory = read;
                return true;
            }
            int index = 0;
            std::string rest;
            // The array access below has no check of its own; it relies on this call to refuse an
            // index outside 0 to N − 1.
            if (!engine::StateValue::SplitIndex(sub, static_cast<int>(N), index, rest, e)) return false;
            return engine::StateValue::ReadInt(v, -1, high, memory[static_cast<std::size_t>(index)], e);
        });
}

// The queue is cut down to product ids, since the full product data can be read from
// "factory.tables.products".
Json MachineJson(const MachineController& m)
{
    Json queue = Json::array();
    for (const ProductInfomation& p : m.IDProductQueue) queue.push_back(p.IDProduct);
    // The machine counts its type from 0, so 1 is added to match the ids that MachineInfo takes.
    return Json{{"type", m.idMachineType + 1},
                {"place", m.idMachinePosition},
                {"level", m.levelMachine},
                {"indextMachine", m.indextMachine},
                {"cost", m.costMachine},
                {"name", m.nameMachine},
                {"queue", queue},
                {"listIndext", m.listIndext},
                {"timeProduct", m.timeProduct},
                {"timeCount", m.timeCount},
                {"timeLeft", m.timeLeft},
                {"broken", m.isFail},
                {"repairing", m.isRePairting},
                {"rationFail", m.rationFail},
                {"countTimeCheck", m.countTimeCheck}};
}

// Only the fields named here can be written. An empty field means the path stopped at the machine
// itself, which gets its own message.
bool WriteMachine(MachineController& m, const std::string& field, const Json& v, std::string& e)
{
    if (field == "level") return engine::StateValue::ReadInt(v, 1, 10, m.levelMachine, e);
    if (field == "broken") {
        // The old value has to be saved before ReadBool overwrites it. The icon is made only when
        // the machine goes from working to broken, so writing true twice doesn't create a second
        // one.
        const bool was = m.isFail;
        if (!engine::StateValue::ReadBool(v, m.isFail, e)) return false;
        if (m.isFail && !was) m.CreatIconFail();
        return true;
    }
    if (field == "repairing") return engine::StateValue::ReadBool(v, m.isRePairting, e);
    if (field == "timeCount") return engine::StateValue::ReadFloat(v, m.timeCount, e);
    if (field == "countTimeCheck") return engine::StateValue::ReadFloat(v, m.countTimeCheck, e);
    if (field == "rationFail") return engine::StateValue::ReadInt(v, 0, 98, m.rationFail, e);
    e = field.empty() ? "write a field of the machine" : "not writable: " + field;
    return false;
}

// Passed as a reader and run on each read, so it follows the list when Awake loads it again;
// before the first load it gives an empty array.
Json MachinesTable()
{
    Json out = Json::array();
    for (const MachineInfomation& m : F::listMachineInfomation)
        out.push_back({{"IDMachine", m.IDMachine},
                       {"machineNameVie", m.machineNameVie},
                       {"machineNameEng", m.machineNameEng},
                       {"machineNameChi", m.machineNameChi},
                       {"machineCost", m.machineCost},
                       {"listProductOfMachine", m.listProductOfMachine},
                       {"listRationFail", m.listRationFail}});
    return out;
}

// productionTime is given as stored, with the booster's cut already in it.
Json ProductsTable()
{
    Json out = Json::array();
    for (const ProductInfomation& p : F::listProductInformation)
        out.push_back({{"IDProduct", p.IDProduct},
                       {"listIDMaterial", p.listIDMaterial},
                       {"productionName", p.productionName},
                       {"productionTime", p.productionTime},
                       {"productionCostShop", p.productionCostShop},
                       {"productionCostMarket", p.productionCostMarket},
                       {"levelMachineUnlock", p.levelMachineUnlock}});
    return out;
}

// Rows follow the machine types and entries follow the places, so type 2, place 3 is found at
// [1][2].
Json PositionsTable()
{
    Json out = Json::array();
    for (const auto& type : F::LPositionMachine) {
        Json places = Json::array();
        for (const PositionMachine& p : type) places.push_back(Json::array({p.positionX, p.positionY}));
        out.push_back(places);
    }
    return out;
}
} // namespace

void RegisterFactoryStateFields()
{
    Bool("isCreat", F::isCreat);
    Bool("isHelp", F::isHelp);
    Bool("isChangeLevel", F::isChangeLevel);
    // Written out by hand, because the helpers above cover only flags and integer lists.
    StateRegistry::RegisterField(
        "factory.IDBackGroundButton", [] { return Json(F::IDBackGroundButton); },
        [](const Json& v, std::string& e) { return engine::StateValue::ReadInt(v, 0, F::placeCount, F::IDBackGroundButton, e); });
    StateRegistry::RegisterField(
        "factory.nameClick", [] { return Json(F::nameClick); },
        [](const Json& v, std::string& e) {
            // Checked first, because get<std::string>() throws on a JSON value of another type.
            if (!v.is_string()) {
                e = "expected a string";
                return false;
            }
            F::nameClick = v.get<std::string>();
            return true;
        });
    IntList("IDCreatMachine", F::IDCreatMachine, 1, F::placeCount);
    IntList("listUnlockByPlayer", F::listUnlockByPlayer, 0, F::placeCount - 1);
    IntList("ListQueue", F::ListQueue, 1, 10);
    IntList("ListMachineHaved", F::ListMachineHaved, 1, 4);
    StateRegistry::RegisterField("factory.ListLevelIntroduce", [] { return Json(F::ListLevelIntroduce); });
    StateRegistry::RegisterField("factory.ListTextIntroduce", [] { return Json(F::ListTextIntroduce); });
    StateRegistry::RegisterField("factory.tables.machines", MachinesTable);
    StateRegistry::RegisterField("factory.tables.products", ProductsTable);
    StateRegistry::RegisterField("factory.tables.positions", PositionsTable);

    // Machines come and go, so both functions fetch the current list on each call and keep no
    // reference to a single machine. A write names the machine by its position in that list,
    // followed by the field, and a position may mean another machine once the list has changed.
    StateRegistry::RegisterSection(
        "factory.machines",
        [] {
            Json out = Json::array();
            for (const MachineController* m : MachineController::Machines()) out.push_back(MachineJson(*m));
            return out;
        },
        [](const std::string& sub, const Json& v, std::string& e) {
            const auto& machines = MachineController::Machines();
            // Answered here, so that SplitIndex isn't asked to check an index against a limit of
            // 0.
            if (machines.empty()) {
                e = "no machine";
                return false;
            }
            int index = 0;
            std::string field;
            if (!engine::StateValue::SplitIndex(sub, static_cast<int>(machines.size()), index, field, e)) return false;
            return WriteMachine(*machines[static_cast<std::size_t>(index)], field, v, e);
        });

    Memory("memoryMaterial", StorageController::memoryMaterial);
    Memory("memoryProduct", StorageController::memoryProduct);
    StateRegistry::RegisterField("factory.storage.open", [] {
        CommonObjectScript* c = CommonObjectScript::Current();
        // Without a common object the storage counts as closed, and the null pointer isn't
        // followed.
        return Json(c && c->isOpenStorage);
    });
}
