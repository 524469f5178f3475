/*
 * Runs the farm of a mission: growth, sickness, ripening and harvest counts of its cells, and the
 * state entries that expose them. Awake keeps a single controller alive and sets blank records,
 * Start loads the mission through MissionStart, and Update then feeds the frame time to
 * GrowthStep. Area levels and numbers come from MissionData and are copied in before the cells
 * grow; harvests are counted back into MissionData. Changes reach the plot panel through
 * idNeedUpdate, and the player through PostWarning and FlashFarmButton.
 */
#include "farm/FarmCenterScript.h"

#include <algorithm>
#include <cmath>

#include <string>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "core/DString.h"
#include "core/Lifecycle.h"
#include "core/FactoryMachines.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "core/WarningTextView.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/StateTable.h"
#include "engine/StateValue.h"
#include "engine/Time.h"
#include "farm/PlantControlScript.h"
#include "meta/DialogShop.h"

namespace {
// Type values that go to WarningTextView with the ripe and the sick text.
constexpr int kRipeWarning = 8;
constexpr int kSickWarning = 5;
} // namespace

// A destroyed object or a discarded copy can still turn up under the tag, so both are passed over.
FarmCenterScript* FarmCenterScript::Current()
{
    for (engine::Object* o : engine::Object::FindObjectsWithTag(tag)) {
        if (o->isDestroyed()) continue;
        if (auto* farm = o->GetComponent<FarmCenterScript>(); farm && !farm->discarded_) return farm;
    }
    return nullptr;
}

bool FarmCenterScript::IsVietnameseText()
{
    return VariableSystem::language.empty() || VariableSystem::language == "Vietnamese";
}

std::string FarmCenterScript::RipeText()
{
    return IsVietnameseText() ? "Thu hoạch ở nông trại !" : DString::ForLanguage("Harvest the farm!", "", "收获农场！");
}

std::string FarmCenterScript::SickText()
{
    return IsVietnameseText() ? "Dịch bệnh ở nông trại !" : DString::ForLanguage("Sickness on the farm!", "", "农场里有病！");
}

CommonObjectScript* FarmCenterScript::Common()
{
    // The common object lives exactly as long as the mission; look it up rather than
    // trust a pointer taken before a restart.
    common = CommonObjectScript::Current();
    return common;
}

void FarmCenterScript::Awake()
{
    // The first controller to wake stays. A later copy marks itself discarded before asking for
    // its destruction, so Current(), Start() and Update() ignore it, and it returns before
    // DontDestroyOnLoad.
    for (engine::Object* o : engine::Object::FindObjectsWithTag(tag)) {
        if (o == &gameObject() || o->isDestroyed()) continue;
        auto* other = o->GetComponent<FarmCenterScript>();
        if (other && !other->discarded_) {
            // The controller of the mission is already running; this copy came with a
            // later scene.
            discarded_ = true;
            engine::Object::Destroy(&gameObject());
            return;
        }
    }
    idNeedUpdate = -1;
    // Slots for areas 1 to 3 and breeds 1 to 9 are filled up front, since MissionStart overwrites
    // just those the mission lists.
    for (int k = 0; k < 3; ++k) fieldFarms[static_cast<std::size_t>(k)] = FieldFarm(k + 1, 0, 0, 1, 1, 1);
    for (int k = 0; k < 9; ++k) breedFarms[static_cast<std::size_t>(k)] = BreedFarm(k + 1);
    listDatas.fill(Breed());
    isOpenCells.fill(false);
    engine::Object::DontDestroyOnLoad(&gameObject());
}

void FarmCenterScript::Start()
{
    // MissionStart appends to idBreedsSorted and adds to the counters, so a second run would
    // double them.
    if (discarded_ || started_) return;
    started_ = true;
    MissionStart();
}

engine::XmlNode FarmCenterScript::RowOf(int idBreed) const
{
    return elementPlantDataXML.getDataByValue("id", std::to_string(idBreed));
}

