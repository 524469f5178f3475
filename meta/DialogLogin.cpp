/*
 * Asks the player to log in and hands the answer to whichever screen set the hooks. Both buttons,
 * and the back key through ButtonNothank, end in Answer.
 */
#include "meta/DialogLogin.h"

#include "core/CommonObjectScript.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "meta/MissionControl.h"
#include "presentation/AudioControl.h"

DialogLogin::DialogLogin()
{
    look.openSeconds = 0.3f;
    look.closeSeconds = 0.3f;
}

DialogLogin* DialogLogin::Find()
{
    // Walks the scene roots because a find by name would miss an inactive prompt.
    for (engine::Object* root : engine::World::Get().roots())
        if (root->name() == "DialogLogin" && !root->isDestroyed())
            if (auto* d = root->GetComponent<DialogLogin>()) return d;
    return nullptr;
}

void DialogLogin::Awake()
{
    DialogAbs::Awake();
    BodyText(ChildLabel("Main/Content"));
    AddHandler("ButtonLogin", [this] { ButtonLogin(); });
    AddHandler("ButtonNothank", [this] { ButtonNothank(); });
}

void DialogLogin::ShowDialog(CallBackShowDialog callback)
{
    const LanguageDictionary& text = *MissionControl::Language;
    SetText("Main/Content", text["Login_content"]);
    SetText("Main/Logo/name", text["CONNECT"]);
    SetText("Main/Login/Label", text["LOGIN"]);
    SetText("Main/Nothank/Label", text["NO_THANK"]);
    CommonObjectScript::isViewPoppup = true;
    // A prompt already up gets fresh texts only; its callback is not passed on.
    if (!Show) DialogAbs::ShowDialog(std::move(callback));
}

void DialogLogin::ButtonLogin() { Answer(onLogin); }

void DialogLogin::ButtonNothank() { Answer(onNothank); }

void DialogLogin::Answer(const std::function<void()>& hook)
{
    // The flow that opened the dialog answers; shown on its own, either button closes it.
    if (hook) {
        hook();
        return;
    }
    AudioControl::DPlaySound("Click 1");
    HideDialog();
}

void DialogLogin::OnHidden() { CommonObjectScript::isViewPoppup = false; }
