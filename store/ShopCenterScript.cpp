/*
 * Simulates the store: customers join the counters' queues, employees sell to the front customer,
 * fall ill, recover and train. One controller survives scene changes, and its Step runs each frame
 * whether or not the store is on screen. Stock, money and mission progress are shared with the
 * rest of the game through static data. Customer changes are passed straight to CustomerScript
 * while the store is shown, whereas employee changes are left as changeStaffs flags for the
 * employee panel. Staff abilities come from a table: SelectStaffType picks the type, then getValue
 * reads it.
 */
#include "store/ShopCenterScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/MissionData.h"
#include "core/MissionPowerUp.h"
#include "core/VariableSystem.h"
#include "core/WarningTextView.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/StateTable.h"
#include "engine/Time.h"
#include "meta/DialogAchievement.h"
#include "meta/DialogShop.h"
#include "store/CustomerScript.h"

using Json = nlohmann::json;

// Base price by store index, which is the product id minus 7: id 7 sells for 75, id 12 (index 5)
// for 70.
const std::array<int, 16> ShopCenterScript::priceCakes = {75, 80, 82, 83, 83, 70, 70, 82,
                                                          70, 72, 71, 76, 70, 75, 74, 77};

namespace {
ShopCenterScript* gCurrent = nullptr;

// The same key raises the warning in getStatementAvailable and takes it down in RunRecovery.
constexpr int kStaffWarning = 3;

// One number of the staff table; the table keeps its numbers within 16 bits.
bool ParseShort(std::string_view text, int& out)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12a", " 12" and an empty text fail, and out keeps its
    // old value.
    if (ec != std::errc() || end != text.data() + text.size() || value < INT16_MIN || value > INT16_MAX) return false;
    out = value;
    return true;
}

// second has a meaning just when isRange is set.
struct TableValue {
    bool isRange = false;
    int first = 0, second = 0;
};

// "40" or "20-30".
bool ParseTableValue(const std::string& text, TableValue& out)
{
    // The search starts at the second character so that a leading minus stays a sign: "-5" is one
    // number, "20-30" splits into 20 and 30, "-5-3" into -5 and 3.
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos) {
        out.isRange = false;
        return ParseShort(text, out.first);
    }
    out.isRange = true;
    return ParseShort(std::string_view(text).substr(0, dash), out.first) &&
           ParseShort(std::string_view(text).substr(dash + 1), out.second);
}

// A range is drawn anew on each call, so asking twice for the same value can give two results.
int Draw(const TableValue& v) { return v.isRange ? engine::Random::Range(v.first, v.second) : v.first; }

std::string StaffProblemText()
{
    const std::string& language = VariableSystem::language;
    if (language.empty() || language == "Vietnamese") return "Nhân viên gặp vấn đề";
    return language == "Chinese" ? "员工遇到问题了" : "Staff have problem";
}
}  // namespace

ShopCenterScript* ShopCenterScript::Current() { return gCurrent; }

// ---- lifecycle ----

void ShopCenterScript::Awake()
{
    gameObject().SetTag(tag);
    // A controller that is already marked for destruction does not count as running; otherwise the
    // new mission would be left without one.
    if (gCurrent && gCurrent != this && !gCurrent->isDestroyed() && !gCurrent->gameObject().isDestroyed()) {
        // The controller of the running mission stays; this scene's copy goes.
        discarded_ = true;
        engine::Object::Destroy(&gameObject());
        return;
    }
    gCurrent = this;
    engine::Object::DontDestroyOnLoad(&gameObject());
    StartFirstPart();
}

void ShopCenterScript::Start()
{
    if (discarded_) return;
    StartSecondPart();
}

void ShopCenterScript::OnDestroy()
{
    // A discarded copy is destroyed too and must not unregister the running controller.
    if (gCurrent == this) gCurrent = nullptr;
}