// Cell 13 lies in area 2, so its level comes from fieldFarms[1].
int FarmCenterScript::LevelOfCell(int cell) const
{
    return fieldFarms[static_cast<std::size_t>(AreaOfCell(cell) - 1)].currentLevel;
}

// The order matters: areas are copied first because new breeds take their level from them, the
// tutorial crop is placed before the ripe ones because it uses up a field cell, and the redraw is
// asked for last.
void FarmCenterScript::MissionStart()
{
    elementPlantDataXML = ReadXML(tablePath, -1);
    Common();
    const FarmDataMission& farm = MissionData::farmDataMission;
    isCansick = farm.isCanSick;

    for (const FieldFarm& f : farm.fieldFarms) {
        // An id outside 1 to 3 has no slot in fieldFarms and would index past it.
        if (f.idField < 1 || f.idField > 3) continue;
        FieldFarm& copy = fieldFarms[static_cast<std::size_t>(f.idField - 1)];
        copy.startNumber = f.startNumber;
        copy.targetNumber = f.targetNumber;
        copy.startLevel = f.startLevel;
        copy.targetLevel = f.targetLevel;
        copy.maxLevel = f.maxLevel;
        copy.currentNumber = f.currentNumber;
        copy.currentLevel = f.currentLevel;
    }

    // The tutorials of missions 4 and 38 show a crop already on its way (sick in 38).
    const int mission = VariableSystem::mission;
    // The mission's first breed takes field cell 0, as tempField starts at 0; tempField then moves
    // on so that the ripe crops below do not overwrite it.
    if ((mission == 4 || mission == 38) && !farm.breedsFarm.empty() && tempField < 12) {
        const int id = farm.breedsFarm.front().idBreed;
        listDatas[static_cast<std::size_t>(tempField)] =
            Breed(id, fieldFarms[0].currentLevel, RowOf(id), mission == 38, false);
        tempField += 1;
    }

    // Each breed continues where the previous one of its area stopped. With tempField at 1 and
    // startNumber 2, a crop takes cells 1 and 2 and leaves tempField at 3; the first pen breed
    // starts at cell 12.
    for (const BreedFarm& b : farm.breedsFarm) {
        const int id = b.idBreed;
        if (id < 1 || id > 9) continue;
        idBreedsSorted.push_back(id);
        const int area = Breed::AreaOf(id);
        int first = 0, end = 0;
        int* fill = nullptr;
        if (area == 1) {
            countElementField += 1;
            fill = &tempField;
            first = 0;
            end = 12;
        } else if (area == 2) {
            countElementCage1 += 1;
            fill = &tempCage1;
            first = 12;
            end = 18;
        } else {
            countElementCage2 += 1;
            fill = &tempCage2;
            first = 18;
            end = 22;
        }
        const int level = fieldFarms[static_cast<std::size_t>(area - 1)].currentLevel;
        // After a drop, fill still advances by the whole startNumber, so later breeds of a full
        // area stop at the same end check.
        for (int n = 0; n < b.startNumber; ++n) {
            const int cell = first + *fill + n;
            // More ripe copies than the area has cells: the extra ones are dropped.
            if (cell >= end) break;
            listDatas[static_cast<std::size_t>(cell)] = Breed(id, level, RowOf(id), false, true);
        }
        *fill += b.startNumber;
        breedFarms[static_cast<std::size_t>(id - 1)] = b;
    }
    std::sort(idBreedsSorted.begin(), idBreedsSorted.end());

    // The warning text is posted whenever some breed starts ripe; the button flash is left out
    // when startScene is 1.
    const bool anyRipe =
        std::any_of(farm.breedsFarm.begin(), farm.breedsFarm.end(), [](const BreedFarm& b) { return b.startNumber > 0; });
    if (anyRipe) {
        if (MissionData::targetCommon.startScene != 1) FlashFarmButton();
        PostWarning(RipeText(), kRipeWarning);
    }

    // The first startNumber cells of each area are open: 2 in area 2 opens cells 12 and 13.
    for (int k = 0; k < 12; ++k) isOpenCells[static_cast<std::size_t>(k)] = k < fieldFarms[0].startNumber;
    for (int k = 0; k < 6; ++k) isOpenCells[static_cast<std::size_t>(12 + k)] = k < fieldFarms[1].startNumber;
    for (int k = 0; k < 4; ++k) isOpenCells[static_cast<std::size_t>(18 + k)] = k < fieldFarms[2].startNumber;

    SetListMachineHaved();

    // This has to follow the copy of isCanSick from the mission, which would otherwise undo it.
    if (DialogShop::BoughtItem[10]) isCansick = false;
    // A plot panel that started before the controller draws the starting cells now.
    idNeedUpdate = 0;
}

