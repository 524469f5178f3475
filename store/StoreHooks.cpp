/*
 * Fills the function slots of CustomerBonus and StoreStaff, so core can ask the store without
 * including its headers. The StoreStaff lambdas look the controller up at each call, so they can
 * be set before one exists and follow a replacement. Apart from isPresent they need a running
 * controller, so callers ask isPresent first.
 */
#include "store/StoreHooks.h"

#include "core/CustomerBonus.h"
#include "core/StoreStaff.h"
#include "store/ShopCenterScript.h"

void RegisterStoreHooks()
{
    CustomerBonus::setBonusCustomer = [](int customers) { ShopCenterScript::bonusCustomer = customers; };
    CustomerBonus::researchBonus = &ShopCenterScript::getBonueResearch;

    using S = ShopCenterScript;
    StoreStaff::isPresent = [] { return S::Current() != nullptr; };
    StoreStaff::numberOfStaff = [] { return S::Current()->numberOfStaff; };
    StoreStaff::slot = [](int counter) {
        StoreStaff::Slot out;
        // A counter outside 0 to rows - 1 gets a default slot, and the controller is not touched.
        if (counter < 0 || counter >= S::rows) return out;
        const Staff& staff = S::Current()->staffDatas[static_cast<std::size_t>(counter)];
        out.type = staff.typeStaff;
        out.level = staff.levelStaff;
        out.speed = staff.speed;
        out.health = staff.health;
        out.mental = staff.mental;
        out.percent = staff.percentSick;
        out.statement = staff.statement;
        return out;
    };
    // Types 1–4 map to indexes 0–3, and a type that is not open gives null. The pointer leads into
    // the controller's own list, so writing through it changes the store, and it must not be kept
    // beyond the controller.
    StoreStaff::record = [](int type) -> StaffData* {
        S* shop = S::Current();
        if (type < 1 || type > 4 || !shop->isOpenStaffs[static_cast<std::size_t>(type - 1)]) return nullptr;
        return &shop->listStaffsinShop[static_cast<std::size_t>(type - 1)];
    };
    StoreStaff::value = [](int type, const std::string& attribute, int level) {
        S* shop = S::Current();
        // getValue takes no type, so the type has to be selected first; a refused type gives 0.
        return shop->SelectStaffType(type) ? shop->getValue(attribute, level) : 0;
    };
    StoreStaff::trainingPrice = [](int type, int level) {
        S* shop = S::Current();
        return shop->SelectStaffType(type) ? shop->TrainingPrice(level) : 0;
    };
    StoreStaff::countTimeTraining = [] { return S::Current()->countTimeTraining; };
    StoreStaff::indexTraining = [] { return S::Current()->indexTraining; };
    StoreStaff::addStaff = [](int level, int speed, int health, int mental, int percent, int type) {
        S::Current()->AddStaff(level, speed, health, mental, percent, type);
    };
    StoreStaff::training = [](int type, int speed, int health, int mental, int percent) {
        S::Current()->Training(type, speed, health, mental, percent);
    };
    StoreStaff::upgrade = [] { S::Current()->Upgrade(); };
}
