/*
 * Runs the campaign panel: the player picks a type, sees its figures or its lock note, and pays to
 * start it. Awake wires the buttons, OnEnable loads the table if it is empty and selects idType
 * again, and SetDataClickEven passes an open type on to SetData. Apply_Click charges the cost and
 * hands the duration and the percent range to TimerController, which takes the campaign on from
 * there. isApply bars a second start until the panel has closed.
 */
#include "town/MutilmediaController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/MissionData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/StateTable.h"
#include "presentation/AudioControl.h"
#include "town/CoinEfectController.h"
#include "town/MultimediaResultController.h"
#include "town/TimerController.h"
#include "town/TownLabel.h"
#include "town/TownPanel.h"
#include "town/TownPayment.h"
#include "town/TownScenesController.h"
#include "town/TownsController.h"

namespace {

// The panel that awoke last, or null once that one is destroyed, so users of Current() must test
// it.
MutilmediaController* current = nullptr;
// The position is the type: handler k selects type k, which is also the k of the "Type" nodes, of
// missionUnlock and of the table row.
const char* const handlers[MutilmediaController::typeCount] = {"Flyer_Click", "Magazine_Click", "Internet_Click",
                                                               "Radio_Click", "Tivi_Click"};

} // namespace

MutilmediaController* MutilmediaController::Current() { return current; }

// True also promises that the type has a table row, so SetData and Apply_Click can index the list
// after it. While the table is empty every type counts as closed.
bool MutilmediaController::IsOpen(int type)
{
    const auto& open = MissionData::townDataMission.typesMedia;
    return type >= 0 && type < static_cast<int>(TownScenesController::ListMutilmediaInfomation.size()) &&
           std::find(open.begin(), open.end(), type) != open.end();
}

engine::Object* MutilmediaController::Node(const std::string& path)
{
    return gameObject().FindChild(path);
}

void MutilmediaController::SetLabel(const std::string& path, const std::string& text)
{
    TownLabel::Set(gameObject(), path, text);
}

void MutilmediaController::Awake()
{
    current = this;
    // k is captured by value, so each handler keeps its own type after the loop ends.
    for (int k = 0; k < typeCount; ++k) AddHandler(handlers[k], [this, k] { SetDataClickEven(k); });
    AddHandler("Apply_Click", [this] { Apply_Click(); });
    AddHandler("Close_Click", [this] { Close_Click(); });
    // Cancelling takes the same path as the close button; isApply is cleared later, by the closed
    // callback.
    if (TownPanel* panel = TownPanel::Of(&gameObject())) {
        panel->onCancel = [this] { Close_Click(); };
        panel->onClosed = [this] { DestroyObj(); };
    }
}

void MutilmediaController::OnDestroy()
{
    // A newer panel may have taken over current before this one goes, and its pointer must stay.
    if (current == this) current = nullptr;
}

void MutilmediaController::OnEnable()
{
    // The captions, IsOpen and SetData below all read this list, so it has to be filled first.
    if (TownScenesController::ListMutilmediaInfomation.empty()) TownScenesController::ReadActivityTables();
    // Captions and button colours are set at the first enabling; the selection at the end is
    // redone each time.
    if (!started_) {
        started_ = true;
        SetLabel("Main/Title", TownScenesController::Text("MULTIMEDIA"));
        const auto& types = TownScenesController::ListMutilmediaInfomation;
        for (int k = 0; k < typeCount; ++k) {
            const std::string path = "Main/Types/Type" + std::to_string(k);
            // A table with fewer than five rows leaves the remaining buttons without a caption.
            SetLabel(path + "/Label", k < static_cast<int>(types.size()) ? TownScenesController::Text(types[static_cast<std::size_t>(k)].engName) : "");
            engine::Object* button = Node(path);
            auto* b = button ? button->GetComponent<engine::Button>() : nullptr;
            if (!b) continue;
            if (IsOpen(k)) {
                b->normalColor = {1, 1, 1, 1};
            } else {
                const engine::Color grey{70 / 255.f, 70 / 255.f, 70 / 255.f, 1};
                // A closed type can still be touched to read its lock note, so the grey goes into
                // all four button states.
                b->normalColor = b->hoverColor = b->pressedColor = b->disabledColor = grey;
            }
        }
    }
    SetDataClickEven(idType);
}

void MutilmediaController::SetDataClickEven(int id)
{
    AudioControl::DPlaySound("Click 1");
    if (id < 0 || id >= typeCount) return;
    // A closed type is remembered too, which is why Apply_Click asks IsOpen again.
    idType = id;
    const bool open = IsOpen(id);
    // With a closed type selected, all five frames go dark.
    for (int k = 0; k < typeCount; ++k)
        if (engine::Object* frame = Node("Main/Types/Type" + std::to_string(k) + "/Selected"))
            frame->SetActive(open && k == id);
    if (engine::Object* data = Node("Main/Data")) data->SetActive(open);
    if (engine::Object* note = Node("Main/Lock")) note->SetActive(!open);
    if (open)
        SetData(id);
    else
        SetLabel("Main/Lock", TownScenesController::Text("Unlock") + std::to_string(missionUnlock[static_cast<std::size_t>(id)]));
}