// Rebuilds the list from the mission's data, one entry per starting copy: id 3 with startNumber 2
// gives 3, 3. Machines whose startLevel has reached maxLevel are left out.
void FarmCenterScript::SetListMachineHaved()
{
    std::vector<int>* machines = FactoryMachines::ListMachineHaved();
    if (!machines) return;
    std::vector<int>& list = *machines;
    list.clear();
    for (const MachineInData& m : MissionData::factoryDataMission.machinedatas)
        if (m.startLevel < m.maxLevel)
            for (int n = 0; n < m.startNumber; ++n) list.push_back(m.iDMachine);
}

void FarmCenterScript::Update()
{
    if (discarded_) return;
    // DontDestroyOnLoad carries the controller through scene changes, so it must remove itself
    // here, before another mission brings its own.
    if (engine::SceneManager::ActiveSceneName() == "Mission") {
        engine::Object::Destroy(&gameObject());
        return;
    }
    GrowthStep(engine::Time::deltaTime());
}

// Brings changes of the mission's area records into the controller's copy. The level is compared
// before it is replaced, so one change is handled a single time: the open, planted cells of that
// area gain 2 Yield.
void FarmCenterScript::WatchLevels()
{
    for (const FieldFarm& f : MissionData::farmDataMission.fieldFarms) {
        if (f.idField < 1 || f.idField > 3) continue;
        FieldFarm& copy = fieldFarms[static_cast<std::size_t>(f.idField - 1)];
        copy.currentNumber = f.currentNumber;
        if (f.currentLevel == copy.currentLevel) continue;
        copy.currentLevel = f.currentLevel;
        // Any value but -1 redraws the whole panel; 1 does not single out cell 1.
        idNeedUpdate = 1;
        for (int i = 0; i < CellCount; ++i) {
            Breed& cell = listDatas[static_cast<std::size_t>(i)];
            if (isOpenCells[static_cast<std::size_t>(i)] && AreaOfCell(i) == f.idField && cell.idBreed > 0) cell.Yield += 2;
        }
    }
}

void FarmCenterScript::GrowthStep(float dt)
{
    // While either flag is set, growth, healing and level changes stand still and isNeedWarning
    // keeps its last value.
    if (CommonObjectScript::isEndGame || CommonObjectScript::isGuide) return;
    WatchLevels();
    isNeedWarning = false;
    for (int i = 0; i < CellCount; ++i) {
        if (!isOpenCells[static_cast<std::size_t>(i)]) continue;
        Breed& cell = listDatas[static_cast<std::size_t>(i)];
        // The cell turns normal once the countdown drops below zero, and timeHealing goes back to
        // 5 for the next treatment. Growth goes on meanwhile, as the test below stops "sick" but
        // not "sick_fix".
        if (cell.status == "sick_fix") {
            cell.timeHealing -= dt;
            if (cell.timeHealing < 0) {
                cell.timeHealing = 5;
                cell.status = "normal";
                idNeedUpdate = i;
            }
        }
        if (cell.idBreed == 0) continue;
        // Ripe and sick cells stop gaining time and keep the warning up until their stage or
        // status changes.
        if (cell.stage == 3 || cell.status == "sick") {
            isNeedWarning = true;
            continue;
        }
        cell.timeGrowUp += dt;
        const float t = cell.timeGrowUp, m = cell.maxtimeGrowUp;
        // The window is one frame wide around the quarter mark, so an even frame time gives about
        // one roll for sickness there. With maxtimeGrowUp 20 and dt 0.1 the mark is 5 and the
        // window runs from 4.95 to 5.05. A frame inside it skips the tests for ripe and half
        // grown, which later frames make.
        if (std::abs(0.25f * m - t) <= dt / 2) {
            randSick(i);
        } else if (std::abs(0.75f * m - t) <= dt / 2) {
            randSick(i);
        } else if (t >= m) {
            // The stage is set before the call because Ripe may empty the cell; set afterwards, it
            // would mark an empty cell as ripe.
            cell.stage = 3;
            Ripe(i);
        } else if (t / m >= 0.5f && cell.stage == 1) {
            // Leaving stage 1 makes the condition false for the next frames, so the roll at half
            // growth is not repeated.
            cell.stage = 2;
            randSick(i);
            idNeedUpdate = i;
        }
    }
}

