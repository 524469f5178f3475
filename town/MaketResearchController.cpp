/*
 * Runs the market research panel from the choice of a form to the start of the research. Touches
 * on forms and options only redraw the panel and store idButton and idButtonItem. Apply_Click and
 * Colse_Click set isCloseClick and close the panel, and EndEvenAnimation, its onClosed hook, then
 * buys an estimate, opens the village scene or the testing popup, or first asks for confirmation.
 * The confirm box works the same way, with iDButtonComfirmApply carrying the answer to its own
 * closed hook. During the tutorial, helpTouches and the shared step counter decide which touches
 * count.
 */
#include "town/MaketResearchController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/AchievementCounters.h"
#include "core/CommonObjectScript.h"
#include "core/DString.h"
#include "core/LoadingScene.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/StateTable.h"
#include "engine/Templates.h"
#include "presentation/AudioControl.h"
#include "presentation/FactoryTexts.h"
#include "town/CreatTownScenesController.h"
#include "town/TimerController.h"
#include "town/TownMarkers.h"
#include "town/TownLabel.h"
#include "town/TownPanel.h"
#include "town/TownPayment.h"
#include "town/TownScenesController.h"
#include "town/TownsController.h"
#include "town/VilageResearchController.h"

namespace {

// Awake sets this and OnDestroy clears it, so it is null while no panel exists and readers have to
// test it.
MaketResearchController* current = nullptr;
// The position is the form index: Awake binds entry f to SetDataClickEven(f), so the order must
// follow Form0 to Form3.
const char* const formHandlers[MaketResearchController::formCount] = {"Specialist_Click", "City_Click",
                                                                      "ParticalTrip_Click", "Testing_Click"};

// The research tutorial's touches in the panel, in order: mission, step, the control asked
// for (it moves the step on by one; Apply moves it itself). A mission not listed here keeps
// every form and option open to its tutorial.
struct HelpTouch {
    int mission, step;
    const char* path;
};
// Apply_Click repeats the two Apply rows as its own mission and step test, so a step changed here
// has to change there too. Mission 11 leaves this table at step 7, the step at which the result
// popup accepts its close.
constexpr HelpTouch helpTouches[] = {
    {11, 4, "Main/Forms/Form0"}, {11, 5, "Main/Options/Item1"}, {11, 6, "Main/BtnApply"},
    // Mission 50: the village trip, then apply.
    {50, 2, "Main/Forms/Form2"}, {50, 3, "Main/BtnApply"}};

bool HasHelpTouches(int mission)
{
    for (const HelpTouch& h : helpTouches)
        if (h.mission == mission) return true;
    return false;
}

} // namespace

MaketResearchController* MaketResearchController::Current() { return current; }

bool MaketResearchController::IsOpen(int form)
{
    const auto& open = MissionData::townDataMission.typesResearch;
    return form >= 0 && form < formCount && std::find(open.begin(), open.end(), form) != open.end();
}

std::string MaketResearchController::DurationText(int seconds)
{
    // One unit counts as an hour here: 51 gives 2 days and 3 hours, 24 gives one day with no hour
    // part, and 0 leaves both parts empty, so the text falls back to "Immediately".
    const int days = seconds / 24, hours = seconds % 24;
    std::string hourPart, dayPart;
    if (hours == 1) hourPart = "1 " + FactoryTexts::Text("HOUR");
    if (hours > 1) hourPart = std::to_string(hours) + " " + FactoryTexts::Text("HOURS");
    if (days == 1) dayPart = "1 " + FactoryTexts::Text("DAY");
    if (days > 1) dayPart = std::to_string(days) + " " + FactoryTexts::Text("DAYS");
    if (!dayPart.empty() && !hourPart.empty()) dayPart += " ";
    const std::string text = dayPart + hourPart;
    return text.empty() ? TownScenesController::Text("Immediately") : text;
}

engine::Object* MaketResearchController::Node(const std::string& path)
{
    return gameObject().FindChild(path);
}

void MaketResearchController::SetLabel(const std::string& path, const std::string& text)
{
    TownLabel::Set(gameObject(), path, text);
}

