/*
 * Offers two ways to get hearts back: paying diamonds or asking friends. Both buttons hide this
 * dialog before opening the next one. Paying goes through a ConfirmBox whose accept callback runs
 * the static Refill, which needs nothing from this dialog and so works whatever has become of it.
 */
#include "meta/DialogRefill.h"

#include "core/CommonObjectScript.h"
#include "core/ConfirmBox.h"
#include "core/VariableSystem.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "meta/MissionControl.h"
#include "presentation/AudioControl.h"

DialogRefill::DialogRefill()
{
    look.background = "BgBlack";
    look.panel = "Main";
    look.openSeconds = 0.4f;
    look.closeSeconds = 0.2f;
}

// The look names set in the constructor are used here to switch background and panel off, so
// nothing shows until ShowDialog.
void DialogRefill::Awake()
{
    DialogAbs::Awake();
    AddHandler("ButtonRefill", [this] { ButtonRefill(); });
    AddHandler("ButtonAskFriends", [this] { ButtonAskFriends(); });
    AddHandler("ButtonClose", [this] { HideDialog(); });
    if (engine::Object* bg = Child(look.background)) bg->SetActive(false);
    if (engine::Object* panel = Child(look.panel)) panel->SetActive(false);
}

void DialogRefill::SetLabel(const char* path, const std::string& text)
{
    engine::Object* o = Child(path);
    if (auto* l = o ? o->GetComponent<engine::Label>() : nullptr) l->SetText(text);
}

void DialogRefill::ShowDialog(CallBackShowDialog)
{
    SetLabel("Main/Bg1/Texture/Title", (*MissionControl::Language)["REFILL"]);
    SetLabel("Main/AskFriend/Label", (*MissionControl::Language)["Ask_friends"]);
    SetLabel("Main/Refill/Label", (*MissionControl::Language)["Refill"]);
    DialogAbs::ShowDialog();
}

void DialogRefill::HideDialog(CallBackHideDialog) { DialogAbs::HideDialog(); }

bool DialogRefill::Refill()
{
    // Diamonds are taken before hearts are given, so a refused payment leaves the hearts as they
    // were.
    if (VariableSystem::diamond < refillPrice) return false;
    if (!VariableSystem::AddDiamond(-refillPrice)) return false;
    // With 2 hearts of 5, 3 are added. At or above the maximum AddHeart is not called, so extra
    // hearts are not taken away.
    const int missing = VariableSystem::MaxHeart - VariableSystem::heart;
    if (missing > 0) AudioControl::AddHeart(missing);
    return true;
}

void DialogRefill::ButtonRefill()
{
    AudioControl::DPlaySound("Click 1");
    engine::Object* copy = engine::Templates::Instantiate(ConfirmBox::templatePath, &gameObject());
    ConfirmBox* box = copy ? copy->GetComponent<ConfirmBox>() : nullptr;
    HideDialog();
    if (!box) {
        engine::Log::Error("refill: no confirm dialog at \"" + ConfirmBox::templatePath + "\"");
        return;
    }
    // Set after HideDialog so that the flag is true for the confirm box, whatever hiding did to
    // it.
    CommonObjectScript::isViewPoppup = true;
    LanguageDictionary& text = *MissionControl::Language;
    box->ShowDialog(text["Refill"], text["refill_heart"], [] { Refill(); }, [] {});
    if (copy) {
        // Written after ShowDialog so that these captions replace whatever the box put there.
        if (engine::Transform* t = copy->transform.Find("Main/Ok/LabelOK"))
            if (auto* l = t->gameObject().GetComponent<engine::Label>()) l->SetText(text["Ok"]);
        if (engine::Transform* t = copy->transform.Find("Main/Cancel/LabelCancel"))
            if (auto* l = t->gameObject().GetComponent<engine::Label>()) l->SetText(text["Cancel"]);
    }
}

void DialogRefill::ButtonAskFriends()
{
    AudioControl::DPlaySound("Click 1");
    HideDialog();
    MissionControl::ShowAskForFriend();
}
