/*
 * Runs the staff house panel, where employee types 1 to 4 are hired and trained for money. A
 * selection goes through staff_Click, which copies the type's figures into the fields, sets the
 * button and has ShowFigures draw them. HireOrTrain_Click later spends and applies those same
 * fields, so they must be fresh when it runs. The button's caption decides between hiring and
 * training. The lasting state is kept by StoreStaff, and the tutorial's step counter limits which
 * touches count.
 */
#include "town/StaffHouseControllScript.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "core/DString.h"
#include "core/GuideRules.h"
#include "core/StaffData.h"
#include "core/StoreStaff.h"
#include "core/VariableSystem.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StateTable.h"
#include "engine/Templates.h"
#include "presentation/AudioControl.h"
#include "town/CoinEfectController.h"
#include "town/StaffTimerScript.h"
#include "town/TownLabel.h"
#include "town/TownPanel.h"
#include "town/TownScenesController.h"
#include "town/TownsController.h"

using Json = nlohmann::json;

namespace {

// Set when a panel is enabled, not when it awakes, and null after that panel is destroyed.
StaffHouseControllScript* current = nullptr;

const engine::Color greyIcon{0.35f, 0.35f, 0.35f, 1};
const engine::Color white{1, 1, 1, 1};

// Colours the image and the button's normal state alike, so the two agree; a null object is
// skipped.
void Tint(engine::Object* o, const engine::Color& c)
{
    if (!o) return;
    if (auto* image = o->GetComponent<engine::Image>()) image->SetColor(c);
    if (auto* button = o->GetComponent<engine::Button>()) button->normalColor = c;
}

} // namespace

StaffHouseControllScript::StaffHouseControllScript()
{
    AddHandler("staff_Click", [this] {
        engine::Button* b = engine::Button::current();
        // With no current button the call carries id 0, which staff_Click rejects as out of range.
        staff_Click(b ? &b->gameObject() : nullptr, 0);
    });
    AddHandler("HireOrTrain_Click", [this] { HireOrTrain_Click(); });
    AddHandler("Exit_Click", [this] { Exit_Click(); });
}

StaffHouseControllScript* StaffHouseControllScript::Current() { return current; }

std::string StaffHouseControllScript::HireText() { return DString::ForLanguage("Hire", "Thuê", "雇佣"); }
std::string StaffHouseControllScript::TrainText() { return DString::ForLanguage("Train", "Đào tạo", "培训"); }
std::string StaffHouseControllScript::LockedText(int type)
{
    // Type 3 names level 4 and any other type level 29, so the text suits just the types that can
    // be locked.
    const std::string ending = type == 3 ? "4!" : "29!";
    return DString::ForLanguage(" Unlock in level ", "Mở khóa ở màn ", "解锁关卡：") + ending;
}
std::string StaffHouseControllScript::NoSlotText()
{
    return DString::ForLanguage("Unable to hire more staff!", "Không thể thuê thêm nhân viên!", "无法雇佣更多员工！");
}
std::string StaffHouseControllScript::TrainingRunningText()
{
    return DString::ForLanguage("Unable to train more staff!", "Không thể đào tạo thêm nhân viên!", "无法培训更多员工！");
}
std::string StaffHouseControllScript::MaxLevelText()
{
    return DString::ForLanguage("No training course!", "Chưa có khóa đào tạo!", "暂无培训课程！");
}

engine::Object* StaffHouseControllScript::Node(const std::string& path) const
{
    return gameObject().FindChild(path);
}

void StaffHouseControllScript::SetLabel(const std::string& path, const std::string& text)
{
    TownLabel::Set(gameObject(), path, text);
}

void StaffHouseControllScript::Awake()
{
    panel_ = gameObject().GetComponent<TownPanel>();
    // Type t sits at index t - 1, so "staff1" is at 0. An icon that is not found stays null and is
    // skipped where it is used.
    for (int i = 0; i < 4; ++i) staffIcons[static_cast<std::size_t>(i)] = Node("Main/Staffs/staff" + std::to_string(i + 1));
    if (engine::Object* t = Node("Main/StaffTimer")) staffTimer = t->GetComponent<StaffTimerScript>();
    // This table supplies just the employee's name here; figures and prices come from StoreStaff.
    staffTable_.LoadResource("Town/XMLFile/ElementStaff");
}