// The name is the last part of the path, so "Town/Panels/MaketPopup" is looked for as
// "MaketPopup". The first call makes the object and later calls find it again; null comes back
// when there is no parent or the template gives nothing.
engine::Object* MaketResearchController::Sibling(const std::string& path)
{
    // The confirm box and the testing panel sit beside the research panel: they stay
    // up after it has closed.
    const std::string name = path.substr(path.rfind('/') + 1);
    engine::Transform* parent = transform().parent();
    if (!parent) return nullptr;
    if (engine::Transform* t = parent->Find(name)) return &t->gameObject();
    engine::Object* made = engine::Templates::Instantiate(path, &parent->gameObject());
    if (made) {
        // Renamed so that the next Find hits this copy, and kept inactive so that the caller can
        // set texts and handlers before it shows.
        made->SetName(name);
        made->SetActive(false);
    }
    return made;
}

void MaketResearchController::Awake()
{
    current = this;
    for (int f = 0; f < formCount; ++f)
        AddHandler(formHandlers[f], [this, f] {
            if (TutorialTouch("Main/Forms/Form" + std::to_string(f))) SetDataClickEven(f);
        });
    for (int k = 0; k < optionsPerForm; ++k)
        AddHandler("Item" + std::to_string(k + 1) + "_Click", [this, k] {
            if (TutorialTouch("Main/Options/Item" + std::to_string(k + 1))) SetDataEvenClickButtonItem(k);
        });
    AddHandler("Apply_Click", [this] { Apply_Click(); });
    AddHandler("Colse_Click", [this] { Colse_Click(); });
    if (TownPanel* panel = TownPanel::Of(&gameObject())) {
        panel->onCancel = [this] { Colse_Click(); };
        panel->onClosed = [this] { EndEvenAnimation(); };
    }
}

// The path has to match the row of the current mission and step: in mission 11 at step 4, a touch
// on Form0 passes and makes the step 5, while one on Form1 is refused and changes nothing.
bool MaketResearchController::TutorialTouch(const std::string& path)
{
    const int mission = VariableSystem::mission;
    if (!TownScenesController::isHelp || !HasHelpTouches(mission)) return true;
    int& step = TownScenesController::countClickHelpPanel;
    for (const HelpTouch& h : helpTouches)
        if (h.mission == mission && h.step == step && path == h.path) {
            step++;
            return true;
        }
    return false;
}

void MaketResearchController::Update()
{
    engine::Object* wanted = nullptr;
    if (TownScenesController::isHelp)
        for (const HelpTouch& h : helpTouches)
            if (h.mission == VariableSystem::mission && h.step == TownScenesController::countClickHelpPanel)
                wanted = Node(h.path);
    marked_.Show(wanted, wanted && std::string(wanted->name()).rfind("Item", 0) == 0 ? 0.7f : 1.f);
}

void MaketResearchController::OnDestroy()
{
    // A newer panel may have registered itself already; its pointer must survive the end of this
    // one.
    if (current == this) current = nullptr;
}

void MaketResearchController::OnEnable()
{
    if (TownScenesController::ListMaketResearchItem.empty()) TownScenesController::ReadActivityTables();
    // Only Apply opens what the research leads to; any other end of the panel is a close.
    isCloseClick = true;
    if (!started_) {
        started_ = true;
        SetLabel("Main/Title", TownScenesController::Text("MARKETRESEARCH"));
        const auto& forms = TownScenesController::MaketResearchInforType;
        for (int f = 0; f < formCount; ++f) {
            const std::string path = "Main/Forms/Form" + std::to_string(f);
            SetLabel(path + "/Label", f < static_cast<int>(forms.size()) ? forms[static_cast<std::size_t>(f)].name : "");
            auto* b = Node(path) ? Node(path)->GetComponent<engine::Button>() : nullptr;
            if (!b || IsOpen(f)) continue;
            const engine::Color grey{70 / 255.f, 70 / 255.f, 70 / 255.f, 1};
            // All four states turn grey so that hovering or pressing does not bring back the usual
            // look. The button still takes touches, because a touch on a closed form shows when it
            // unlocks.
            b->normalColor = b->hoverColor = b->pressedColor = b->disabledColor = grey;
        }
        SetLabel("Main/BtnApply/Label", TownScenesController::Text("Apply"));
    }
    SetDataClickEven(idButton);
}