// Builds the mission's starting state: empty queues and counters, then the employees already
// hired. It runs from Awake, and the employee panel's Start reads the results.
void ShopCenterScript::StartFirstPart()
{
    // A second run would wipe the queues and hire everyone again.
    if (firstPartDone_) return;
    firstPartDone_ = true;
    CommonObjectScript* common = CommonObjectScript::Current();
    // Kept as an id, not a pointer, because this controller outlives scenes; Common() looks it up
    // again.
    commonObject = common ? common->gameObject().id() : 0;
    isNeedWarning = false;
    if (!dataElement.LoadResource(staffTablePath))
        engine::Log::Error("ShopCenterScript: staff table " + staffTablePath + " not loaded: " + dataElement.Error());
    numberOfStaff = 0;

    for (int i = 0; i < 4; ++i) {
        listStaffsinShop[static_cast<std::size_t>(i)] = StaffData(i + 1);
        isOpenStaffs[static_cast<std::size_t>(i)] = false;
    }
    // Staff(1) without data marks a free counter; RemoveStaff puts the same value back.
    for (Staff& s : staffDatas) s = Staff(1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Customer& place = cusDatas[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            place = Customer();
            // Empty places carry their position too; ClearRow and isCompleteService keep to this.
            place.indexRow = r;
            place.indexcolum = c;
        }
    for (int i = 0; i < 16; ++i) productDatas[static_cast<std::size_t>(i)] = ProductData(i, i, true);
    changeStaffs.fill(false);
    countTimeTraining = 0;
    indexTraining = -1;

    // Comes after the resets above, which would otherwise erase the hired employees.
    HireStaffOfMission();

    // The bought item switches illness off for the whole mission; getStatementAvailable then skips
    // its roll.
    isCanSick = MissionData::townDataMission.isCanSick && !DialogShop::BoughtItem[12];
    isUsingItemWeather = MissionData::shopDataMission.isUsingItem;
}

// Takes over the mission's staff records. Each valid type is entered under idStaff - 1, hired or
// not; the hired ones fill the counters from 0 in list order.
void ShopCenterScript::HireStaffOfMission()
{
    std::size_t nextCounter = 0;
    for (const StaffData& record : MissionData::townDataMission.staffsData) {
        // The type becomes an array index below, so a record outside 1 to 4 has to be dropped
        // here.
        if (record.idStaff < 1 || record.idStaff > 4) {
            engine::Log::Warning("ShopCenterScript: staff type " + std::to_string(record.idStaff) +
                                 " is not in the table");
            continue;
        }
        const std::size_t type = static_cast<std::size_t>(record.idStaff - 1);
        listStaffsinShop[type] = record;
        isOpenStaffs[type] = true;
        if (!record.isHired) continue;
        if (nextCounter >= staffDatas.size()) {
            engine::Log::Warning("ShopCenterScript: more hired staff than counters; staff type " +
                                 std::to_string(record.idStaff) + " left out");
            continue;
        }
        const int level = record.startLevel;
        Staff hired(level);
        // Must come before the getValue calls, which read the type selected here. For a type
        // missing from the table they give 0.
        SelectStaffType(record.idStaff);
        hired.setData(level, getValue("speed", level), getValue("health", level), getValue("mental", level),
                      getValue("percent", level), record.idStaff);
        staffDatas[nextCounter++] = hired;
        numberOfStaff++;
    }
}

// Takes over the mission's products and their opening stock, and its length and number of
// customers.
void ShopCenterScript::StartSecondPart()
{
    maxCustomer = MissionData::targetCommon.maxCustomer;
    for (const ProductData& product : MissionData::shopDataMission.listProducts) {
        const int index = product.idProduct - 7;
        // Ids 7 to 22 map to the store's indexes 0 to 15; other products have no place in these
        // arrays.
        if (index < 0 || index >= 16) continue;
        productDatas[static_cast<std::size_t>(index)] = product;
        CommonObjectScript::arrayProducts[static_cast<std::size_t>(index)] = product.startNumber;
    }
    // The full length of the mission, kept as the base for valpercent; RunSchedule divides the
    // shared counter of the same name by it.
    maxTimeOfMission = static_cast<float>(MissionData::targetCommon.maxTime);
    if (VariableSystem::mission == 6 && CommonObjectScript::isGuide) {
        // Gives the tutorial its three cases, one per counter, in the order in which the employee
        // panel accepts the touches.
        staffDatas[0].statement = "sick";
        staffDatas[1].statement = "sleep";
        staffDatas[2].statement = "lazy";
        changeStaffs.fill(true);
    }
}

// Returns the shared common object, or null. The remembered one is used while it lives; otherwise
// the current one is looked up and remembered, since it may have been replaced with its scene.
CommonObjectScript* ShopCenterScript::Common()
{
    if (engine::Object* o = commonObject ? engine::Object::FindById(commonObject) : nullptr; o && !o->isDestroyed())
        if (auto* common = o->GetComponent<CommonObjectScript>(); common && !common->isDestroyed()) return common;
    CommonObjectScript* common = CommonObjectScript::Current();
    commonObject = common ? common->gameObject().id() : 0;
    return common;
}

// Both conditions matter: callers use CustomerScript::Current() right after this without testing
// it for null.
bool ShopCenterScript::isStoreShown() const
{
    return engine::SceneManager::ActiveSceneName() == "Store" && CustomerScript::Current() != nullptr;
}

// ---- every frame ----

void ShopCenterScript::Update()
{
    if (discarded_) return;
    Step(engine::Time::deltaTime());
}

// One frame of the store. Arrivals come before the counters, so a new customer can be served in
// the same frame, and recovery comes before service for the same reason. During the tutorial none
// of this runs: patience, illness and training stand still.
void ShopCenterScript::Step(float dt)
{
    if (!CommonObjectScript::isGuide) {
        ServeOwedCustomers(dt);
        RunSchedule(dt);
        RunTraining(dt);
        for (int r = 0; r < rows; ++r) {
            if (!staffDatas[static_cast<std::size_t>(r)].exists()) continue;
            RunRecovery(r, dt);
            RunCounter(r, dt);
        }
    } else {
        RunTutorialCustomer();
    }

    const std::string& scene = engine::SceneManager::ActiveSceneName();
    if (scene == "Mission") {
        // Returning to the mission scene ends this controller, so nothing more may be done with it
        // in this frame.
        engine::Object::Destroy(&gameObject());
        return;
    }
    // A pending warning waits until the player is outside the store, then is shown once.
    if (isNeedWarning && scene != "Store") {
        if (CommonObjectScript* common = Common()) common->WarningVisible(CommonObjectScript::Button::Shop);
        isNeedWarning = false;
    }
}

// Brings in customers that are owed, either because the queues were full when they were due or as
// a research bonus. With isAddCustomer set they come at once until the places run out; those left
// over are spread out by the timer on later frames.
void ShopCenterScript::ServeOwedCustomers(float dt)
{
    if (isAddCustomer) {
        isAddCustomer = false;
        // The limit is the number of places, so a large debt cannot keep the loop going.
        for (int made = 0; made < rows * columns && bonusCustomer > 0; ++made) {
            if (!CreateCustomer(-1)) break;
            bonusCustomer--;
        }
        return;
    }
    if (bonusCustomer <= 0) return;
    countTimeBonusCus += dt;
    const float daysLeft = CommonObjectScript::maxTimeOfMission;
    // Spreads the debt over what is left: with 30 left and 4 owed, one is due when the timer
    // reaches 30 / 5 = 6. When no place is free the timer is not reset, so the next frame tries
    // again.
    if (countTimeBonusCus >= daysLeft / static_cast<float>(bonusCustomer + 1)) {
        if (CreateCustomer(-1)) {
            bonusCustomer--;
            countTimeBonusCus = 0;
        }
    }
}

// Seconds between two scheduled customers, depending on the part of the mission still left. The
// shares of the four bands, 0.15, 0.2, 0.3 and 0.35, add up to 1. With t = 10 and c = 20 the gaps
// are 48/3 = 16, 48/4 = 12, 48/6 = 8 and 84/7 = 12 seconds.
float ShopCenterScript::DueSeconds() const
{
    const float t = maxTimeOfMission;
    const float c = static_cast<float>(maxCustomer);
    // Avoids dividing by zero; an infinite gap means nobody comes. The last 5 percent of the
    // mission ends the same way.
    if (c <= 0) return INFINITY;
    if (valpercent > 0.8f) return t * 4.8f / (c * 0.15f);
    if (valpercent > 0.6f) return t * 4.8f / (c * 0.2f);
    if (valpercent > 0.4f) return t * 4.8f / (c * 0.3f);
    if (valpercent > 0.05f) return t * 8.4f / (c * 0.35f);
    return INFINITY;
}

void ShopCenterScript::RunSchedule(float dt)
{
    countTime += dt;
    CommonObjectScript* common = Common();
    const float hours = common ? common->countTimeOneDay : 0.f;
    // Set before DueSeconds reads it. In a mission of 10 with 7 left and the day clock at 12 it is
    // 7.5 / 10 = 0.75, the second band. A length of 0 gives 0, and so no arrivals.
    valpercent = maxTimeOfMission > 0 ? (CommonObjectScript::maxTimeOfMission + hours / 24.f) / maxTimeOfMission : 0.f;
    if (countTime < DueSeconds()) return;
    // A customer who finds no place is not lost but owed, and ServeOwedCustomers tries again. The
    // timer restarts in either case.
    if (!CreateCustomer(-1)) bonusCustomer++;
    countTime = 0;
}

void ShopCenterScript::RunTraining(float dt)
{
    // Zero means that nobody is training; without this test Upgrade would run every frame.
    if (countTimeTraining <= 0) return;
    countTimeTraining -= dt;
    if (countTimeTraining <= 0) Upgrade();
}

// Counts down the recovery begun by StartFix and then puts the employee back to work. The "stand"
// replaces whatever was going on before the problem.
void ShopCenterScript::RunRecovery(int row, float dt)
{
    Staff& staff = staffDatas[static_cast<std::size_t>(row)];
    if (!staff.isFixing()) return;
    staff.countTimeHealing -= dt;
    if (staff.countTimeHealing >= 0) return;
    // Reloaded for the next recovery, although StartFix sets it as well.
    staff.countTimeHealing = healingSeconds;
    staff.statement = "stand";
    changeStaffs[static_cast<std::size_t>(row)] = true;
    WarningTextView::RemoveWarning(kStaffWarning);
}

// Serves the front customer and wears down their patience. The patience runs on while the employee
// is ill, recovering or out of stock; customers further back lose none until they reach the front.
void ShopCenterScript::RunCounter(int row, float dt)
{
    const std::size_t r = static_cast<std::size_t>(row);
    Staff& staff = staffDatas[r];
    if (cusDatas[r][0].isEmpty()) return;
    if (staff.isServing()) {
        staff.curtimeService += dt;
        if (staff.curtimeService >= staff.timeService) Sale(row);
    } else if (staff.canServe()) {
        const int product = cusDatas[r][0].indexProduct;
        // A sale starts just when a unit is in stock, but none is reserved: another counter may
        // take it first, which Sale handles. The range test also turns away an unset product.
        if (product >= 0 && product < 16 && CommonObjectScript::arrayProducts[static_cast<std::size_t>(product)] >= 1) {
            // An employee in training keeps a separate pair of states: "stand" goes to "sell",
            // "training_stand" to "training".
            staff.statement = staff.statement == "stand" ? "sell" : "training";
            changeStaffs[r] = true;
        }
    }
    // Read again after Sale, which moves the queue up: this place may now hold the next customer
    // or nobody.
    Customer& front = cusDatas[r][0];
    if (front.isEmpty()) return;
    front.timeWait -= dt;
    if (front.timeWait < 0) {
        // Out of patience: the customer leaves with no money and no stars. Just the service time
        // is reset, so an employee who was serving goes on with the next customer from zero.
        isCompleteService(row, 0, 0, false);
        staff.curtimeService = 0;
    }
}

// Completes one sale: takes the stock, counts it, pays, moves the queue up and settles the
// employee's next state. RunCounter calls it when the service time is full and a front customer
// exists.
void ShopCenterScript::Sale(int row)
{
    const std::size_t r = static_cast<std::size_t>(row);
    Staff& staff = staffDatas[r];
    Customer& customer = cusDatas[r][0];
    // Copied because customer refers to the front place, which holds someone else once
    // isCompleteService has moved the queue.
    const int p = customer.indexProduct;
    staff.curtimeService = 0;
    int& stock = CommonObjectScript::arrayProducts[static_cast<std::size_t>(p)];
    if (stock < 1) {
        // Another counter sold the last unit first: nothing to hand over, so the customer
        // keeps waiting and the employee is free again.
        staff.statement = staff.statement == "training" ? "training_stand" : "stand";
        changeStaffs[r] = true;
        return;
    }
    stock -= 1;

    // The sale is counted in the store's own record, in the mission's record of the product if it
    // has one, and in the mission's total.
    productDatas[static_cast<std::size_t>(p)].currentNumber++;
    if (ProductData* record = MissionProductRecord(p)) record->currentNumber++;
    MissionData::shopDataMission.currentNumber++;
    getAchievement(p);

    const bool bonus = isUsingItemWeather && checkBonusFromWeatherItem();
    // The star value is passed as a copy before the queue moves; do not read customer after this
    // call.
    isCompleteService(row, customer.star, priceCakes[static_cast<std::size_t>(p)], bonus);
    if (bonus) {
        MissionData::shopDataMission.currentLevel++;
        DialogAchievement::AddDataAchievement(15, 1);
    }
    // Comes last, since it ends the serving state that this sale was made in.
    getStatementAvailable(row);
}

// Keeps one customer waiting at counter 0. CreateCustomer chooses the row itself, so this counts
// on the single employee standing at counter 0, where AddStaff puts the first one hired.
void ShopCenterScript::RunTutorialCustomer()
{
    if (VariableSystem::mission != 2 || numberOfStaff != 1) return;
    if (cusDatas[0][0].isEmpty()) CreateCustomer(0);
}

// ---- customers ----

bool ShopCenterScript::CreateCustomer(int typeCus)
{
    // Puts a new customer at the end of a randomly chosen queue that has an employee and room.
    // False means no such queue, and callers then keep the customer as owed. Queues have no gaps,
    // so an empty last place is enough to know that there is room.
    availableRow.clear();
    for (int r = 0; r < rows; ++r)
        if (staffDatas[static_cast<std::size_t>(r)].exists() &&
            cusDatas[static_cast<std::size_t>(r)][columns - 1].isEmpty())
            availableRow.push_back(r);
    if (availableRow.empty()) return false;

    const int row = availableRow[static_cast<std::size_t>(engine::Random::Range(0, 1250)) % availableRow.size()];
    cus = Customer(typeCus);
    // Asked for after a row has been found, because randomProduct uses up one of the mission's
    // requests; a failed attempt must not cost one.
    cus.indexProduct = randomProduct();
    auto& queue = cusDatas[static_cast<std::size_t>(row)];
    // The search ends within the queue, because its last place was found empty above.
    int column = 0;
    while (!queue[static_cast<std::size_t>(column)].isEmpty()) column++;
    cus.indexRow = row;
    cus.indexcolum = column;
    queue[static_cast<std::size_t>(column)] = cus;
    if (isStoreShown())
        CustomerScript::Current()->CreateCustomer(row, column, cus.typeCustomer, cus.indexProduct, true);
    return true;
}

// Chooses what a customer asks for and returns its store index. While requests remain, products
// are drawn in proportion to them and the drawn request is used up in the mission's own list.
// After that, the products whose count is 0 are equally likely.
int ShopCenterScript::randomProduct()
{
    std::vector<ProductData>& list = MissionData::shopDataMission.listProducts;
    if (list.empty()) return 0;
    tempDataRandomProduct.clear();
    totalNumberRequest = 0;
    // A product the store has no shelf for (an id outside 7..22) is never asked for.
    auto sellable = [&list](std::size_t i) { return list[i].idProduct >= 7 && list[i].idProduct <= 22; };
    for (std::size_t i = 0; i < list.size(); ++i)
        if (sellable(i) && list[i].numberRequest > 0) {
            tempDataRandomProduct.push_back(static_cast<int>(i));
            totalNumberRequest += list[i].numberRequest;
        }

    std::size_t chosen = 0;
    if (totalNumberRequest == 0) {
        tempDataRandomProduct.clear();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (sellable(i) && list[i].numberRequest == 0) tempDataRandomProduct.push_back(static_cast<int>(i));
        if (!tempDataRandomProduct.empty())
            chosen = static_cast<std::size_t>(
                tempDataRandomProduct[static_cast<std::size_t>(engine::Random::Range(0, 1250)) %
                                      tempDataRandomProduct.size()]);
    } else {
        // With requests of 3 and 1 the total is 4: draws 0 to 2 pick the first product, because
        // its running sum 3 exceeds them, and draw 3 picks the second.
        const int draw = engine::Random::Range(0, 1250) % totalNumberRequest;
        int sum = 0;
        for (int index : tempDataRandomProduct) {
            sum += list[static_cast<std::size_t>(index)].numberRequest;
            if (sum > draw) {
                chosen = static_cast<std::size_t>(index);
                break;
            }
        }
        list[chosen].numberRequest--;
    }
    // Nothing was drawn and entry 0 has no shelf: take the first product that has one, or index 0
    // when there is none.
    if (!sellable(chosen)) {
        std::size_t first = 0;
        while (first < list.size() && !sellable(first)) ++first;
        if (first == list.size()) return 0;
        chosen = first;
    }
    return list[chosen].idProduct - 7;
}

// Removes the front customer after a sale or when patience has run out, the second being marked by
// money 0. Then it books the earnings and tells the view.
void ShopCenterScript::isCompleteService(int row, int star, int money, bool isBonus)
{
    auto& queue = cusDatas[static_cast<std::size_t>(row)];
    for (int k = 0; k < columns - 1; ++k) {
        queue[static_cast<std::size_t>(k)] = queue[static_cast<std::size_t>(k + 1)];
        // The copied customer still carries the old column.
        queue[static_cast<std::size_t>(k)].indexcolum = k;
    }
    // Without this the last customer would stand in the queue twice.
    queue[columns - 1] = Customer();
    queue[columns - 1].indexRow = row;
    queue[columns - 1].indexcolum = columns - 1;

    const int doubleMoney = MissionPowerUp::DoubleMoney ? 2 : 1;
    const int starBonus = DialogShop::BoughtItem[9] ? 1 : 0;
    if (money != 0) {
        // A price of 75 earns 112 with the weather bonus (112.5 cut off), and 225 when money is
        // doubled as well.
        const int earned = static_cast<int>(money * (isBonus ? 1.5 : 1.0) * doubleMoney);
        CommonObjectScript* common = Common();
        CommonObjectScript::AddDollarThrough(common, earned);
        // Without a common object the stars go straight to the mission's total.
        if (common)
            common->AddStar(star + starBonus);
        else
            MissionData::targetCommon.currentLevel += star + starBonus;
    }
    // The view gets the price without the factor 1.5, with isBonus beside it. The queue has
    // already moved up by now.
    if (isStoreShown()) CustomerScript::Current()->UpdatedRow(row, star + starBonus, money * doubleMoney, isBonus);
}

// Empties the data of a queue but no figures; Popup_Fire removes those through deleteColum before
// it calls RemoveStaff.
void ShopCenterScript::ClearRow(int row)
{
    auto& queue = cusDatas[static_cast<std::size_t>(row)];
    for (int c = 0; c < columns; ++c) {
        queue[static_cast<std::size_t>(c)] = Customer();
        queue[static_cast<std::size_t>(c)].indexRow = row;
        queue[static_cast<std::size_t>(c)].indexcolum = c;
    }
}

int ShopCenterScript::CountInRow(int row) const
{
    int n = 0;
    for (const Customer& c : cusDatas[static_cast<std::size_t>(row)]) n += c.isEmpty() ? 0 : 1;
    return n;
}

// A sale earns the bonus when the chosen item fits the day's weather, for example "Kem" on "nang".
// The item's name is set by ItemWeather_Click from the touched button, so these texts must match
// the button names.
bool ShopCenterScript::checkBonusFromWeatherItem() const
{
    CommonObjectScript* common = CommonObjectScript::Current();
    if (!common) return false;
    const std::string& item = common->itemSelected;
    const std::string& weather = common->weatherDay;
    return (item == "Kem" && weather == "nang") || (item == "O" && weather == "mua") ||
           (item == "Gangtay" && weather == "tuyet");
}

// One more per ten missions, so mission 34 gives 8; from mission 50 on it stays at 10.
int ShopCenterScript::getNumberCustomer()
{
    const int mission = VariableSystem::mission;
    if (mission < 10) return 5;
    if (mission < 20) return 6;
    if (mission < 30) return 7;
    if (mission < 40) return 8;
    if (mission < 50) return 9;
    return 10;
}

// The percentage is cut to whole customers: 10 percent of 45 adds 4. The flag lets them in on the
// next step as far as there is room.
void ShopCenterScript::getBonueResearch(int percentBonus)
{
    bonusCustomer += maxCustomer * percentBonus / 100;
    isAddCustomer = true;
}

// Each sale counts toward achievement 11, and some products toward one of their own: index 5 adds
// to 11 and 16.
void ShopCenterScript::getAchievement(int index)
{
    DialogAchievement::AddDataAchievement(11, 1);
    switch (index) {
    case 0: DialogAchievement::AddDataAchievement(7, 1); break;
    case 5: DialogAchievement::AddDataAchievement(16, 1); break;
    case 6: DialogAchievement::AddDataAchievement(10, 1); break;
    case 7: DialogAchievement::AddDataAchievement(17, 1); break;
    case 9: DialogAchievement::AddDataAchievement(18, 1); break;
    case 11: DialogAchievement::AddDataAchievement(9, 1); break;
    case 12: DialogAchievement::AddDataAchievement(8, 1); break;
    default: break;
    }
}

// Gives the entry inside the mission's list, so that changes through the pointer stay there, or
// null when the mission does not have the product.
ProductData* ShopCenterScript::MissionProductRecord(int index)
{
    for (ProductData& p : MissionData::shopDataMission.listProducts)
        if (p.idProduct - 7 == index) return &p;
    return nullptr;
}

// ---- employees ----

bool ShopCenterScript::isAvailableService(int row) const
{
    if (row < 0 || row >= rows) return false;
    return staffDatas[static_cast<std::size_t>(row)].canServe();
}

// Decides how the employee goes on after a sale: with a new problem or waiting for the next
// customer. The counter runs 1, 2, 3, 0, so one sale in four can bring a problem.
std::string ShopCenterScript::getStatementAvailable(int row)
{
    const std::size_t r = static_cast<std::size_t>(row);
    Staff& staff = staffDatas[r];
    staff.countToCheck++;
    if (staff.countToCheck > 3) staff.countToCheck = 0;

    std::string result = staff.statement;
    if (staff.countToCheck == 3 && isCanSick && engine::Random::Range(0, 10000) % 100 < staff.percentSick) {
        if (!isStoreShown())
            if (CommonObjectScript* common = Common()) common->WarningVisible(CommonObjectScript::Button::Shop);
        const int sum = staff.speed + staff.health + staff.mental;
        const int k = engine::Random::Range(0, 10000);
        // The abilities are the weights of the three problems. With 20, 30 and 50, values 0 to 19
        // give "sleep", 20 to 49 "sick" and 50 to 99 "lazy". If all are 0 there is no remainder to
        // take, and the result is "lazy".
        const int value = sum == 0 ? k : k % sum;
        result = value < staff.speed ? "sleep" : value < staff.speed + staff.health ? "sick" : "lazy";
    }

    // The statement changes here just when the roll above found a problem.
    if (result != staff.statement) {
        staff.statement = result;
        changeStaffs[r] = true;
        textStaff = StaffProblemText();
        WarningTextView(textStaff, kStaffWarning);
    } else {
        // No problem: the serving state goes back to its waiting twin, so RunCounter can start the
        // next sale.
        if (staff.statement == "sell")
            staff.statement = "stand";
        else if (staff.statement == "training")
            staff.statement = "training_stand";
        changeStaffs[r] = true;
    }
    return staff.statement;
}

// Starts the recovery of an employee with a problem: "sick" becomes "fix_sick", and RunRecovery
// counts the time. Returns false in any other state, so a second touch does not restart it. The
// change flag is not raised; Staff_Click shows the marker itself.
bool ShopCenterScript::StartFix(int row)
{
    Staff& staff = staffDatas[static_cast<std::size_t>(row)];
    if (!staff.isProblem()) return false;
    staff.statement = "fix_" + staff.statement;
    staff.countTimeHealing = healingSeconds;
    return true;
}

// The mission keeps its own staff list beside listStaffsinShop. Hiring, dismissal and training
// have to update both, or the two disagree.
StaffData* ShopCenterScript::MissionStaffRecord(int type)
{
    for (StaffData& s : MissionData::townDataMission.staffsData)
        if (s.idStaff == type) return &s;
    return nullptr;
}

// Puts a new employee at the first free counter with the abilities the caller passes in, and marks
// the type as hired in both staff lists.
void ShopCenterScript::AddStaff(int level, int speedValue, int healthValue, int mentalValue, int percentValue, int type)
{
    for (std::size_t i = 0; i < staffDatas.size(); ++i) {
        if (staffDatas[i].exists()) continue;
        Staff hired(level);
        hired.setData(level, speedValue, healthValue, mentalValue, percentValue, type);
        staffDatas[i] = hired;
        changeStaffs[i] = true;
        numberOfStaff++;
        if (type >= 1 && type <= 4) listStaffsinShop[static_cast<std::size_t>(type - 1)].isHired = true;
        if (StaffData* record = MissionStaffRecord(type)) record->isHired = true;
        return;
    }
    // Hiring is only offered with a free counter; a fourth employee has nowhere to stand.
    engine::Log::Error("ShopCenterScript: AddStaff with every counter taken (type " + std::to_string(type) + ")");
}

// Starts the training of the employee of this type. The new abilities are put aside here and
// applied by Upgrade when the time is up. There is one set of them and one indexTraining, so a
// second call would replace a training in progress.
void ShopCenterScript::Training(int type, int speedValue, int healthValue, int mentalValue, int percentValue)
{
    for (int i = 0; i < rows; ++i) {
        Staff& staff = staffDatas[static_cast<std::size_t>(i)];
        if (!staff.exists() || staff.typeStaff != type) continue;
        // Someone who is serving goes on serving in the training state, with the service time
        // untouched.
        staff.statement = staff.statement == "sell" ? "training" : "training_stand";
        speed = speedValue;
        health = healthValue;
        mental = mentalValue;
        percent = percentValue;
        countTimeTraining = trainingSeconds;
        indexTraining = i;
        changeStaffs[static_cast<std::size_t>(i)] = true;
        return;
    }
    engine::Log::Warning("ShopCenterScript: no employee of type " + std::to_string(type) + " to train");
}

// Ends the training: raises the level in both staff lists and gives the employee the abilities
// that Training put aside.
void ShopCenterScript::Upgrade()
{
    if (indexTraining < 0 || indexTraining >= rows) {
        countTimeTraining = 0;
        return;
    }
    const std::size_t i = static_cast<std::size_t>(indexTraining);
    Staff& staff = staffDatas[i];
    const int type = staff.typeStaff;
    if (type >= 1 && type <= 4) {
        StaffData& record = listStaffsinShop[static_cast<std::size_t>(type - 1)];
        record.currentLevel++;
        if (StaffData* mission = MissionStaffRecord(type)) mission->currentLevel = record.currentLevel;
        TargetTraining& target = MissionData::townDataMission.targetTraning;
        // Counts toward the mission's goal at the moment the target level is reached, not again at
        // levels above it.
        if (VariableSystem::mission != 0 && record.currentLevel == target.targetLevel) target.currentNumber++;
    }
    staff.setData(staff.levelStaff + 1, speed, health, mental, percent, -1);
    staff.statement = staff.statement == "training" ? "sell" : "stand";
    // indexTraining stays set on purpose: the employee panel takes it together with the zero timer
    // as the sign to build the new level's figure, and then clears it.
    countTimeTraining = 0;
    changeStaffs[i] = true;
}

// Dismisses the employee and frees the counter. The customers in the queue are dropped and not
// added to those owed.
void ShopCenterScript::RemoveStaff(int row)
{
    const std::size_t r = static_cast<std::size_t>(row);
    Staff& staff = staffDatas[r];
    if (!staff.exists()) return;
    // A timer left running would let Upgrade raise the free counter, or whoever is hired there
    // next.
    if (indexTraining == row && countTimeTraining > 0) {
        countTimeTraining = 0;
        indexTraining = -1;
    }
    // Read before staff is replaced below.
    const int type = staff.typeStaff;
    if (type >= 1 && type <= 4) listStaffsinShop[static_cast<std::size_t>(type - 1)].isHired = false;
    if (StaffData* record = MissionStaffRecord(type)) record->isHired = false;
    ClearRow(row);
    numberOfStaff--;
    staff = Staff(1);
    changeStaffs[r] = true;
}

bool ShopCenterScript::SelectStaffType(int type)
{
    // Cleared first, so that a type that is not found yields zeros and not the numbers of the type
    // selected before.
    data = engine::XmlNode();
    const engine::XmlNode root = dataElement.Root();
    if (!root) return false;
    for (const engine::XmlNode& element : root.Children())
        if (element.AttributeOr("id", "") == std::to_string(type)) {
            data = element;
            return true;
        }
    engine::Log::Warning("ShopCenterScript: staff type " + std::to_string(type) + " missing from the staff table");
    return false;
}

// Reads an attribute of the selected type for a level; the table has one row per level. Abilities
// are summed from the first row up to the level: rows "10" and "5" give 15 at level 2. "percent"
// and "cost" follow their own rules below. With no type selected or a level under 1 the result is
// 0.
int ShopCenterScript::getValue(const std::string& attribute, int level)
{
    if (!data) return 0;
    const std::vector<engine::XmlNode> levels = data.Children();
    if (levels.empty() || level < 1) return 0;
    auto valueAt = [&](std::size_t position, TableValue& out) {
        const std::string text = levels[position].AttributeOr(attribute, "0");
        if (ParseTableValue(text, out)) return true;
        engine::Log::Warning("ShopCenterScript: staff table value '" + text + "' of " + attribute + " not a number");
        return false;
    };

    TableValue v;
    if (attribute == "percent") {
        // A table without a row beyond the last level keeps the last row's chance.
        const std::size_t position = std::min(static_cast<std::size_t>(level), levels.size() - 1);
        return valueAt(position, v) ? Draw(v) : 0;
    }
    const std::size_t count = std::min(static_cast<std::size_t>(level), levels.size());
    int sum = 0;
    for (std::size_t position = 0; position < count; ++position) {
        // An unreadable value is logged and left out; the other rows still count.
        if (!valueAt(position, v)) continue;
        // A fixed cost counts the first row in full and the level's own row times 1.2, with
        // nothing for the rows between: 100, 200, 250 at level 3 give 100 + 300 = 400. A cost
        // given as a range is drawn and added for each row.
        if (attribute != "cost" || v.isRange)
            sum += Draw(v);
        else if (position == 0)
            sum += v.first;
        else if (level > 1 && position == static_cast<std::size_t>(level - 1))
            sum += static_cast<int>(std::trunc(1.2 * v.first));
    }
    return sum;
}

// Prices the type chosen last, so SelectStaffType has to be called before this and TrainingPrice.
int ShopCenterScript::HirePrice(int level) { return getValue("cost", level); }

// The price of going from this level to the next. The index starts at 0, so level 1 reads the
// second row. A range gives its first number, and 0 comes back when there is no next level.
int ShopCenterScript::TrainingPrice(int level)
{
    if (!data || level < 1 || level >= 4) return 0;
    const std::vector<engine::XmlNode> levels = data.Children();
    if (static_cast<std::size_t>(level) >= levels.size()) return 0;
    TableValue v;
    return ParseTableValue(levels[static_cast<std::size_t>(level)].AttributeOr("cost", "0"), v) ? v.first : 0;
}

// ---- state table ----

namespace {

Json PlaceJson(const Customer& c)
{
    // An empty place is written as null, which WritePlaceData takes back as the order to clear it.
    if (c.isEmpty()) return Json();
    return Json{{"type", c.typeCustomer}, {"product", c.indexProduct}, {"timeWait", c.timeWait}};
}

bool WritePlaceMember(Customer& c, const std::string& member, const Json& v, std::string& e)
{
    if (member == "type") return engine::StateValue::ReadInt(v, 0, Customer::numberOfAppearances - 1, c.typeCustomer, e);
    if (member == "product") return engine::StateValue::ReadInt(v, 0, 15, c.indexProduct, e);
    if (member == "timeWait") return engine::StateValue::ReadFloat(v, -1, 100000, c.timeWait, e);
    e = "no such field: " + member;
    return false;
}

// The floor draws a queue as customers come and go; a written place is drawn at once.
void RedrawPlace(const ShopCenterScript& shop, int row, int column)
{
    CustomerScript* view = CustomerScript::Current();
    if (!view) return;
    const Customer& c = shop.cusDatas[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    // A reference to the slot, so that setting it to null below clears the view's own pointer to
    // the destroyed figure.
    engine::Object*& figure = view->figures[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (!c.isEmpty()) {
        view->CreateCustomer(row, column, c.typeCustomer, c.indexProduct, false);
    } else if (figure) {
        engine::Object::Destroy(figure);
        figure = nullptr;
    }
}

// Writes one member of a place, or the whole place when member is empty. Changes are made on a
// copy that is stored at the end, so a refused value leaves the place as it was.
bool WritePlaceData(ShopCenterScript& shop, int row, int column, const std::string& member, const Json& v, std::string& e)
{
    Customer& c = shop.cusDatas[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (!member.empty()) {
        // A type or a waiting time alone does not make a customer; the product does.
        if (c.isEmpty() && member != "product") {
            e = "the place is empty (write its product first)";
            return false;
        }
        // A product written on an empty place puts a customer there (appearance 0).
        Customer made = c.isEmpty() ? Customer(0) : c;
        made.indexRow = row;
        made.indexcolum = column;
        if (!WritePlaceMember(made, member, v, e)) return false;
        c = made;
        return true;
    }
    if (v.is_null()) {
        c = Customer();
        c.indexRow = row;
        c.indexcolum = column;
        return true;
    }
    if (!v.is_object() || !v.contains("product")) {
        e = "expected null or {type, product, timeWait}";
        return false;
    }
    // Without a type the customer is made with -1, as the schedule does it; with one, the 0 is
    // overwritten in the loop.
    Customer made(v.contains("type") ? 0 : -1);
    made.indexRow = row;
    made.indexcolum = column;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (!WritePlaceMember(made, it.key(), it.value(), e)) return false;
    c = made;
    return true;
}

bool WritePlace(ShopCenterScript& shop, int row, int column, const std::string& member, const Json& v, std::string& e)
{
    if (!WritePlaceData(shop, row, column, member, v, e)) return false;
    // Reached just after a successful write, so a refused one leaves the figures alone.
    RedrawPlace(shop, row, column);
    return true;
}

Json StaffJson(const Staff& s)
{
    return Json{{"type", s.typeStaff},
                {"level", s.levelStaff},
                {"statement", s.statement},
                {"timeService", s.timeService},
                {"curtimeService", s.curtimeService},
                {"percentSick", s.percentSick},
                {"speed", s.speed},
                {"health", s.health},
                {"mental", s.mental},
                {"countTimeHealing", s.countTimeHealing},
                {"countToCheck", s.countToCheck}};
}

bool WriteStaff(Staff& s, const std::string& member, const Json& v, std::string& e)
{
    if (member == "statement") {
        // Limited to the states the rest of the code compares with; those of a recovery must keep
        // "fix_" in front, because the panel cuts off four characters.
        static const char* const states[] = {"stand", "sell", "training",  "training_stand", "sleep",
                                             "sick",  "lazy", "fix_sleep", "fix_sick",       "fix_lazy"};
        if (v.is_string())
            for (const char* state : states)
                if (v.get<std::string>() == state) {
                    s.statement = state;
                    return true;
                }
        e = "expected an employee state";
        return false;
    }
    // Changes the number alone; the abilities that depend on the level are written separately.
    if (member == "level") return engine::StateValue::ReadInt(v, 1, 4, s.levelStaff, e);
    if (member == "timeService") return engine::StateValue::ReadFloat(v, 0, 1000, s.timeService, e);
    if (member == "curtimeService") return engine::StateValue::ReadFloat(v, 0, 1000, s.curtimeService, e);
    if (member == "percentSick") return engine::StateValue::ReadInt(v, 0, 100, s.percentSick, e);
    if (member == "speed") return engine::StateValue::ReadInt(v, 0, SHRT_MAX, s.speed, e);
    if (member == "health") return engine::StateValue::ReadInt(v, 0, SHRT_MAX, s.health, e);
    if (member == "mental") return engine::StateValue::ReadInt(v, 0, SHRT_MAX, s.mental, e);
    if (member == "countTimeHealing") return engine::StateValue::ReadFloat(v, -1, 1000, s.countTimeHealing, e);
    if (member == "countToCheck") return engine::StateValue::ReadInt(v, 0, 3, s.countToCheck, e);
    e = member.empty() || member == "type" ? "write the employee's members one by one (type is read only)"
                                           : "no such field: " + member;
    return false;
}

}  // namespace

// Publishes the store's values under "store" for reading and writing. The static ones are reset
// with each mission; the rest go through Current(), so they reach whichever controller is
// registered.
void ShopCenterScript::DeclareState()
{
    using S = ShopCenterScript;
    engine::StateTable t("store");
    t.Computed("present", [] { return Json(S::Current() != nullptr); });
    // Owed customers and the spawn flag belong to one mission: never carried into the next.
    t.Int("bonusCustomer", S::bonusCustomer, 0, 10000).ResetOn(Lifecycle::Mission | Lifecycle::MapBuilt, 0);
    t.Int("maxCustomer", S::maxCustomer, 0, 10000).ResetOn(Lifecycle::Mission | Lifecycle::MapBuilt, 0);
    t.Bool("isAddCustomer", S::isAddCustomer).ResetOn(Lifecycle::Mission | Lifecycle::MapBuilt, false);
    t.Bool("isNeedWarning", S::isNeedWarning).ResetOn(Lifecycle::Mission | Lifecycle::MapBuilt, false);

    auto shop = t.Instances<S>(&S::Current, "no store controller");
    shop.Float("countTime", &S::countTime, 0, 1e6f);
    shop.Float("valpercent", &S::valpercent, -1e6f, 1e6f);
    shop.Float("maxTimeOfMission", &S::maxTimeOfMission, 0, 1e5f);
    shop.Float("countTimeBonusCus", &S::countTimeBonusCus, 0, 1e6f);
    shop.Float("countTimeTraining", &S::countTimeTraining, 0, 1e6f);
    shop.Int("indexTraining", &S::indexTraining, -1, 2);
    shop.Field<int>("numberOfStaff", &S::numberOfStaff, {}, false);
    shop.Bool("isCanSick", &S::isCanSick);
    shop.Bool("isUsingItemWeather", &S::isUsingItemWeather);

    shop.Custom(
        "queues",
        [](S& s) {
            Json rows = Json::array();
            for (const auto& row : s.cusDatas) {
                Json places = Json::array();
                for (const Customer& c : row) places.push_back(PlaceJson(c));
                rows.push_back(places);
            }
            return rows;
        },
        [](S& s, const std::string& subPath, const Json& v, std::string& e) {
            int row = 0, column = 0;
            std::string rest, member;
            // The path gives the row, then the column, and what is left is the member; with
            // nothing left the whole place is written.
            if (!engine::StateValue::SplitIndex(subPath, S::rows, row, rest, e)) return false;
            if (!engine::StateValue::SplitIndex(rest, S::columns, column, member, e)) return false;
            return WritePlace(s, row, column, member, v, e);
        });

    shop.Custom(
        "staff",
        [](S& s) {
            Json out = Json::array();
            for (const Staff& staff : s.staffDatas) out.push_back(StaffJson(staff));
            return out;
        },
        [](S& s, const std::string& subPath, const Json& v, std::string& e) {
            int index = 0;
            std::string member;
            if (!engine::StateValue::SplitIndex(subPath, S::rows, index, member, e)) return false;
            Staff& staff = s.staffDatas[static_cast<std::size_t>(index)];
            // Writing cannot hire anyone: a free counter has no type, and the type cannot be
            // written.
            if (!staff.exists()) {
                e = "no employee at counter " + std::to_string(index);
                return false;
            }
            if (!WriteStaff(staff, member, v, e)) return false;
            // Makes the employee panel redraw the counter, just as after a change in the game.
            s.changeStaffs[static_cast<std::size_t>(index)] = true;
            return true;
        });
}
