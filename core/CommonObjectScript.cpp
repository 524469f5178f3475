/*
 * Runs the object that stays alive across the area scenes and holds a mission's money, rating, day
 * clock, weather and common buttons. Awake settles which copy survives and whether the mission is
 * guided, Start loads the mission's values and draws them, and Update then redraws changed
 * amounts, advances the clock and handles the back button. Money, remaining days and guide
 * progress are static, so they can change without an instance; flags such as isChangedDollar tell
 * the next Update to redraw. Popups stop the clock through isOpennew.
 */
#include "core/CommonObjectScript.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "core/AchievementCounters.h"
#include "core/CustomerBonus.h"
#include "core/DString.h"
#include "core/DialogResult.h"
#include "core/DialogTask.h"
#include "core/FactoryPopups.h"
#include "core/FarmWarning.h"
#include "core/Lifecycle.h"
#include "core/LoadingScene.h"
#include "core/LotterySpins.h"
#include "core/MissionData.h"
#include "core/MissionPowerUp.h"
#include "core/PanelChangeDolarController.h"
#include "core/PanelNewItemScript.h"
#include "core/ResearchReturn.h"
#include "core/StoragePanel.h"
#include "core/VariableSystem.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/StateTable.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "presentation/AudioControl.h"

const std::array<std::string, 7> CommonObjectScript::nameOfDaysEnglish = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                                          "Friday", "Saturday", "Sunday"};

// Rows run from Monday to Sunday like the English table; each row holds the Vietnamese name, then
// the Chinese one.
const std::array<std::array<std::string, 2>, 7> CommonObjectScript::nameOfDays = {{
    {"Thứ 2", "星期一"},
    {"Thứ 3", "星期二"},
    {"Thứ 4", "星期三"},
    {"Thứ 5", "星期四"},
    {"Thứ 6", "星期五"},
    {"Thứ 7", "星期六"},
    {"CN", "星期天"},
}};