// A closed form only changes the display: the info text names the unlocking mission, such as 35
// for form 1, while the options and Apply disappear. idButton keeps the form chosen before, so a
// closed form is never stored here.
void MaketResearchController::SetDataClickEven(int id)
{
    AudioControl::DPlaySound("Click 1");
    if (id < 0 || id >= formCount) return;
    const bool open = IsOpen(id);
    for (int f = 0; f < formCount; ++f)
        if (engine::Object* frame = Node("Main/Forms/Form" + std::to_string(f) + "/Selected")) frame->SetActive(open && f == id);
    if (engine::Object* apply = Node("Main/BtnApply")) apply->SetActive(open);
    if (engine::Object* options = Node("Main/Options")) options->SetActive(open && id < 2);
    if (engine::Object* info = Node("Main/Info")) {
        info->SetActive(true);
        if (auto* label = info->GetComponent<engine::Label>()) {
            const auto& forms = TownScenesController::MaketResearchInforType;
            if (open) {
                label->fontSize = 26;
                label->SetText(id < static_cast<int>(forms.size()) ? forms[static_cast<std::size_t>(id)].infor : "");
            } else {
                label->fontSize = 40;
                label->SetText(TownScenesController::Text("Unlock") + std::to_string(missionUnlock[static_cast<std::size_t>(id)]));
            }
        }
    }
    if (!open) return;
    idButton = id;
    if (id < 2) {
        // Pictures are numbered like the records, five to a form: the third option of form 1 is 1
        // * 5 + 2 = 7.
        for (int k = 0; k < optionsPerForm; ++k)
            if (engine::Object* pic = Node("Main/Options/Item" + std::to_string(k + 1) + "/Picture"))
                if (auto* image = pic->GetComponent<engine::Image>())
                    image->SetSprite(optionPictures + std::to_string(id * optionsPerForm + k));
        // Choosing the first option moves idButtonItem to the new form; without it the index would
        // still point at an option of the form left behind.
        SetDataEvenClickButtonItem(0);
    }
}

const MaketResearchItem* MaketResearchController::SelectedItem() const
{
    const auto& items = TownScenesController::ListMaketResearchItem;
    if (idButtonItem < 0 || idButtonItem >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(idButtonItem)];
}

void MaketResearchController::SetDataEvenClickButtonItem(int k)
{
    // Only forms 0 and 1 have options; for form 2 the index below would start at 10, past the ten
    // records of those two.
    if (k < 0 || k >= optionsPerForm || idButton > 1) return;
    idButtonItem = idButton * optionsPerForm + k;
    for (int i = 0; i < optionsPerForm; ++i)
        if (engine::Object* frame = Node("Main/Options/Item" + std::to_string(i + 1) + "/Selected")) frame->SetActive(i == k);
    const MaketResearchItem* item = SelectedItem();
    if (!item) return;
    SetLabel("Main/Options/Precision", TownScenesController::Text("Precision") + ": " + std::to_string(item->precisionMin) +
                                           "-" + std::to_string(item->precisionMax) + "%");
    SetLabel("Main/Options/Time", TownScenesController::Text("Time") + ": " + DurationText(item->time));
    const bool diamonds = item->costDiamond != 0;
    SetLabel("Main/Options/Price/Label", diamonds ? std::to_string(item->costDiamond) : DString::ConvertToMoneyString(std::to_string(item->costCoin)));
    if (engine::Object* coin = Node("Main/Options/Price/Coin")) coin->SetActive(!diamonds);
    if (engine::Object* diamond = Node("Main/Options/Price/Diamond")) diamond->SetActive(diamonds);
}

void MaketResearchController::Apply_Click()
{
    AudioControl::DPlaySound("Click 1");
    if (TownScenesController::isHelp) {
        // The tutorials apply once, at their own step.
        int& step = TownScenesController::countClickHelpPanel;
        const int mission = VariableSystem::mission;
        // An early press is dropped before the step moves, so the form and option steps cannot be
        // skipped. A valid one takes mission 11 from 6 to 7 and mission 50 from 3 to 4.
        if (!((mission == 50 && step == 3) || (mission == 11 && step == 6))) return;
        step++;
        marked_.Clear();
    }
    // idButton starts at 0 without a check, so form 0 can be the stored choice while it is still
    // closed.
    if (!IsOpen(idButton)) return;
    // Has to be cleared before Close, because EndEvenAnimation reads it to tell Apply from a plain
    // close.
    isCloseClick = false;
    if (TownPanel* panel = TownPanel::Of(&gameObject())) panel->Close();
}

