/*
 * Shows what the current mission asks and what the player has reached on it. setData rebuilds the
 * target rows from MissionData and MissionTargets, mirrors them into DialogTask and has
 * ChangeLanguage write the texts; ShowDialog separately puts up the saved stars and score.
 * MissionData must hold this mission's definition before setData runs, and Awake must have found
 * the table, or no rows are made.
 */
#include "meta/DialogMissionMid.h"

#include "core/DString.h"
#include "core/MissionData.h"
#include "core/DialogTask.h"
#include "core/MissionTargets.h"
#include "core/VariableSystem.h"
#include "engine/Grid.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "meta/ItemRequireMission.h"
#include "meta/MetaUi.h"
#include "social/DataCache.h"

void DialogMissionMid::Awake()
{
    star1 = MetaUi::Child(&gameObject(), "Score/Star1");
    star2 = MetaUi::Child(&gameObject(), "Score/Star2");
    star3 = MetaUi::Child(&gameObject(), "Score/Star3");
    tableRequire = MetaUi::Child(&gameObject(), "Scroll View/TableRequire");
}

void DialogMissionMid::ShowDialog()
{
    // Looked up by VariableSystem::mission, not by the level given to setData, so the two must
    // agree. Without an entry the panel shows no stars and a score of 0.
    const MissionDataSave* saved = DataCache::MissionEntry(VariableSystem::mission);
    const int stars = saved ? saved->Star : 0;
    // Stars add up: a saved 2 lights star1 and star2 and leaves star3 off.
    if (star1) star1->SetActive(stars >= 1);
    if (star2) star2->SetActive(stars >= 2);
    if (star3) star3->SetActive(stars >= 3);
    MetaUi::SetText(&gameObject(), "Score/Label", std::to_string(saved ? saved->Score : 0));
    MetaUi::SetText(&gameObject(), "LbStar1", MetaUi::Text("All_target"));
}

void DialogMissionMid::setData(int level)
{
    Hide();
    MetaUi::SetText(&gameObject(), "LbStar2", DString::ConvertString(MissionData::starMission.twoStar));
    MetaUi::SetText(&gameObject(), "LbStar3", DString::ConvertString(MissionData::starMission.threeStar));

    // A negative day limit reads as none.
    if (MissionData::targetCommon.maxTime < 0) MissionData::targetCommon.maxTime = 0;
    // The clamp above is written back to MissionData rather than to a local, so the Day label in
    // ChangeLanguage prints 0 too.
    const int days = MissionData::targetCommon.maxTime;
    // The task list of the mission gets the same rows in the same words.
    DialogTask* task = DialogTask::Instance();
    if (task) task->RemoveAllItem();
    for (const MissionTargets::Target& target : MissionTargets::List()) {
        target.item->typeShow = target.typeShow;
        if (task) task->AddItemTask(target.text, target.item);
        // Levels are reached, not counted: they get no pace.
        const bool isLevel = target.typeShow == 0 && (target.key.rfind("field.", 0) == 0 || target.key.rfind("machine.", 0) == 0);
        // An amount of 0 makes PerDay return 0, which leaves the pace text empty.
        const long long amount = isLevel ? 0 : target.item->getTarget();
        engine::Object* row = tableRequire ? engine::Templates::Instantiate(ItemRequireMission::templatePath, tableRequire) : nullptr;
        if (!row) break;
        row->transform.localScale = {1, 1, 1};
        auto* item = row->GetComponent<ItemRequireMission>();
        if (!item) item = row->AddComponent<ItemRequireMission>();
        item->id = static_cast<int>(rows_.size());
        // An amount of 1 over 30 days gives a perDay of 1, which is not below the amount, so no
        // pace is shown; 5 over 10 days also gives 1 and is paced.
        const long long perDay = PerDay(amount, days);
        // A target met in a day or less needs no pace.
        const bool paced = perDay > 0 && amount > perDay;
        item->SetRow(target.item, target.text,
                     paced ? DString::ConvertString(perDay) + " " + MetaUi::Text("Per_day") : std::string());
        rows_.push_back(item);
    }
    ChangeLanguage(level);
    if (engine::Grid* grid = tableRequire ? tableRequire->GetComponent<engine::Grid>() : nullptr) grid->Reposition();
}

// Leaves the target rows alone: their words stay in the language setData built them in.
void DialogMissionMid::ChangeLanguage(int level)
{
    engine::Object* self = &gameObject();
    MetaUi::SetText(self, "BackGround/Logo/name", MetaUi::Text("MISSION") + " " + std::to_string(level));
    MetaUi::SetText(self, "Day", std::to_string(MissionData::targetCommon.maxTime) + " " + MetaUi::Text("Days"));
    MetaUi::SetText(self, "Money", DString::ConvertString(MissionData::targetCommon.startMoney) + " $");
    MetaUi::SetText(self, "BackGround/lbTimeLimit", MetaUi::Text("Time_limit"));
    MetaUi::SetText(self, "BackGround/lbMoney", MetaUi::Text("Fund"));
    MetaUi::SetText(self, "BackGround/lbRequired", MetaUi::Text("Require"));
    MetaUi::SetText(self, "Score/Title", MetaUi::Text("Your_Score") + ": ");
    MetaUi::SetText(self, "Start/Label", MetaUi::Text("START"));
    MetaUi::SetText(self, "Shop/Label", MetaUi::Text("SHOP"));
}

void DialogMissionMid::Hide()
{
    for (ItemRequireMission* row : rows_) {
        // Out of the grid's count at once; gone at the end of the frame.
        row->gameObject().SetActive(false);
        engine::Object::Destroy(&row->gameObject());
    }
    // The pointers dangle once the objects are gone, and SetRowsActive walks this list.
    rows_.clear();
}

void DialogMissionMid::SetRowsActive(bool active)
{
    for (ItemRequireMission* row : rows_) row->gameObject().SetActive(active);
}

long long DialogMissionMid::PerDay(long long amount, int days)
{
    if (amount <= 0 || days <= 0) return 0;
    // Adding days - 1 before the integer division rounds up: 100 over 30 days is 129 / 30 = 4,
    // while 90 over 30 is 119 / 30 = 3.
    return (amount + days - 1) / days;
}