// BoughtItem[7] decides who collects. Without it the cell stays ripe and the player is warned.
// With it there is no warning: the panel harvests in the farm scene, and this method does so
// elsewhere. Callers set stage 3 first.
void FarmCenterScript::Ripe(int index)
{
    const bool inFarm = engine::SceneManager::ActiveSceneName() == "Farm";
    if (!DialogShop::BoughtItem[7]) {
        idNeedUpdate = index;
        if (!inFarm) FlashFarmButton();
        PostWarning(RipeText(), kRipeWarning);
        return;
    }
    if (inFarm) {
        // The plot panel harvests it when it draws the cell.
        idNeedUpdate = index;
        return;
    }
    // Id and Yield are used before the cell is emptied. Materials are indexed by breed id - 1, so
    // breed 4 with Yield 6 adds 6 to arrayMaterials[3].
    Breed& cell = listDatas[static_cast<std::size_t>(index)];
    const int id = cell.idBreed;
    if (id >= 1 && id <= 9) CommonObjectScript::arrayMaterials[static_cast<std::size_t>(id - 1)] += cell.Yield;
    CountHarvest(id);
    cell = Breed();
}

// Counts go to the mission's records, not to the breedFarms copy. A harvest adds 1 whatever its
// Yield, both to the first record of the breed and to the field or cage total; a breed the mission
// does not list still adds to the total.
void FarmCenterScript::CountHarvest(int idBreed)
{
    FarmDataMission& farm = MissionData::farmDataMission;
    for (BreedFarm& b : farm.breedsFarm)
        if (b.idBreed == idBreed) {
            b.currentNumber += 1;
            break;
        }
    if (Breed::IsCrop(idBreed))
        farm.harvestField.currentNumber += 1;
    else
        farm.harvestCage.currentNumber += 1;
}

// A remainder below 7 makes the cell sick, about 7 in 100: a draw of 1206 leaves 6 and does, 1207
// leaves 7 and does not. The text is posted in every scene, the button flashes just outside the
// farm.
void FarmCenterScript::randSick(int index)
{
    if (!isCansick) return;
    const int r = engine::Random::Range(0, 1250);
    randValue = r % 100;
    if (randValue >= 7) return;
    listDatas[static_cast<std::size_t>(index)].status = "sick";
    if (engine::SceneManager::ActiveSceneName() != "Farm") FlashFarmButton();
    PostWarning(SickText(), kSickWarning);
    idNeedUpdate = index;
}

engine::Routine FarmCenterScript::GrowUp(int indexPopup)
{
    co_await engine::WaitForSeconds{0.5f};
    // The cell is looked up after the wait, since it may have been emptied in that half second.
    if (indexPopup < 0 || indexPopup >= CellCount) co_return;
    Breed& cell = listDatas[static_cast<std::size_t>(indexPopup)];
    if (cell.idBreed == 0) co_return;
    VariableSystem::isNeedUpdateValueDiamond = true;
    // Time, stage and status are all set, so a sick crop also ends up ripe and healthy, and Ripe
    // then handles it as if it had grown by itself.
    cell.timeGrowUp = cell.maxtimeGrowUp;
    cell.stage = 3;
    cell.status = "normal";
    Ripe(indexPopup);
}