void MaketResearchController::Colse_Click()
{
    AudioControl::DPlaySound("Click 1");
    if (TownScenesController::isHelp) return;
    isCloseClick = true;
    if (TownPanel* panel = TownPanel::Of(&gameObject())) panel->Close();
}

void MaketResearchController::EndEvenAnimation()
{
    // The shared rule has freed the town; what the research opens next takes it again.
    if (isCloseClick) return;
    // Set back at once, so that another closed call without a new Apply starts nothing.
    isCloseClick = true;
    CommonObjectScript* common = CommonObjectScript::Current();
    // A result still kept behind a visible Result button would give way to the next one, so the
    // player is asked first.
    engine::Object* held = common ? common->arrayButton[static_cast<std::size_t>(CommonObjectScript::Button::Result)] : nullptr;
    if (held && held->activeSelf() && common->maketResearchResult) {
        ShowConfirm();
        return;
    }
    if (idButton == 3) {
        OpenMaketPopup();
    } else if (idButton == 2) {
        OpenVilage();
    } else {
        Purchase();
    }
}

// Both prices have to be covered before anything changes. Then the office is marked busy, the
// timer is created and the cost is taken; the first close of the result popup clears the busy
// mark. Form 0 starts its timer at 0 whatever the record says, while form 1 uses the record's
// time.
bool MaketResearchController::Purchase()
{
    const MaketResearchItem* item = SelectedItem();
    if (!item || idButton > 1) return false;
    CommonObjectScript* common = CommonObjectScript::Current();
    if (CommonObjectScript::dollar >= item->costCoin && VariableSystem::diamond >= item->costDiamond) {
        TownScenesController::townsBusy[3] = true;
        if (idButton == 0) {
            CreateTimer(0);
            AchievementCounters::AddDataAchievement(14, 1);
        } else {
            CreateTimer(item->time);
            AchievementCounters::AddDataAchievement(13, 1);
        }
        AddCommonObject(-item->costCoin, -item->costDiamond);
        VilageResearchController::ResetVilage();
        return true;
    }
    // Only missing money is offered in exchange; missing diamonds buy nothing.
    if (CommonObjectScript::dollar < item->costCoin && common) common->ChangeDolar(item->costCoin - CommonObjectScript::dollar);
    return false;
}

void MaketResearchController::CreateTimer(int time)
{
    const MaketResearchItem* item = SelectedItem();
    if (!item) return;
    TimerController::Creat("TimerMaketResearch", static_cast<float>(time), item->precisionMin, item->precisionMax,
                           TownsController::TimerPosition(3));
}

void MaketResearchController::ShowConfirm()
{
    engine::Object* confirm = Sibling(confirmPath);
    if (!confirm) return;
    CreatTownScenesController::isDenyContinue = true;
    iDButtonComfirmApply = 0;
    auto set = [confirm](const char* path, const std::string& key) {
        TownLabel::Set(*confirm, path, TownScenesController::Text(key));
    };
    set("Main/Title", "WARNING");
    set("Main/Text", "NoteWarning");
    set("Main/BtnOK/Label", "AGREE");
    set("Main/BtnCancel/Label", "CANCEL");
    if (TownPanel* panel = TownPanel::Of(confirm)) {
        panel->onCancel = [this] { CancelComfirm_Click(); };
        panel->onClosed = [this] { EndAnimationComrfirm(); };
    }
    if (auto* ok = confirm->transform.Find("Main/BtnOK"))
        if (auto* b = ok->gameObject().GetComponent<engine::Button>()) {
            // The box is reused, so the handler from the last showing has to go first; otherwise
            // handlers would pile up and one press would run several.
            b->onClick.clear();
            b->AddOnClick([this] { OKComfirm_ClickComfirm(); });
        }
    if (auto* cancel = confirm->transform.Find("Main/BtnCancel"))
        if (auto* b = cancel->gameObject().GetComponent<engine::Button>()) {
            b->onClick.clear();
            b->AddOnClick([this] { CancelComfirm_Click(); });
        }
    confirm->SetActive(true);
}