void StaffHouseControllScript::OnDestroy()
{
    // Another panel may have been enabled since, and its pointer must survive.
    if (current == this) current = nullptr;
}

// A panel that is on its way out is still active but already counts as closed.
bool StaffHouseControllScript::isOpen() const { return gameObject().activeInHierarchy() && !(panel_ && panel_->isClosing()); }

void StaffHouseControllScript::SetTexts()
{
    language = VariableSystem::language.empty() ? "Vietnamese" : VariableSystem::language;
    SetLabel("Main/Title", DString::ForLanguage("STAFF", "NHÂN VIÊN", "员工"));
    SetLabel("Main/Figures/Speed/Caption", DString::ForLanguage("Focus", "Tập trung", "专注"));
    SetLabel("Main/Figures/Health/Caption", DString::ForLanguage("Health", "Thể lực", "体力"));
    SetLabel("Main/Figures/Mental/Caption", DString::ForLanguage("Mental", "Tinh thần", "精神"));
}

void StaffHouseControllScript::OnEnable()
{
    current = this;
    SetTexts();
    // A training may have been running before the panel opened, so the timer is brought up at each
    // enabling.
    if (staffTimer) staffTimer->ActiveTimer();
    // Greys the locked types and, while index is 0, selects the first open one. A panel shown
    // again keeps its earlier selection.
    for (int type = 1; type <= 4; ++type) {
        engine::Object* icon = staffIcons[static_cast<std::size_t>(type - 1)];
        if (!StoreStaff::IsOpen(type))
            Tint(icon, greyIcon);
        else if (index == 0)
            index = type;
    }
    // The hiring tutorial shows someone to hire: its icons do not answer.
    if (TownScenesController::isHelp && VariableSystem::mission == 2)
        for (int type = 1; type <= 4; ++type)
            if (StoreStaff::IsOpen(type) && !StoreStaff::Record(type)->isHired) {
                // The lowest open type not yet hired replaces the selection: with type 1 hired and
                // type 3 open, index becomes 3.
                index = type;
                break;
            }
    Refresh();
    // Mission 26's training: the open house shows its train button, the one touch left.
    if (TownScenesController::isHelp && VariableSystem::mission == 26 && TownScenesController::countClickHelpPanel == 3)
        TownScenesController::countClickHelpPanel = 4;
}

void StaffHouseControllScript::Update()
{
    // The tutorial's markers on the action button, while its step asks for it.
    struct ActionMarker {
        int mission, shown, removed;
    };
    // A row holds from its shown step up to, but not including, its removed step: {2, 4, 5} means
    // mission 2 at step 4.
    static constexpr ActionMarker actionMarkers[] = {{2, 4, 5}, {26, 4, 5}};
    bool wanted = false;
    if (TownScenesController::isHelp)
        for (const ActionMarker& m : actionMarkers)
            wanted = wanted || (m.mission == VariableSystem::mission && TownScenesController::countClickHelpPanel >= m.shown &&
                                TownScenesController::countClickHelpPanel < m.removed);
    // Tested anew each frame, so the markers go by themselves once the step moves on or the
    // tutorial ends.
    if (wanted)
        markers_.Show(Node("Main/BtnAction"));
    else
        markers_.Clear();
}

// Null with -1 keeps the selection and just redraws it. With no icon passed, neither the
// tutorial's block nor the click sound applies.
void StaffHouseControllScript::Refresh() { staff_Click(nullptr, -1); }

int StaffHouseControllScript::MaxLevel() const
{
    const StaffData* record = StoreStaff::Record(index);
    // Without a record the limit is 1, which leaves nothing to train.
    return record ? record->maxLevel : 1;
}

void StaffHouseControllScript::SetAction(const std::string& text, bool enabled)
{
    // Kept because isHireCaption reads it back to tell hiring from training.
    caption_ = text;
    actionEnabled_ = enabled;
    SetLabel("Main/BtnAction/Label", text);
    // Greyed, yet still touchable: a touch on it says why nothing happens.
    if (engine::Object* b = Node("Main/BtnAction")) Tint(b, enabled ? white : greyIcon);
}