void FarmCenterScript::FlashFarmButton()
{
    // With no common object there is no button to flash, and nothing happens.
    if (CommonObjectScript* c = Common()) c->WarningVisible(CommonObjectScript::Button::Farm);
}

void FarmCenterScript::PostWarning(const std::string& text, int type)
{
    // The sickness text is kept here as well as the ripe one.
    textHarvest = text;
    WarningTextView post(text, type);
}

// ---- state table ----

namespace {
using Json = nlohmann::json;
using engine::StateRegistry;

Json CellJson(const Breed& b)
{
    return {{"id", b.idBreed},         {"name", b.nameBreed},         {"stage", b.stage},
            {"status", b.status},      {"timeGrowUp", b.timeGrowUp},  {"maxtimeGrowUp", b.maxtimeGrowUp},
            {"yield", b.Yield},        {"price", b.price},            {"timeHealing", b.timeHealing}};
}

bool WriteCell(FarmCenterScript& farm, int index, const std::string& member, const Json& v, std::string& error)
{
    Breed& b = farm.listDatas[static_cast<std::size_t>(index)];
    // Writing id replaces the whole cell, so it must come before stage, status or the timers,
    // which would be lost. The new breed gets the level of the cell's area and its table row; 0
    // empties the cell.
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
        if (!engine::StateValue::ReadInt(v, 1, 3, b.stage, error)) return false;
    } else if (member == "status") {
        // GrowthStep compares status with these exact strings, so other text is refused.
        if (!v.is_string() || (v != "normal" && v != "sick" && v != "sick_fix")) {
            error = "expected \"normal\", \"sick\" or \"sick_fix\"";
            return false;
        }
        b.status = v.get<std::string>();
    } else if (member == "timeGrowUp") {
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
    // Reached after an accepted write; a refused one has already returned and asks for no redraw.
    farm.idNeedUpdate = index;
    return true;
}

} // namespace

void FarmCenterScript::DeclareState()
{
    using F = FarmCenterScript;
    engine::StateTable t("farm");
    // The flag is static and outlives the controller, so it is reset with the mission instead of
    // with the object.
    t.Bool("isNeedWarning", isNeedWarning).ReadOnly().ResetOn(Lifecycle::Mission, false);
    auto live = t.Instances<F>(&F::Current, "no farm in this mission");
    live.Custom(
        "cells",
        [](F& f) {
            Json out = Json::array();
            for (const Breed& b : f.listDatas) out.push_back(CellJson(b));
            return out;
        },
        [](F& f, const std::string& subPath, const Json& value, std::string& error) {
            int index = 0;
            std::string member;
            if (!engine::StateValue::SplitIndex(subPath, CellCount, index, member, error)) return false;
            return WriteCell(f, index, member, value, error);
        });
    live.Custom(
        "open", [](F& f) { return Json(f.isOpenCells); },
        [](F& f, const std::string& subPath, const Json& value, std::string& error) {
            int index = 0;
            std::string member;
            if (!engine::StateValue::SplitIndex(subPath, CellCount, index, member, error)) return false;
            bool open = false;
            // The value is read into a local first, so a refused one leaves the plot as it was.
            if (!engine::StateCodec<bool>{}.Write(member, value, open, error)) return false;
            f.isOpenCells[static_cast<std::size_t>(index)] = open;
            f.idNeedUpdate = index;
            return true;
        });
    // Reads show the controller's copy, but writes go to MissionData. WatchLevels then sees the
    // difference and applies the Yield gain and redraw with it; a level written to the copy would
    // be replaced by the mission's. The writer needs no controller, so the entry hangs on t, not
    // on live.
    t.Custom(
        "areas",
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

    live.Bool("isCansick", &F::isCansick);
    live.Field<int>("idNeedUpdate", &F::idNeedUpdate, {}, false);
    live.Custom("breeds", [](F& f) { return Json(f.idBreedsSorted); });
    // Gives -1 when there is no plot panel.
    t.Computed("panel.indexPopup", [] {
        PlantControlScript* plant = PlantControlScript::Current();
        return Json(plant ? plant->indexPopup : -1);
    });
}
