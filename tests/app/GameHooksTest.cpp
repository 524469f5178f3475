// The routes of calls that go up or across the layers are filled at registration; a
// route nobody fills would silently drop what the game does through it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdLanguage.h"
#include "ads/VideoAdControl.h"
#include "app/GameRegistry.h"
#include "core/AchievementCounters.h"
#include "core/BreedNames.h"
#include "core/ConfirmBox.h"
#include "core/CustomerBonus.h"
#include "core/FactoryMachines.h"
#include "core/FactoryPopups.h"
#include "core/FarmWarning.h"
#include "core/LotterySpins.h"
#include "core/MissionModifiers.h"
#include "core/MissionProgress.h"
#include "core/MissionTexts.h"
#include "core/ResearchReturn.h"
#include "core/StoragePanel.h"
#include "core/StoreStaff.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "factory/FactoryScenesController.h"
#include "factory/StorageController.h"
#include "farm/FarmCenterScript.h"
#include "meta/DialogConfirm.h"
#include "presentation/AudioControlHooks.h"
#include "social/DFB.h"
#include "presentation/FactoryTexts.h"
#include "store/ShopCenterScript.h"
#include "town/LotteryController.h"
#include "town/VilageResearchController.h"

namespace {

// Hides the signature of a route behind two closures, so that routes of unrelated types fit in one
// vector and can be emptied and checked in the same loop.
struct Hook {
    std::string name;
    std::function<bool()> isSet;
    std::function<void()> clear;
};

// The closures keep a reference to the route itself, not a copy, so clearing acts on the real one
// and the check sees what registration stored later. The route must therefore outlive the returned
// Hook; the name is copied. A route counts as set when it converts to true, and assigning null
// empties it.
template <class F> Hook Of(const std::string& name, F& hook)
{
    return {name, [&hook] { return static_cast<bool>(hook); }, [&hook] { hook = nullptr; }};
}

// The list is kept by hand: a route added elsewhere is not checked until it has a line here. The
// text is what a failure prints, so it should match the route beside it.
std::vector<Hook> AllHooks()
{
    return {
        Of("AchievementCounters::addDataAchievement", AchievementCounters::addDataAchievement),
        Of("AchievementCounters::getAchievementCacheData", AchievementCounters::getAchievementCacheData),
        Of("AchievementCounters::saveAchievementCache", AchievementCounters::saveAchievementCache),
        Of("MissionTexts::loadLanguage", MissionTexts::loadLanguage),
        Of("MissionTexts::text", MissionTexts::text),
        Of("MissionModifiers::resetAllItem", MissionModifiers::resetAllItem),
        Of("ConfirmBox::attach", ConfirmBox::attach),
        Of("StoragePanel::onNewMaterial", StoragePanel::onNewMaterial),
        Of("StoragePanel::onNewProduct", StoragePanel::onNewProduct),
        Of("FactoryMachines::listMachineHaved", FactoryMachines::listMachineHaved),
        Of("FactoryMachines::isCreat", FactoryMachines::isCreat),
        Of("FactoryMachines::listQueue", FactoryMachines::listQueue),
        Of("FactoryMachines::raiseLevelChanged", FactoryMachines::raiseLevelChanged),
        Of("StoreStaff::isPresent", StoreStaff::isPresent),
        Of("StoreStaff::numberOfStaff", StoreStaff::numberOfStaff),
        Of("StoreStaff::slot", StoreStaff::slot),
        Of("StoreStaff::record", StoreStaff::record),
        Of("StoreStaff::value", StoreStaff::value),
        Of("StoreStaff::trainingPrice", StoreStaff::trainingPrice),
        Of("StoreStaff::countTimeTraining", StoreStaff::countTimeTraining),
        Of("StoreStaff::indexTraining", StoreStaff::indexTraining),
        Of("StoreStaff::addStaff", StoreStaff::addStaff),
        Of("StoreStaff::training", StoreStaff::training),
        Of("StoreStaff::upgrade", StoreStaff::upgrade),
        Of("FactoryPopups::collapseOpenPopups", FactoryPopups::collapseOpenPopups),
        Of("BreedNames::getName", BreedNames::getName),
        Of("FarmWarning::isNeedWarning", FarmWarning::isNeedWarning),
        Of("CustomerBonus::setBonusCustomer", CustomerBonus::setBonusCustomer),
        Of("CustomerBonus::researchBonus", CustomerBonus::researchBonus),
        Of("LotterySpins::isSpinning", LotterySpins::isSpinning),
        Of("LotterySpins::resetCountSpin", LotterySpins::resetCountSpin),
        Of("ResearchReturn::setNameScreenPre", ResearchReturn::setNameScreenPre),
        Of("FactoryTexts::setLaguage", FactoryTexts::setLaguage),
        Of("FactoryTexts::text", FactoryTexts::text),
        Of("AudioControlHooks::returnToOrigin", AudioControlHooks::returnToOrigin),
        Of("AudioControlHooks::saveOnRunEnd", AudioControlHooks::saveOnRunEnd),
        Of("MissionProgress::bestStar", MissionProgress::bestStar),
        Of("MissionProgress::updateMissionScore", MissionProgress::updateMissionScore),
        Of("MissionProgress::setMeCurrentMission", MissionProgress::setMeCurrentMission),
        Of("MissionProgress::saveMissionDataCache", MissionProgress::saveMissionDataCache),
        Of("MissionProgress::postCurrentMission", MissionProgress::postCurrentMission),
        Of("DFB::showUserPicker", DFB::showUserPicker),
        Of("AdLanguage::current", AdLanguage::current),
        Of("VideoAdControl::grantReward", VideoAdControl::grantReward),
    };
}

} // namespace

