/*
 * Fills the rate prompt with texts from the current dictionary and keeps
 * CommonObjectScript::isViewPoppup raised until OnHidden lowers it. Rating and declining both
 * close the dialog, while sharing only writes a log line and leaves it open.
 */
#include "meta/DialogShare.h"

#include "core/CommonObjectScript.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "meta/MissionControl.h"
#include "presentation/AudioControl.h"

DialogShare::DialogShare()
{
    look.openSeconds = 0.5f;
    look.closeSeconds = 0.5f;
}

void DialogShare::Awake()
{
    DialogAbs::Awake();
    main = Child("Main");
    black = Child("BgBlack");
    BodyText(ChildLabel("Main/Content"));
    AddHandler("ButtonRate", [this] { ButtonRate(); });
    AddHandler("ButtonShare", [this] { ButtonShare(); });
    AddHandler("ButtonNothank", [this] { ButtonNothank(); });
}

void DialogShare::ShowDialog(CallBackShowDialog callback)
{
    const LanguageDictionary& text = *MissionControl::Language;
    SetText("Main/BackGround/Logo/name", text["RATE"]);
    SetText("Main/Content", text["Rate_Content"]);
    SetText("Main/Rate/Label", text["RATE_IT"]);
    SetText("Main/Nothank/Label", text["NO_THANK"]);
    CommonObjectScript::isViewPoppup = true;
    // When the dialog is already up, the texts and the flag above are still set again, but the
    // base call is skipped and the callback passed in is dropped.
    if (!Show) DialogAbs::ShowDialog(std::move(callback));
}

void DialogShare::OnHidden() { CommonObjectScript::isViewPoppup = false; }

void DialogShare::ButtonRate()
{
    AudioControl::DPlaySound("Click 1");
    // The platform opens the store page; the desktop build only has a log to show it in.
    engine::Log::Info("open link: " + storeLink);
    HideDialog();
}

void DialogShare::ButtonShare() { engine::Log::Info("share: nothing to share yet"); }

void DialogShare::ButtonNothank()
{
    AudioControl::DPlaySound("Click 1");
    HideDialog();
}