namespace {
const engine::Color kRed = engine::Color::Rgb255(255, 0, 0);
const engine::Color kYellow = engine::Color::Rgb255(255, 255, 0);
const std::string kNewItemsPopup = "NewItemsPopup";
const std::string kPanelStorage = "PanelStorage";
const std::string kWeatherFolder = "Common/Hud/";

bool IsVietnamese() { return VariableSystem::language == "Vietnamese"; }

// Sun, rain and snow, as opposed to clouds and the forecasts; their icon is drawn larger.
bool IsRealWeather(const std::string& w) { return w == "nang" || w == "mua" || w == "tuyet"; }

// The cast drops the fraction, so 10.0 shows as "10" rather than with decimals.
std::string DaysText(float days) { return std::to_string(static_cast<int>(days)); }

// Walks depth first in child order and leaves out the root's own components. With activeOnly an
// inactive child is skipped with its whole subtree. Callers index into the result, so the order of
// the children in the layout matters.
template <class T> void CollectInChildren(engine::Transform& t, std::vector<T*>& out, bool activeOnly)
{
    for (engine::Transform* child : t.children()) {
        engine::Object& o = child->gameObject();
        if (activeOnly && !o.activeSelf()) continue;
        for (T* c : o.GetComponents<T>()) out.push_back(c);
        CollectInChildren(*child, out, activeOnly);
    }
}

template <class T> T* ChildComponent(engine::Transform& root, const std::string& path)
{
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

// Does nothing for a null object or one without an Animator, so callers need not check optional
// panels and buttons.
void PlayState(engine::Object* o, const std::string& state)
{
    if (!o) return;
    if (auto* a = o->GetComponent<engine::Animator>()) a->PlayIfHas(state);
}
} // namespace

// Skips copies that Awake has marked as discarded, since such a copy can still carry the tag. Null
// means that no running common object exists.
CommonObjectScript* CommonObjectScript::Current()
{
    for (engine::Object* o : engine::Object::FindObjectsWithTag(tag))
        if (auto* c = o->GetComponent<CommonObjectScript>(); c && !c->discarded_) return c;
    return nullptr;
}

// ---- creation ----

void CommonObjectScript::Awake()
{
    AddHandler("City_Click", [this] { City_Click(); });
    AddHandler("Shop_Click", [this] { Shop_Click(); });
    AddHandler("Factory_Click", [this] { Factory_Click(); });
    AddHandler("Farm_Click", [this] { Farm_Click(); });
    AddHandler("Pause_Click", [this] { Pause_Click(); });
    AddHandler("Diamond_Click", [this] { Diamond_Click(); });
    AddHandler("Task_Click", [this] { Task_Click(); });
    AddHandler("Storage_Click", [this] { Storage_Click(); });
    AddHandler("Result_Click", [this] { Result_Click(); });
    gameObject().SetTag(tag);
    std::vector<engine::Object*> copies = engine::Object::FindObjectsWithTag(tag);
    if (copies.size() > 1) {
        // The copy that came with a newly loaded scene goes; the running one stays.
        for (std::size_t i = 1; i < copies.size(); ++i) {
            // The mark makes Current, Start, Update and OnApplicationPause pass over the copy from
            // this moment on, without waiting for its destruction.
            if (auto* c = copies[i]->GetComponent<CommonObjectScript>()) c->discarded_ = true;
            engine::Object::Destroy(copies[i]);
        }
        if (copies.front() != &gameObject()) {
            engine::Object::DontDestroyOnLoad(&gameObject());
            return;
        }
    }

    // The order found here is the order setActiveButton relies on. Buttons that are inactive at
    // this moment do not enter the list and cannot be switched by it later.
    buttonsCommon.clear();
    CollectInChildren(transform(), buttonsCommon, true);

    std::vector<bool>& guided = VariableSystem::guidedLevels;
    const int mission = VariableSystem::mission;
    if (mission < 1) {
        // Not a real mission (development runs): no tutorial to follow.
        isGuide = false;
    } else if (static_cast<int>(guided.size()) < mission) {
        // guidedLevels holds one flag per mission at index mission − 1. With three flags stored
        // and mission 5 starting, the list grows to five and the new flags are false, so the
        // tutorial runs.
        guided.resize(static_cast<std::size_t>(mission), false);
        isGuide = true;
    } else {
        isGuide = !guided[static_cast<std::size_t>(mission - 1)];
    }

    // Scene 1 is the farm, 2 the factory, 3 the store, and any other value the town. Starting away
    // from the farm counts as having left it, which makes Update reset the position and check the
    // farm warning.
    const int startScene = MissionData::targetCommon.startScene;
    isLeavedFarm = startScene != 1;
    weatherDay = mission == 9 ? "nang" : "may";
    audioControl = AudioControl::Instance();
    if (startScene != 1) {
        isLeavedFarm = true;
        ResearchReturn::SetNameScreenPre(startScene == 2 ? "Factory" : startScene == 3 ? "Store" : "Town");
    }
    engine::Object::DontDestroyOnLoad(&gameObject());
}

// Looks the parts up by their path in the layout. A part that is not found stays null, and the
// code that uses it checks for that.
void CommonObjectScript::FindHud()
{
    engine::Transform& root = transform();
    if (engine::Object* o = engine::Object::Find("DialogTask")) dialogTask = o->GetComponent<DialogTask>();
    btnStorage = ChildComponent<engine::Image>(root, "Btn_Storage");
    starIcon = ChildComponent<engine::Image>(root, "FrameObject/Fr_star/icon_star");
    starBar = ChildComponent<engine::Image>(root, "FrameObject/Fr_star/thanh_star");
    coinIcon = ChildComponent<engine::Image>(root, "FrameObject/Fr_dollar/icon_dollar");
    clockBar = ChildComponent<engine::Image>(root, "FrameObject/Fr_days/thanh_clock");
    iconWeather = ChildComponent<engine::Image>(root, "FrameObject/Fr_weather/icon_weather");
    // Later calls address these labels by position: 0 is the name of the day, 1 the days left, 2
    // the money and 3 the diamonds. Inactive labels are collected too, so hiding one does not
    // shift the others.
    labelsInCommon.clear();
    if (engine::Transform* frames = root.Find("FrameObject")) CollectInChildren(*frames, labelsInCommon, false);
    // The order must match the values of Button, because the warnings and ResultButtonVisible use
    // them as indexes into arrayButton.
    static const char* const areaButtons[6] = {"Btn_Farm", "Btn_Factory", "Btn_Shop", "Btn_City", "Btn_Storage",
                                               "Btn_Result"};
    for (int i = 0; i < 6; ++i) {
        engine::Transform* t = root.Find(areaButtons[i]);
        arrayButton[static_cast<std::size_t>(i)] = t ? &t->gameObject() : nullptr;
    }
    if (engine::Transform* t = root.Find("PanelPause")) panelPause = &t->gameObject();
    if (engine::Transform* t = root.Find("PanelChangeDolar")) panelChangeDolar = &t->gameObject();
}

void CommonObjectScript::Start()
{
    // A discarded copy must not get further: dollar and maxTimeOfMission are static, and setting
    // them here would overwrite the running mission's values.
    if (discarded_) return;
    // Has to come before the first SetLabel and SetWeatherIcon, which do nothing while the labels
    // and the icon are unknown.
    FindHud();
    // Mission 9 opens on a sunny day, which is drawn enlarged like any day of real weather.
    isBigWeather_ = IsRealWeather(weatherDay);
    SetWeatherIcon();
    spriteProducts = engine::Resources::ListFolder("Factory/Button/Images/Product", {".png", ".svg"});
    spriteMaterials = engine::Resources::ListFolder("Factory/Button/Images/Material", {".png", ".svg"});

    const TargetCommon& target = MissionData::targetCommon;
    // The guided run of mission 7 opens on Sunday; every other start is a Monday.
    idDay = (isGuide && VariableSystem::mission == 7) ? 7 : 1;
    maxTimeOfMission = static_cast<float>(target.maxTime);
    // The longer time must be in place before the days-left label is drawn below.
    if (MissionPowerUp::MoreTime) maxTimeOfMission = MoreTimeDays(maxTimeOfMission);
    targetStar = target.targetCustomerRate;

    SetLabel(0, getNameDay(idDay));
    SetLabel(1, DaysLeftText("剩下!"));
    currentStar = 0;
    if (starBar) starBar->fillAmount = 0;
    dollar = target.startMoney;
    // The popup sets isOpennew, so the clock waits until that flag is cleared.
    if (!MissionData::itemsInNew.empty()) CallNewItem();
    RedrawMoney();
    RedrawDiamond();
    // Runs after dollar and targetStar are set, since the bonuses are shares of those two values.
    CheckItemPowerUp();

    const std::string music = engine::Random::Range(0, 1250) % 2 == 0 ? "Nhac nen 1" : "Nhac nen 2";
    if (audioControl) audioControl->PlayMusicInstance(music, true, true, 0.23f);
    // Set after the power-ups, so FillRateMeter gives nothing in a mission without a rating target.
    if (targetStar == 0) targetStar = 4 * getMaxCustomer(static_cast<int>(maxTimeOfMission));
    isPlayHetGio = false;
}

// Half as many days again, with odd counts rounded up to a whole day: 10 becomes 15, and 7 becomes
// 10.5 + 0.5 = 11.
float CommonObjectScript::MoreTimeDays(float days)
{
    const int whole = static_cast<int>(days);
    return whole % 2 == 0 ? days * 1.5f : days * 1.5f + 0.5f;
}

// Only the Chinese text uses the tail, which lets Start and Nextday end the sentence differently.
// One day left has its own wording in English.
std::string CommonObjectScript::DaysLeftText(const std::string& chineseTail) const
{
    if (IsVietnamese()) return "Còn lại " + DaysText(maxTimeOfMission) + " ngày!";
    if (VariableSystem::language == "Chinese") {
        const std::string head = maxTimeOfMission == 1 ? "1 天 " : DaysText(maxTimeOfMission) + " 天 ";
        return head + chineseTail;
    }
    return maxTimeOfMission == 1 ? "1 day left!" : DaysText(maxTimeOfMission) + " days left!";
}

// Amounts are cut to whole numbers: 1001 of money adds 500, and a rating target of 33 adds 13
// stars. The money and the stars go through AddDollar and AddStar, so the display, the mission's
// progress and the star counter follow.
void CommonObjectScript::CheckItemPowerUp()
{
    if (MissionPowerUp::MoreMoney) AddDollar(dollar / 2);
    if (MissionPowerUp::CustomerIncrease) CustomerBonus::SetBonusCustomer(MissionData::targetCommon.maxCustomer / 2);
    if (MissionPowerUp::FillRateMeter) AddStar(static_cast<int>(targetStar * 0.4));
    // The diamonds below are given only in guided runs of the listed missions.
    if (!isGuide) return;
    switch (VariableSystem::mission) {
    case 1: AddDiamond(2); break;
    case 3: AddDiamond(1); break;
    case 8: AddDiamond(2); break;
    case 11: AddDiamond(3); break;
    case 15: AddDiamond(1); break;
    default: break;
    }
}

// ---- per frame ----

void CommonObjectScript::Update()
{
    if (discarded_) return;
    // Money changed through AddDollarStatic or the state table only raises this flag; the label
    // catches up here.
    if (isChangedDollar) {
        RedrawMoney();
        isChangedDollar = false;
    }
    if (VariableSystem::isNeedUpdateValueDiamond) {
        RedrawDiamond();
        VariableSystem::isNeedUpdateValueDiamond = false;
    }
    // AreaClick raises isLeavedFarm before the new scene is there, so this waits until the active
    // scene is no longer the farm. Clearing the flag makes it happen once per departure.
    if (isLeavedFarm && engine::SceneManager::ActiveSceneName() != "Farm") {
        transform().localPosition = {0, 0, 0};
        isLeavedFarm = false;
        if (FarmWarning::IsNeedWarning()) WarningVisible(Button::Farm);
    }
    // The day stands still during a new-item or change-money popup and during a tutorial. At zero
    // days it stops for good, which keeps Nextday from counting below zero and showing the result
    // again.
    if (!isOpennew && !isGuide && maxTimeOfMission > 0) RunClock();
    RunPulses();
    BackButton();
}

// One turn of the day: the bar empties from 1 to 0 over secondsPerDay, then the date, the weather
// and the timer move on together.
void CommonObjectScript::RunClock()
{
    countTimeOneDay += engine::Time::deltaTime();
    if (clockBar) clockBar->fillAmount = std::clamp(1 - countTimeOneDay / secondsPerDay, 0.f, 1.f);
    if (countTimeOneDay >= secondsPerDay) {
        Nextday();
        weatherDay = getNextDay();
        // The time beyond the full day is dropped, so each day starts at exactly zero.
        countTimeOneDay = 0;
        // The size depends on the new weather and must be known before SetWeatherIcon places the
        // icon.
        isBigWeather_ = IsRealWeather(weatherDay);
        SetWeatherIcon();
    }
    PlaceWeatherIcon();
    // On the last day the warning sound starts 14 seconds in. isPlayHetGio keeps it from starting
    // again on each following frame.
    if (maxTimeOfMission == 1 && countTimeOneDay >= 14 && !isPlayHetGio) {
        if (audioControl) audioControl->PlaySound("Het gio");
        isPlayHetGio = true;
    }
}

// The path has three legs of equal time that join without a jump: from (-75, -50) to (0, -50), on
// to (50, 0), then up to (50, 75). Times outside the day are held at its ends.
engine::Vec3 CommonObjectScript::WeatherIconPosition(float t)
{
    const float leg = secondsPerDay / 3;
    t = std::clamp(t, 0.f, secondsPerDay);
    if (t <= leg) return {-75 + 75 * (t / leg), -50, 0};
    if (t <= 2 * leg) {
        const float f = (t - leg) / leg;
        return {50 * f, -50 + 50 * f, 0};
    }
    return {50, 75 * ((t - 2 * leg) / leg), 0};
}

void CommonObjectScript::PlaceWeatherIcon()
{
    if (!iconWeather) return;
    engine::Transform& t = iconWeather->transform();
    t.localPosition = WeatherIconPosition(countTimeOneDay);
    const float s = isBigWeather_ ? 1.5f : 1.f;
    t.localScale = {s, s, 1};
}

void CommonObjectScript::SetWeatherIcon()
{
    if (!iconWeather) return;
    iconWeather->SetSprite(kWeatherFolder + weatherDay);
    PlaceWeatherIcon();
}

// The pulses count frames, not seconds. The storage button starts at 168 wide and loses 2 per
// frame, so it is back at 118 after the 25 frames that Storage_Active sets; the star and the coin
// go from 82 to 62 in 20 frames.
void CommonObjectScript::RunPulses()
{
    auto shrink = [](float& time, engine::Image* image, float rest, float step) {
        if (time <= 0) return;
        time -= 1;
        if (image && image->size.x > rest) {
            image->size.x -= step;
            image->size.y -= step;
        }
    };
    shrink(storageActiveTime, btnStorage, 118, 2);
    shrink(starActiveTime, starIcon, 62, 1);
    shrink(coinActiveTime, coinIcon, 62, 1);
}

// Sets the enlarged size outright instead of adding to it, so a second call during a pulse
// restarts it and the button does not keep growing.
void CommonObjectScript::Storage_Active()
{
    storageActiveTime = 25;
    if (btnStorage) btnStorage->size = {168, 170};
}

void CommonObjectScript::Star_Active()
{
    starActiveTime = 20;
    if (starIcon) starIcon->size = {82, 82};
}

void CommonObjectScript::Coin_Active()
{
    coinActiveTime = 20;
    if (coinIcon) coinIcon->size = {82, 82};
}

// ---- day ----

void CommonObjectScript::Nextday()
{
    maxTimeOfMission -= 1;
    if (maxTimeOfMission == 0) {
        SetLabel(1, DString::ForLanguage("Time's up!", "Hết giờ", "时间到"));
        setActiveButton(false, false, false, false, false, false, false, false);
        DialogResult::ShowResult();
    } else {
        SetLabel(1, DaysLeftText("日期!"));
        // The label turns red once six or fewer days are left.
        if (maxTimeOfMission < 7 && maxTimeOfMission > 0) SetLabelColor(1, kRed);
    }
    idDay += 1;
    // Reaching Sunday renews the lottery spins and colours the name red. The day after it would be
    // 8, which wraps to Monday and turns yellow again.
    if (idDay == 7) {
        LotterySpins::ResetCountSpin();
        SetLabelColor(0, kRed);
    }
    if (idDay == 8) {
        idDay = 1;
        SetLabelColor(0, kYellow);
    }
    SetLabel(0, getNameDay(idDay));
    AchievementCounters::AddDataAchievement(21, 1);
}

// Ids outside 1 to 7 are held at the nearest end, so 0 gives Monday and 9 gives Sunday.
std::string CommonObjectScript::getNameDay(int id) const
{
    const int row = std::clamp(id, 1, 7) - 1;
    const auto& names = nameOfDays[static_cast<std::size_t>(row)];
    return DString::ForLanguage(nameOfDaysEnglish[static_cast<std::size_t>(row)], names[0], names[1]);
}

// The prefix "sap " marks a forecast and is four characters long, so "sap mua" today becomes "mua"
// tomorrow. After any other weather the draw gives clouds or one of the three forecasts.
std::string CommonObjectScript::getNextDay() const
{
    // A forecast always comes true the next day; real weather only ever follows one.
    if (weatherDay.rfind("sap ", 0) == 0) return weatherDay.substr(4);
    switch (engine::Random::Range(0, 1250) % 4) {
    case 0: return "may";
    case 1: return "sap nang";
    case 2: return "sap mua";
    default: return "sap tuyet";
    }
}

int CommonObjectScript::getMaxCustomer(int) const { return MissionData::targetCommon.maxCustomer; }

// ---- money and stars ----

namespace {
// Money saturates at the ends of int instead of wrapping round.
int SaturatedAdd(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
} // namespace

// Pays or, with a negative amount, charges, and redraws at once. currentNumber is kept equal to
// dollar so that the mission's record of the money does not fall behind.
void CommonObjectScript::AddDollar(int dola)
{
    dollar = SaturatedAdd(dollar, dola);
    MissionData::targetCommon.currentNumber = dollar;
    RedrawMoney();
}

// Works without an instance: it cannot reach the label, so it leaves the redraw to the next Update
// through isChangedDollar.
void CommonObjectScript::AddDollarStatic(int dola)
{
    dollar = SaturatedAdd(dollar, dola);
    MissionData::targetCommon.currentNumber = dollar;
    isChangedDollar = true;
}

// For callers whose pointer may be null: the money is booked either way, only the moment of the
// redraw differs.
void CommonObjectScript::AddDollarThrough(CommonObjectScript* common, int dola)
{
    if (common)
        common->AddDollar(dola);
    else
        AddDollarStatic(dola);
}

void CommonObjectScript::AddDiamond(int diamon) { VariableSystem::AddDiamond(diamon); }

// Raises the rating and derives rewardCustomerRate from it: 0 below 80 % of the target, 1 from
// there on, 2 at the target. With a target of 50, 39 stars give 0, 40 give 1 (200 >= 200) and 50
// give 2.
void CommonObjectScript::AddStar(int star)
{
    const int old = currentStar;
    currentStar += star;
    // Once the old value has reached the target, this call leaves the rate as it is, so a loss
    // right after success does not lower it at once.
    if (old < targetStar) {
        if (currentStar < targetStar) {
            // Compared in integers so that exactly 80 % counts.
            const bool near = std::int64_t{currentStar} * 5 >= std::int64_t{targetStar} * 4;
            rewardCustomerRate = near ? 1 : 0;
        } else {
            rewardCustomerRate = 2;
        }
    }
    // A target of zero shows an empty bar and avoids the division.
    if (starBar) {
        starBar->fillAmount = targetStar > 0
                                  ? std::clamp(static_cast<float>(currentStar) / static_cast<float>(targetStar), 0.f, 1.f)
                                  : 0.f;
    }
    MissionData::targetCommon.currentLevel += star;
    AchievementCounters::AddDataAchievement(20, star);
}

// Opens the panel that trades diamonds for money when a payment falls short. Open factory popups
// are collapsed first, and the missing sum is handed over before the panel is shown.
void CommonObjectScript::ChangeDolar(int coinNedd)
{
    FactoryPopups::CollapseOpenPopups();
    if (!panelChangeDolar) {
        // Without the panel nothing would ever clear isOpennew and the clock would stay stopped.
        engine::Log::Error("CommonObject: no change-money panel");
        return;
    }
    isOpennew = true;
    if (auto* panel = panelChangeDolar->GetComponent<PanelChangeDolarController>()) panel->coinNeed = coinNedd;
    ShowPanel(panelChangeDolar);
}

// Stops the clock before the popup is made. The popup receives this object along with the items.
void CommonObjectScript::CallNewItem()
{
    isOpennew = true;
    engine::Object* popup = engine::Templates::Instantiate(newItemPrefabs, &gameObject());
    if (!popup) {
        // Without the popup nothing would ever clear the flag and the clock would stay stopped.
        isOpennew = false;
        return;
    }
    // ConfirmNewItems finds the popup by this name, so both must use the same constant.
    popup->SetName(kNewItemsPopup);
    if (auto* script = popup->GetComponent<PanelNewItemScript>()) script->setDataShow(MissionData::itemsInNew, this);
}

// Ends the tutorial, which lets the clock and the back button work again, and stores the flag so
// that Awake does not start it next time. The list is grown first because the mission's slot may
// not exist yet.
void CommonObjectScript::CompleteGuide()
{
    isGuide = false;
    indexGuide = -1;
    const int mission = VariableSystem::mission;
    if (mission >= 1) {
        std::vector<bool>& guided = VariableSystem::guidedLevels;
        if (static_cast<int>(guided.size()) < mission) guided.resize(static_cast<std::size_t>(mission), false);
        guided[static_cast<std::size_t>(mission - 1)] = true;
    }
    VariableSystem::SaveGuide();
}

// ---- heads-up display ----

void CommonObjectScript::SetLabel(int index, const std::string& text)
{
    if (index < static_cast<int>(labelsInCommon.size()) && labelsInCommon[static_cast<std::size_t>(index)])
        labelsInCommon[static_cast<std::size_t>(index)]->SetText(text);
}

void CommonObjectScript::SetLabelColor(int index, const engine::Color& color)
{
    if (index < static_cast<int>(labelsInCommon.size()) && labelsInCommon[static_cast<std::size_t>(index)])
        labelsInCommon[static_cast<std::size_t>(index)]->SetColor(color);
}

void CommonObjectScript::RedrawMoney() { SetLabel(2, DString::ConvertToMoneyString(std::to_string(dollar))); }

void CommonObjectScript::RedrawDiamond()
{
    SetLabel(3, DString::ConvertToMoneyString(std::to_string(VariableSystem::diamond)));
}

void CommonObjectScript::setActiveButton(bool farm, bool factory, bool shop, bool city, bool storage, bool task,
                                         bool pause, bool diamond)
{
    // The order here is that of buttonsCommon, not of the parameters: the farm is the first
    // argument but the fourth button. A change in the layout's button order has to be repeated in
    // this list.
    const bool wanted[8] = {city, shop, factory, farm, pause, diamond, task, storage};
    for (std::size_t i = 0; i < buttonsCommon.size() && i < 8; ++i)
        if (buttonsCommon[i]) buttonsCommon[i]->SetInteractable(wanted[i]);
}

// Plays the alert sound and sets the button's animation to "Active"; WarningInvisible returns it
// to "Nomal". The state names must match those in the animator, as PlayIfHas passes over unknown
// ones.
void CommonObjectScript::WarningVisible(Button b)
{
    if (audioControl) audioControl->PlaySound("Canh bao button");
    PlayState(arrayButton[static_cast<std::size_t>(b)], "Active");
}

void CommonObjectScript::WarningInvisible(Button b) { PlayState(arrayButton[static_cast<std::size_t>(b)], "Nomal"); }

void CommonObjectScript::ResultButtonVisible()
{
    if (engine::Object* result = arrayButton[static_cast<std::size_t>(Button::Result)]) result->SetActive(true);
}

void CommonObjectScript::ShowPanel(engine::Object* panel)
{
    if (!panel) return;
    // The panel is switched on before its "Visible" state is started.
    panel->SetActive(true);
    PlayState(panel, "Visible");
}

// ---- buttons ----

void CommonObjectScript::AreaClick(const std::string& scene, bool farm, bool shop)
{
    if (engine::SceneManager::ActiveSceneName() == scene) return;
    AdvertisingSystem::Control(AD::Native, "102");
    if (audioControl) audioControl->PlaySound("Click 1");
    if (!farm) isLeavedFarm = true;
    // In mission 1 going to the shop is itself a tutorial step, so it moves indexGuide on.
    if (shop && VariableSystem::mission == 1) indexGuide += 1;
    LoadingScene::ShowLoadingScene(scene, true);
    // Records the chosen area as the screen that ResearchReturn should know as the previous one.
    ResearchReturn::SetNameScreenPre(scene);
}

void CommonObjectScript::Farm_Click() { AreaClick("Farm", true, false); }
void CommonObjectScript::Factory_Click() { AreaClick("Factory", false, false); }
// The shop button opens the scene "Store" and the city button the scene "Town"; the names differ
// from those of the buttons.
void CommonObjectScript::Shop_Click() { AreaClick("Store", false, true); }
void CommonObjectScript::City_Click() { AreaClick("Town", false, false); }

// The farm's objects are reached by name and message, so core needs no farm header. Outside the
// farm scene nothing is sent.
void CommonObjectScript::ClosePlotPopupInFarm()
{
    if (engine::SceneManager::ActiveSceneName() != "Farm") return;
    if (engine::Object* plots = engine::Object::Find("PanelPlant")) plots->SendMessage("CloseKhungItem");
}

// Opening the task list or the storage can be what the farm's tutorial waits for, so both buttons
// report here.
void CommonObjectScript::AdvanceFarmGuideText()
{
    if (!isGuide || engine::SceneManager::ActiveSceneName() != "Farm") return;
    if (engine::Object* guide = engine::Object::Find("GuideFarmController")) guide->SendMessage("NextGuideText");
}

void CommonObjectScript::Task_Click()
{
    ClosePlotPopupInFarm();
    AdvertisingSystem::Control(AD::Native, "101");
    if (audioControl) audioControl->PlaySound("Click 1");
    // The dialog may not have existed when FindHud ran, so it is looked up again as long as the
    // pointer is null.
    if (!dialogTask)
        if (engine::Object* o = engine::Object::Find("DialogTask")) dialogTask = o->GetComponent<DialogTask>();
    if (dialogTask) dialogTask->Show();
    AdvanceFarmGuideText();
}

void CommonObjectScript::Storage_Click()
{
    AdvertisingSystem::Control(AD::Native, "101");
    if (audioControl) audioControl->PlaySound("Click 1");
    if (engine::Transform* t = transform().Find(kPanelStorage)) ShowPanel(&t->gameObject());
    isOpenStorage = true;
    AdvanceFarmGuideText();
}

void CommonObjectScript::Pause_Click()
{
    ClosePlotPopupInFarm();
    AdvertisingSystem::Control(AD::Native, "101");
    if (audioControl) audioControl->PlaySound("Click 1");
    AdvertisingSystem::Control(AD::Interstitial);
    ShowPanel(panelPause);
}

void CommonObjectScript::Result_Click()
{
    ClosePlotPopupInFarm();
    AdvertisingSystem::Control(AD::Native, "101");
    if (audioControl) audioControl->PlaySound("Click 1");
    // During a tutorial the button answers only at step 11 of mission 11; the last line of the
    // method then moves the guide on to step 12.
    if (isGuide) {
        if (VariableSystem::mission != 11 || indexGuide != 11) return;
    }
    // A nonzero typeReasearch leads to the research scene, and isViewPoppup then keeps the back
    // button from opening the pause panel. Otherwise the result panel is shown, if there is one.
    if (typeReasearch != 0) {
        LoadingScene::ShowLoadingScene("VilageResearch", true);
        isViewPoppup = true;
    } else if (maketResearchResult) {
        engine::Object* uiRoot = engine::Object::Find("UI Root");
        maketResearchResult->transform.SetParent(uiRoot ? &uiRoot->transform : nullptr);
        // Position and scale are set anew after the change of parent, so the panel sits centred at
        // its normal size under the UI root.
        maketResearchResult->transform.localPosition = {0, 0, 0};
        maketResearchResult->transform.localScale = {1, 1, 1};
        ShowPanel(maketResearchResult);
    }
    if (isGuide) indexGuide = 12;
}

void CommonObjectScript::Diamond_Click()
{
    // The diamond frame's plus button: money is bought with diamonds through the
    // change-money panel when a payment falls short, so here it only answers the touch.
    AdvertisingSystem::Control(AD::Native, "101");
    if (audioControl) audioControl->PlaySound("Click 1");
}

// A StoragePanel is closed through its own handler. Without one the panel is just hidden and
// isOpenStorage is cleared here, otherwise the back button would keep aiming at the storage.
void CommonObjectScript::CloseStorage()
{
    engine::Transform* t = transform().Find(kPanelStorage);
    auto* storage = t ? t->gameObject().GetComponent<StoragePanel>() : nullptr;
    if (storage) {
        storage->Close_Click();
    } else {
        if (t) t->gameObject().SetActive(false);
        isOpenStorage = false;
    }
}

// Tells whether there was a popup to confirm, which BackButton uses to decide whether the press is
// already spent. A popup that is already destroyed counts as none.
bool CommonObjectScript::ConfirmNewItems()
{
    engine::Transform* t = transform().Find(kNewItemsPopup);
    if (!t || t->gameObject().isDestroyed()) return false;
    if (auto* popup = t->gameObject().GetComponent<PanelNewItemScript>())
        popup->OK_Click();
    else
        t->gameObject().SendMessage("OK_Click");
    return true;
}

// One press does one thing, in this order: close the storage, confirm the new items, open the
// pause panel. The panel is held back during another view, research, a lottery spin or after the
// end of the game.
void CommonObjectScript::BackButton()
{
    if (engine::Input::BackPressed() && !isGuide) {
        if (isOpenStorage) {
            CloseStorage();
        } else if (!ConfirmNewItems()) {
            const bool blocked = isViewPoppup || engine::SceneManager::ActiveSceneName() == "VilageResearch" ||
                                 LotterySpins::IsSpinning() || isEndGame;
            if (!blocked) ShowPanel(panelPause);
        }
    }
    // Needs no key press: when the game ends with the storage open, it is closed on the next
    // frame.
    if (isEndGame && isOpenStorage) CloseStorage();
}

// Acts on the return to the application, when paused is false. It closes the storage or confirms
// the new items, then opens the pause panel so that play does not resume unnoticed. Tutorials are
// left alone.
void CommonObjectScript::OnApplicationPause(bool paused)
{
    if (discarded_ || paused || isGuide) return;
    if (isOpenStorage)
        CloseStorage();
    else
        ConfirmNewItems();
    const bool blocked =
        LotterySpins::IsSpinning() || isEndGame || engine::SceneManager::ActiveSceneName() == "VilageResearch";
    if (!blocked) Pause_Click();
}

// ---- state table ----

void CommonObjectScript::DeclareState()
{
    using C = CommonObjectScript;
    using Json = nlohmann::json;
    engine::StateTable t("common");
    // A written amount shows on the heads-up display at the next frame, as a paid one does.
    t.Int("dollar", C::dollar).ResetOn(Lifecycle::Mission, 0).OnWrite([] { C::isChangedDollar = true; });
    // Kept as a float but shown and written as whole days. A write is refused if it names a
    // sub-field or lies outside 0 to 100000, and then the old value stays.
    t.Custom(
        "maxTimeOfMission", [] { return Json(static_cast<int>(C::maxTimeOfMission)); },
        [](const std::string& sub, const Json& v, std::string& e) {
            int days = 0;
            if (!sub.empty() || !engine::StateValue::ReadInt(v, 0, 100000, days, e)) return false;
            C::maxTimeOfMission = static_cast<float>(days);
            return true;
        });
    t.Int("idDay", C::idDay, 1, 7).ResetOn(Lifecycle::Mission, 1);
    t.Int("indexGuide", C::indexGuide).ResetOn(Lifecycle::Mission, 1);
    t.Bool("isGuide", C::isGuide).ResetOn(Lifecycle::Mission, false);
    t.Bool("isChangedDollar", C::isChangedDollar).ResetOn(Lifecycle::Mission, false);
    t.Int("rewardCustomerRate", C::rewardCustomerRate, 0, 2).ResetOn(Lifecycle::Mission, 0);
    t.Bool("isEndGame", C::isEndGame).ResetOn(Lifecycle::Mission, false);
    t.Bool("isLeavedFarm", C::isLeavedFarm).ResetOn(Lifecycle::Mission, false);
    t.Bool("isViewPoppup", C::isViewPoppup).ResetOn(Lifecycle::Mission, false);
    t.Bool("isViewComplete", C::isViewComplete).ResetOn(Lifecycle::Mission, false);
    t.Array("arrayMaterials", C::arrayMaterials).ResetOn(Lifecycle::Mission, {});
    t.Array("arrayProducts", C::arrayProducts).ResetOn(Lifecycle::Mission, {});

    t.Computed("present", [] { return Json(C::Current() != nullptr); });
    auto common = t.Instances<C>(&C::Current, "no common object");
    common.Float("countTimeOneDay", &C::countTimeOneDay, 0, C::secondsPerDay);
    // The list holds the seven values that Awake and getNextDay can produce; the same strings name
    // the icon pictures.
    common.String("weatherDay", &C::weatherDay, {"nang", "mua", "tuyet", "may", "sap nang", "sap mua", "sap tuyet"});
    common.Int("currentStar", &C::currentStar, 0, INT_MAX);
    common.Int("targetStar", &C::targetStar, 0, INT_MAX);
    common.Bool("isOpennew", &C::isOpennew);
    common.Bool("isOpenStorage", &C::isOpenStorage);
    common.String("itemSelected", &C::itemSelected);
    common.Int("typeReasearch", &C::typeReasearch, INT_MIN, INT_MAX);
    common.Bool("isPlayHetGio", &C::isPlayHetGio);
    // Read only. Places in the array equal the label indexes, and a null label appears as null so
    // that the later ones keep their place.
    common.Custom("labels", [](C& c) {
        Json out = Json::array();
        for (engine::Label* l : c.labelsInCommon) out.push_back(l ? Json(l->text) : Json());
        return out;
    });
    common.Custom("buttons", [](C& c) {
        Json out = Json::array();
        for (engine::Button* b : c.buttonsCommon) out.push_back(b ? Json(b->interactable) : Json());
        return out;
    });
}