TEST(GameHooks, RegistrationFillsEveryRoute)
{
    std::vector<Hook> hooks = AllHooks();
    // Routes are shared by the whole process, so one filled by an earlier test would pass even if
    // registration had stopped filling it. Emptying them all before the single registration call
    // rules that out.
    for (Hook& h : hooks) h.clear();
    GameRegistry::RegisterHooks();
    // Expecting instead of asserting lets one run name every route left empty.
    for (Hook& h : hooks) EXPECT_TRUE(h.isSet()) << h.name << " is not filled by GameRegistry::RegisterHooks";
}

// Calls each route through its lower-side wrapper and looks for the effect in the class above it,
// which shows that it is connected to the right target and not merely filled. Registration is
// repeated here so that the test does not depend on another having run first. The statics it
// touches are shared with other tests.
TEST(GameHooks, RoutesReachTheUpperFolders)
{
    GameRegistry::RegisterHooks();

    // Both values are tried, because a route that returned a constant would pass with just one.
    FarmCenterScript::isNeedWarning = true;
    EXPECT_TRUE(FarmWarning::IsNeedWarning());
    FarmCenterScript::isNeedWarning = false;
    EXPECT_FALSE(FarmWarning::IsNeedWarning());

    // The lottery's statics are saved here and put back after the checks, so that later tests do
    // not find a spin under way.
    const bool spinning = LotteryController::isSpinning;
    const int spins = LotteryController::countSpin;
    LotteryController::isSpinning = true;
    EXPECT_TRUE(LotterySpins::IsSpinning());
    // Starts from 3 so that the 0 expected afterwards can only come from the reset.
    LotteryController::countSpin = 3;
    LotterySpins::ResetCountSpin();
    EXPECT_EQ(LotteryController::countSpin, 0);
    LotteryController::isSpinning = spinning;
    LotteryController::countSpin = spins;

    const std::string back = VilageResearchController::nameScreenPre;
    ResearchReturn::SetNameScreenPre("Store");
    EXPECT_EQ(VilageResearchController::nameScreenPre, "Store");
    VilageResearchController::nameScreenPre = back;

    const int bonus = ShopCenterScript::bonusCustomer;
    CustomerBonus::SetBonusCustomer(7);
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 7);
    ShopCenterScript::bonusCustomer = bonus;

    // Addresses are compared, not contents: a route handing out a copy would fail even if its
    // elements were equal.
    EXPECT_EQ(FactoryMachines::ListMachineHaved(), &FactoryScenesController::ListMachineHaved);

    // These are copies, not references, so they survive the reset below. Both memories are saved,
    // although only the material one is checked, and both are put back at the end.
    const auto materials = StorageController::memoryMaterial;
    const auto products = StorageController::memoryProduct;
    // With the memory reset first, the new material is expected in slot 0, whatever earlier tests
    // had stored.
    StorageController::ResetMemory();
    StoragePanel::NewMaterial(4);
    EXPECT_EQ(StorageController::memoryMaterial[0], 4);
    StorageController::memoryMaterial = materials;
    StorageController::memoryProduct = products;

    // The confirm box core builds is meta's dialog, reachable through the interface.
    engine::World::Get().Clear();
    // The world is cleared before and after, so the root starts among no leftovers and leaves
    // none. Neither `root` nor `box` is used after the second clear.
    engine::Object* root = engine::Object::Create("ConfirmRoot");
    ConfirmBox* box = ConfirmBox::Attach(*root);
    ASSERT_NE(box, nullptr);
    // The cast proves which class was built behind the interface. The lookup after it asks for the
    // base type and must find that same instance, not a second one.
    EXPECT_NE(dynamic_cast<DialogConfirm*>(box), nullptr);
    EXPECT_EQ(root->GetComponent<ConfirmBox>(), box);
    engine::World::Get().Clear();
}