// The caption serves as the mode. The comparison uses the current language, so SetAction must have
// run since the language last changed.
bool StaffHouseControllScript::isHireCaption() const { return caption_ == HireText(); }

// Selects a type and refills the panel. An icon gives the type by its name, an id other than -1
// gives it directly, and null with -1 keeps the present one.
void StaffHouseControllScript::staff_Click(engine::Object* indexStaff, int id)
{
    if (indexStaff) {
        if (TownScenesController::isHelp) return;
        AudioControl::DPlaySound("Click 1");
    }
    oldIndex = index;
    if (indexStaff) {
        const std::string name = indexStaff->name();
        // The number follows the five letters of "staff", so "staff3" gives 3. A shorter name
        // gives 0 and is rejected below.
        index = name.size() > 5 ? std::atoi(name.c_str() + 5) : 0;
    } else if (id != -1) {
        index = id;
    }
    // Leaves the fields and the display as they were although index has changed, so
    // HireOrTrain_Click checks the range again.
    if (index < 1 || index > 4) return;
    // A locked type keeps its grey icon when the selection moves away from it.
    if (oldIndex >= 1 && oldIndex <= 4 && StoreStaff::IsOpen(oldIndex))
        Tint(staffIcons[static_cast<std::size_t>(oldIndex - 1)], white);
    // Copying the local position works because the marker and the icons share the parent
    // "Main/Staffs".
    if (engine::Object* marker = Node("Main/Staffs/Selected"))
        if (engine::Object* icon = staffIcons[static_cast<std::size_t>(index - 1)])
            marker->transform.localPosition = icon->transform.localPosition;

    engine::Object* figures = Node("Main/Figures");
    engine::Object* action = Node("Main/BtnAction");
    engine::Object* locked = Node("Main/LockedNote");
    const bool open = StoreStaff::IsOpen(index);
    if (figures) figures->SetActive(open);
    if (action) action->SetActive(open);
    if (locked) locked->SetActive(!open);
    // Stays unset when no row has this id, and the name is then empty.
    engine::XmlNode element;
    for (const engine::XmlNode& e : staffTable_.Root().Children())
        if (e.AttributeOr("id", "") == std::to_string(index)) element = e;
    const std::string name = element ? element.AttributeOr("name", "") : "";
    SetLabel("Main/Name", DString::ForLanguage("Name ", "Tên ", "姓名 ") + name);
    // The figures, the cost and the caption still belong to the type shown before, so
    // HireOrTrain_Click tests IsOpen itself before using them.
    if (!open) {
        SetLabel("Main/LockedNote", LockedText(index));
        SetLabel("Main/Level", "");
        SetLabel("Main/Cost", "");
        return;
    }

    const StaffData* record = StoreStaff::Record(index);
    if (!record->isHired) {
        // Not hired yet: the table's figures at the record's level are both what is shown and what
        // AddStaff will receive.
        level = record->currentLevel;
        percent = StoreStaff::Value(index, "percent", level);
        speed = StoreStaff::Value(index, "speed", level);
        health = StoreStaff::Value(index, "health", level);
        mental = StoreStaff::Value(index, "mental", level);
        cost = StoreStaff::Value(index, "cost", level);
        // Clears the gains left by a type looked at earlier.
        speedTrain = healthTrain = mentalTrain = percentTrain = 0;
        SetAction(HireText(), StoreStaff::NumberOfStaff() < StoreStaff::slots);
    } else {
        int slot = -1;
        // Someone hired is read from the counter they stand at, as that slot holds their own level
        // and figures.
        for (int i = 0; i < StoreStaff::slots; ++i)
            if (StoreStaff::SlotAt(i).type == index) slot = i;
        if (slot < 0) {
            engine::Log::Warning("StaffHouseControllScript: staff type " + std::to_string(index) +
                                 " is hired but at no counter");
            // Keeps the index valid so the panel can still draw; the figures are then those of the
            // last slot.
            slot = StoreStaff::slots - 1;
        }
        const StoreStaff::Slot staff = StoreStaff::SlotAt(slot);
        level = staff.level;
        speed = staff.speed;
        health = staff.health;
        mental = staff.mental;
        // Two limits apply: below maxStaffLevel there is a next level to read a price and gains
        // for, while MaxLevel() is the type's own limit. Between the two, the price and gains show
        // but the button is grey.
        if (level < maxStaffLevel) {
            cost = StoreStaff::TrainingPrice(index, level);
            getBonusTraining();
            SetAction(TrainText(), !StoreStaff::IsTraining() && level < MaxLevel());
        } else {
            speedTrain = healthTrain = mentalTrain = percentTrain = 0;
            SetAction(TrainText(), false);
        }
    }
    // Must follow SetAction, since the gains are shown or hidden by the caption.
    ShowFigures();
    SetLabel("Main/Level", DString::ForLanguage("Level ", "Cấp độ ", "等级 ") + std::to_string(level));
    SetLabel("Main/Cost", DString::ForLanguage("Cost:", "Giá:", "价格：") + " " + DString::ConvertString(cost));
    std::string lower = name;
    // Taking an unsigned char keeps tolower defined for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The picture is the lower-case name followed by the level, so a name "Ann" at level 2 asks
    // for "ann2".
    if (engine::Object* portrait = Node("Main/Portrait"))
        portrait->GetComponent<engine::Image>()->SetSprite("Town/fullavatarStaff/" + lower + std::to_string(level));
}