void MaketResearchController::OKComfirm_ClickComfirm()
{
    AudioControl::DPlaySound("Click 1");
    iDButtonComfirmApply = 1;
    // Forms 0 and 1 are bought at the press itself, while 2 and 3 wait for EndAnimationComrfirm.
    // isApply stops a second press from paying again before the box has closed.
    if (!isApply && idButton < 2) Purchase();
    isApply = true;
    if (TownPanel* panel = TownPanel::Of(Sibling(confirmPath))) panel->Close();
}

void MaketResearchController::CancelComfirm_Click()
{
    AudioControl::DPlaySound("Click 1");
    iDButtonComfirmApply = 2;
    if (TownPanel* panel = TownPanel::Of(Sibling(confirmPath))) panel->Close();
}

// Only answer 1 goes on; 0 and 2 both end here. Forms 0 and 1 need nothing more, since the OK
// press already tried to buy. Clearing isApply readies the next question.
void MaketResearchController::EndAnimationComrfirm()
{
    // The town going away with the question open agrees to nothing.
    if (gameObject().isDestroyed()) iDButtonComfirmApply = 0;
    if (iDButtonComfirmApply == 1) {
        if (idButton == 3) OpenMaketPopup();
        if (idButton == 2) OpenVilage();
    }
    isApply = false;
}

void MaketResearchController::OpenMaketPopup()
{
    engine::Object* popup = Sibling(popupPath);
    if (!popup) return;
    CreatTownScenesController::isDenyContinue = true;
    const auto& forms = TownScenesController::MaketResearchInforType;
    TownLabel::Set(*popup, "Main/Title", forms.size() > 3 ? forms[3].name : "");
    TownLabel::Set(*popup, "Main/BtnOK/Label", TownScenesController::Text("CLOSE"));
    if (auto* ok = popup->transform.Find("Main/BtnOK"))
        if (auto* b = ok->gameObject().GetComponent<engine::Button>()) {
            b->onClick.clear();
            b->AddOnClick([popup] {
                AudioControl::DPlaySound("Click 1");
                if (TownPanel* panel = TownPanel::Of(popup)) panel->Close();
            });
        }
    popup->SetActive(true);
}

// typeReasearch becomes 1 for the village trip and is set back to 0 when a research result is
// closed and kept.
void MaketResearchController::OpenVilage()
{
    CommonObjectScript* common = CommonObjectScript::Current();
    if (common) {
        if (engine::Object* result = common->arrayButton[static_cast<std::size_t>(CommonObjectScript::Button::Result)])
            result->SetActive(false);
        common->typeReasearch = 1;
    }
    VilageResearchController::ResetVilage();
    CreatTownScenesController::isDenyContinue = true;
    LoadingScene::ShowLoadingScene("VilageResearch", true);
    AchievementCounters::AddDataAchievement(12, 1);
}

void MaketResearchController::AddCommonObject(int dollar, int diamond) { TownPayment::Apply(dollar, diamond); }

// The lambdas read current when the state is asked for, so this can be declared before a panel
// exists; the two indices then read -1.
void MaketResearchController::DeclareState()
{
    engine::StateTable t("town.research");
    t.Computed("present", [] { return nlohmann::json(current != nullptr); });
    t.Computed("idButton", [] { return nlohmann::json(current ? current->idButton : -1); });
    t.Computed("idButtonItem", [] { return nlohmann::json(current ? current->idButtonItem : -1); });
    t.Computed("items", [] {
        nlohmann::json out = nlohmann::json::array();
        for (const MaketResearchItem& m : TownScenesController::ListMaketResearchItem)
            out.push_back({{"iD", m.iD}, {"min", m.precisionMin}, {"max", m.precisionMax}, {"coin", m.costCoin},
                           {"diamond", m.costDiamond}, {"time", m.time}});
        return out;
    });
}