// Needs a type that has a table row; both callers have asked IsOpen before.
void MutilmediaController::SetData(int type)
{
    const MutilmediaInfomation& m = TownScenesController::ListMutilmediaInfomation[static_cast<std::size_t>(type)];
    const std::string caption = TownScenesController::Text(m.engName);
    SetLabel("Main/Data/Name", caption);
    SetLabel("Main/Data/Text", TownScenesController::Text("TextTypeMul") + caption);
    SetLabel("Main/Data/Increase", TownScenesController::Text("IncreaseCustomer") + ": " + std::to_string(m.minRation) +
                                       "-" + std::to_string(m.maxRation) + "%");
    // Days and hours, so a day and a half does not read as one day.
    SetLabel("Main/Data/Time", TownScenesController::Text("Time") + ": " + TimerController::ChangeTimeToText(static_cast<float>(m.time)));
    SetLabel("Main/Data/Cost/Label", std::to_string(m.cost));
    if (engine::Object* icon = Node("Main/Data/Icon"))
        if (auto* image = icon->GetComponent<engine::Image>()) image->SetSprite("Town/Multimedia/Type" + std::to_string(type));
    if (engine::Object* apply = Node("Main/Data/BtnApply")) {
        // Apply_Click draws the data again after paying, and this then switches the button off.
        if (auto* b = apply->GetComponent<engine::Button>()) b->SetInteractable(!isApply);
        SetLabel("Main/Data/BtnApply/Label", TownScenesController::Text("Apply"));
    }
}

void MutilmediaController::Apply_Click()
{
    AudioControl::DPlaySound("Click 1");
    if (isApply || !IsOpen(idType)) return;
    const MutilmediaInfomation& m = TownScenesController::ListMutilmediaInfomation[static_cast<std::size_t>(idType)];
    CommonObjectScript* common = CommonObjectScript::Current();
    // Short of money: with 300 in hand and a cost of 500 the panel closes and ChangeDolar is asked
    // for 200. Nothing has been charged or marked busy by then.
    if (CommonObjectScript::dollar < m.cost) {
        Close_Click();
        if (common) common->ChangeDolar(m.cost - CommonObjectScript::dollar);
        return;
    }
    // Slot 2 is this building; CreateTimer places the timer by the same number.
    TownScenesController::townsBusy[2] = true;
    // Must be set before SetData below, which reads it to disable the button.
    isApply = true;
    CoinEfectController::Creat(Node("Main/Data/Cost"), m.cost, {0, 40, 0});
    CreateTimer();
    AddCommonObject(-m.cost, 0);
    SetData(idType);
}

// Uses idType unchecked, so it has to follow the tests in Apply_Click.
void MutilmediaController::CreateTimer()
{
    const MutilmediaInfomation& m = TownScenesController::ListMutilmediaInfomation[static_cast<std::size_t>(idType)];
    TimerController::Creat("TimerMutilMedia", static_cast<float>(m.time), m.minRation, m.maxRation, TownsController::TimerPosition(2));
}

void MutilmediaController::Close_Click()
{
    AudioControl::DPlaySound("Click 1");
    if (TownPanel* panel = TownPanel::Of(&gameObject())) panel->Close();
}

// Runs once the panel has closed. It destroys nothing itself and just lets the next campaign be
// applied.
void MutilmediaController::DestroyObj() { isApply = false; }

void MutilmediaController::AddCommonObject(int dollar, int diamond) { TownPayment::Apply(dollar, diamond); }

void MutilmediaController::DeclareState()
{
    // The computed entries look at current when they are read, so they also work with no panel:
    // idType then gives -1 and both flags give false.
    engine::StateTable t("town.media");
    t.Computed("present", [] { return nlohmann::json(current != nullptr); });
    t.Computed("idType", [] { return nlohmann::json(current ? current->idType : -1); });
    t.Int("lastResult", MultimediaResultController::lastResult, 0, 1000).ResetOn(Lifecycle::Mission, 0);
    t.Computed("isApply", [] { return nlohmann::json(current && current->isApply); });
    t.Computed("types", [] {
        nlohmann::json out = nlohmann::json::array();
        for (const MutilmediaInfomation& m : TownScenesController::ListMutilmediaInfomation)
            out.push_back({{"iD", m.iD}, {"min", m.minRation}, {"max", m.maxRation}, {"time", m.time}, {"cost", m.cost}});
        return out;
    });
}