void StaffHouseControllScript::ShowFigures()
{
    const std::array<std::pair<const char*, std::pair<int, int>>, 3> rows{
        {{"Speed", {speed, speedTrain}}, {"Health", {health, healthTrain}}, {"Mental", {mental, mentalTrain}}}};
    const bool training = !isHireCaption();
    for (const auto& [row, values] : rows) {
        const std::string base = std::string("Main/Figures/") + row;
        SetLabel(base + "/Value", std::to_string(values.first) + "/100");
        SetLabel(base + "/Gain", training && values.second > 0 ? "+" + std::to_string(values.second) : "");
        // A value of 45 fills 0.45 of the bar. Above 100 the bar stays full while the label gives
        // the real number.
        if (engine::Object* bar = Node(base + "/Bar"))
            bar->GetComponent<engine::Image>()->fillAmount = std::clamp(values.first / 100.f, 0.f, 1.f);
    }
}

// Works out what the next level adds to the figures already in the fields, so speed, health and
// mental must be set first. With speed 40 now and 55 in the table, speedTrain is 15.
void StaffHouseControllScript::getBonusTraining()
{
    speedTrain = StoreStaff::Value(index, "speed", level + 1) - speed;
    healthTrain = StoreStaff::Value(index, "health", level + 1) - health;
    mentalTrain = StoreStaff::Value(index, "mental", level + 1) - mental;
    // Unlike the other three this is the new value itself, not a difference, and Training receives
    // it as it is.
    percentTrain = StoreStaff::Value(index, "percent", level + 1);
}

void StaffHouseControllScript::ShowMessage(const std::string& text)
{
    // One message at a time: the name given below is what this search finds while the earlier
    // message still exists.
    if (engine::Object::Find("textShow")) return;
    engine::Object* action = Node("Main/BtnAction");
    engine::Object* message = engine::Templates::Instantiate("Town/PrefabsConmon/TextShow", action);
    if (!message) return;
    message->SetName("textShow");
    message->transform.localPosition = {0, 70, 0};
    if (engine::Transform* t = message->transform.Find("Body/Label"))
        t->gameObject().GetComponent<engine::Label>()->SetText(text);
}

// True means the money has been taken, so the caller must go on to deliver; on false nothing was
// charged and it must stop.
bool StaffHouseControllScript::Pay(CommonObjectScript* common, engine::Object* action)
{
    // Short of money: the panel gives way to the exchange for what is missing.
    if (CommonObjectScript::dollar < cost) {
        if (panel_) panel_->Close();
        // With 300 in hand and a cost of 500 the exchange is asked for 200.
        if (common) common->ChangeDolar(cost - CommonObjectScript::dollar);
        return false;
    }
    CommonObjectScript::AddDollarThrough(common, -cost);
    CoinEfectController::Creat(action, cost, {0, 60, 0});
    return true;
}

