/*
 * Runs the village survey as a timed queue: ChooseHouse appends a house, and Step lets the front
 * one talk for talkSeconds, then files it as answered with a random product. iDFinishTalk and
 * iDProductResearch grow together, so equal indexes belong to one answer. The lists are static and
 * outlast scene changes; the object is kept across loads to count the time and destroys itself in
 * the scene "Mission".
 */
#include "town/VilageResearchController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/MissionData.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/StateTable.h"
#include "engine/Time.h"

namespace {

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

} // namespace

int VilageResearchController::RandomProduct()
{
    const std::vector<int>& items = MissionData::townDataMission.itemsInShop;
    // A mission that offers nothing leaves the villager with nothing to name.
    if (items.empty()) return -1;
    const int r = engine::Random::Range(0, 10000);
    // The remainder brings the number into the list: with 3 products, 7 picks index 1.
    return items[static_cast<std::size_t>(r) % items.size()];
}

// Clears only the refusals. Waiting houses and earlier answers stay, so a house can come to have
// several answers.
void VilageResearchController::ResetVilage() { listDenyClick.clear(); }

bool VilageResearchController::ChooseHouse(int house)
{
    if (house < 0 || Contains(listDenyClick, house)) return false;
    listDenyClick.push_back(house);
    listIDHouseSelected.push_back(house);
    return true;
}

bool VilageResearchController::IsWaiting(int house) { return Contains(listIDHouseSelected, house); }

// Searches from the end so that the latest answer wins: with houses {4, 7, 4} and products {2, 5,
// 9}, house 4 gives 9.
int VilageResearchController::AnswerOf(int house)
{
    for (std::size_t i = iDFinishTalk.size(); i-- > 0;)
        if (iDFinishTalk[i] == house) return i < iDProductResearch.size() ? iDProductResearch[i] : -1;
    return -1;
}

VilageResearchController* VilageResearchController::Ensure()
{
    if (engine::Object* o = engine::Object::Find(objectName))
        if (auto* c = o->GetComponent<VilageResearchController>()) return c;
    engine::Object* o = engine::Object::Create(objectName);
    engine::Object::DontDestroyOnLoad(o);
    isCreat = true;
    return o->AddComponent<VilageResearchController>();
}

void VilageResearchController::Update()
{
    if (engine::SceneManager::ActiveSceneName() == "Mission") {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Step(engine::Time::deltaTime());
}

void VilageResearchController::Step(float dt)
{
    if (listIDHouseSelected.empty()) {
        iDtalKing = -1;
        return;
    }
    // iDtalKing is -1 after each answer, so the next house starts from zero, even if it is the
    // same one again.
    if (iDtalKing != listIDHouseSelected.front()) {
        iDtalKing = iDFirst = listIDHouseSelected.front();
        countTime = 0;
    }
    countTime += dt;
    // One call gives at most one answer and drops the surplus: a dt of 9 s answers one house, not
    // two.
    if (countTime < talkSeconds) return;
    iDProductResearch.push_back(RandomProduct());
    iDFinishTalk.push_back(iDtalKing);
    listIDHouseSelected.erase(listIDHouseSelected.begin());
    iDtalKing = -1;
    countTime = 0;
    // The result button is flagged only once the last waiting house has answered and the player is
    // outside the survey scene.
    if (listIDHouseSelected.empty() && engine::SceneManager::ActiveSceneName() != "VilageResearch")
        if (CommonObjectScript* common = CommonObjectScript::Current())
            common->WarningVisible(CommonObjectScript::Button::Result);
}

void VilageResearchController::DeclareState()
{
    using V = VilageResearchController;
    engine::StateTable t("town.survey");
    const auto mission = Lifecycle::Mission;
    t.String("nameScreenPre", V::nameScreenPre).ResetOn(mission, "Town");
    t.List("listIDHouseSelected", V::listIDHouseSelected).ResetOn(mission, {});
    t.List("listDenyClick", V::listDenyClick).ResetOn(mission, {});
    t.List("iDFinishTalk", V::iDFinishTalk).ResetOn(mission, {});
    t.List("iDProductResearch", V::iDProductResearch).ResetOn(mission, {});
    t.Int("iDFirst", V::iDFirst, -1, 1000).ResetOn(mission, -1);
    t.Int("iDtalKing", V::iDtalKing, -1, 1000).ResetOn(mission, -1);
    t.Bool("isCreat", V::isCreat).ResetOn(mission, false);
    t.Computed("present", [] { return nlohmann::json(engine::Object::Find(V::objectName) != nullptr); });
}