void StaffHouseControllScript::HireOrTrain_Click()
{
    const int mission = VariableSystem::mission;
    if (TownScenesController::isHelp) {
        int& step = TownScenesController::countClickHelpPanel;
        // Only the hire the step marks counts: it moves the step on, and the next step ends
        // the town's part; the store's guide takes the mission's tutorial on from its step 3.
        if (mission == 2 && step < 4) return;
        // Step 4 falls straight into the next test, so a single touch both advances the step and
        // ends the town's part.
        if (mission == 2 && step == 4) step = 5;
        if (mission == 2 && step == 5) {
            markers_.Clear();
            // The hire has not happened yet at this point; the code goes on to the checks and the
            // payment below.
            TownsController::EndHelp(GuideRules::StoreGuideRuns(mission));
            if (CommonObjectScript* common = CommonObjectScript::Current()) common->Shop_Click();
        } else if (mission == 26) {
            // Any other step swallows the touch, and moving on to 5 keeps a second one from paying
            // again.
            if (TownScenesController::countClickHelpPanel != 4) return;
            TownScenesController::countClickHelpPanel = 5;
        }
    }
    AudioControl::DPlaySound("Click 1");
    if (index < 1 || index > 4 || !StoreStaff::IsOpen(index)) return;
    CommonObjectScript* common = CommonObjectScript::Current();
    engine::Object* action = Node("Main/BtnAction");

    if (isHireCaption()) {
        // The grey button still takes touches, so each refusal is tested here again and explained,
        // before any money moves.
        if (StoreStaff::NumberOfStaff() >= StoreStaff::slots) {
            ShowMessage(NoSlotText());
            return;
        }
        if (!Pay(common, action)) return;
        // Hires with the figures staff_Click put in the fields, the same ones the player sees.
        StoreStaff::AddStaff(level, speed, health, mental, percent, index);
        // The figures, the training price and the button follow the employee just hired.
        Refresh();
        return;
    }

    // Tested before the running training, so someone at their limit gets this message even while
    // another is being trained.
    if (level >= MaxLevel()) {
        ShowMessage(MaxLevelText());
        return;
    }
    if (StoreStaff::IsTraining()) {
        ShowMessage(TrainingRunningText());
        return;
    }
    if (!Pay(common, action)) return;
    // Hands over the final figures rather than the gains: speed 40 with a gain of 15 is passed as
    // 55.
    StoreStaff::Training(index, speed + speedTrain, health + healthTrain, mental + mentalTrain, percentTrain);
    // The training now running bars another one. The figures on show are left alone until the next
    // refresh.
    SetAction(TrainText(), false);
    if (staffTimer) staffTimer->ActiveTimer();
}

void StaffHouseControllScript::Exit_Click()
{
    if (TownScenesController::isHelp) return;
    AudioControl::DPlaySound("Click 1");
    Destroy();
}

// Asks the panel to close and destroys nothing directly; without a panel it does nothing.
void StaffHouseControllScript::Destroy()
{
    if (panel_) panel_->Close();
}

void StaffHouseControllScript::DeclareState()
{
    engine::StateTable t("town");
    // Training and staff numbers come from StoreStaff and are given even without a house; the
    // selection and its figures are added when one exists.
    t.Computed("staffHouse", [] {
        StaffHouseControllScript* house = Current();
        Json out = {{"open", house && house->isOpen()},
                    {"trainingLeft", StoreStaff::CountTimeTraining()},
                    {"indexTraining", StoreStaff::IndexTraining()},
                    {"numberOfStaff", StoreStaff::NumberOfStaff()}};
        if (house)
            out.update({{"index", house->index},
                        {"level", house->level},
                        {"speed", house->speed},
                        {"health", house->health},
                        {"mental", house->mental},
                        {"cost", house->cost},
                        {"caption", house->caption()},
                        {"actionEnabled", house->isActionEnabled()},
                        {"speedTrain", house->speedTrain},
                        {"healthTrain", house->healthTrain},
                        {"mentalTrain", house->mentalTrain}});
        return out;
    });
}
