#include "core/PanelPauseController.h"

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "core/CommonObjectScript.h"
#include "core/ConfirmBox.h"
#include "core/LoadingScene.h"
#include "core/MissionTexts.h"
#include "core/ModalPanel.h"
#include "core/VariableSystem.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "presentation/AudioControl.h"

PanelPauseController::PanelPauseController()
{
    AddHandler("StopTime", [this] { StopTime(); });
    AddHandler("InVisible", [this] { InVisible(); });
    AddHandler("Play_Click", [this] { Play_Click(); });
    AddHandler("RePlay_Click", [this] { RePlay_Click(); });
    AddHandler("Menu_Click", [this] { Menu_Click(); });
    AddHandler("Help_Click", [this] { Help_Click(); });
    AddHandler("Sound_Click", [this] { Sound_Click(); });
    AddHandler("Music_Click", [this] { Music_Click(); });
    AddHandler("QC_Click", [this] { QC_Click(); });
}

void PanelPauseController::RequestBanner(bool show)
{
    // The banner component answers by handler name; a scene without one shows no banner.
    if (engine::Object* banner = engine::Object::Find("BannerAdControl"))
        banner->SendMessage(show ? "ShowBanner" : "HideBanner");
}

ModalPanel& PanelPauseController::Modal()
{
    if (modal_) return *modal_;
    ModalPanel::Options o;
    // The animator opens the panel by itself ("Visible"); its end runs StopTime.
    o.openedByEvent = true;
    o.closeState = "Invisible";
    o.backKeyCancels = true;
    o.missionEndCancels = true;
    o.firstFrameGuard = true;
    o.popupFlag = ModalPanel::PopupFlag::OnOpened;
    o.freezeTime = true;
    // Under the exit confirmation the back key is that panel's.
    o.canCancel = [this] { return !(PanelComfirmExitMenu && PanelComfirmExitMenu->activeSelf()); };
    o.cancel = [this] { Play_Click(); };
    o.closed = [this] { Closed(); };
    // Help, replay and the exit confirmation take over the popup flag.
    o.handsOver = [this] { return IDButtonInPause == 1 || IDButtonInPause == 3 || IDButtonInPause == 4; };
    modal_ = &ModalPanel::On(gameObject(), std::move(o));
    return *modal_;
}

void PanelPauseController::Click()
{
    AudioControl::DPlaySound("Click 1");
}

void PanelPauseController::Awake()
{
    Modal();
    if (!audioControl) audioControl = AudioControl::Instance();
    if (!PanelComfirmExitMenu)
        if (engine::Transform* t = transform().Find("PanelComfirmExitMenu")) PanelComfirmExitMenu = &t->gameObject();
    if (!label)
        if (engine::Transform* t = transform().Find("PanelLeft/Label")) label = t->gameObject().GetComponent<engine::Label>();
}

void PanelPauseController::OnEnable()
{
    int draw = engine::Random::Range(0, 1000);
    bool even = draw % 2 == 0;
    if (textureFuture.size() >= 2) {
        if (textureFuture[0]) textureFuture[0]->SetActive(even);
        if (textureFuture[1]) textureFuture[1]->SetActive(!even);
    }
    RefreshSwitchPictures();
    RequestBanner(true);
}

void PanelPauseController::Start()
{
    if (label) label->SetText(MissionTexts::Text("MISSION") + " " + std::to_string(VariableSystem::mission));
}

void PanelPauseController::RefreshSwitchPictures()
{
    if (texture.size() < 4) return;
    if (btn_Sound) btn_Sound->SetSprite(AudioControl::soundEnable ? texture[0] : texture[1]);
    if (btn_Mussic) btn_Mussic->SetSprite(AudioControl::musicEnable ? texture[2] : texture[3]);
}

void PanelPauseController::Close(int id)
{
    IDButtonInPause = id;
    Modal().Close();
}

void PanelPauseController::StopTime() { Modal().Opened(); }

void PanelPauseController::Play_Click()
{
    AdvertisingSystem::Control(AD::Native, "107");
    Click();
    Close(2);
}

void PanelPauseController::Menu_Click()
{
    AdvertisingSystem::Control(AD::Native, "102");
    Click();
    Close(1);
}

void PanelPauseController::Help_Click()
{
    Click();
    engine::Transform* parent = transform().parent();
    engine::Transform* help = parent ? parent->Find("DialogHelp") : nullptr;
    if (!help) {
        // Freezing the game under a dialog that is not there would leave a stopped game
        // with nothing on screen: resume play instead.
        engine::Log::Warning("pause panel: no \"DialogHelp\" beside it");
        Close(2);
        return;
    }
    Close(3);
    CommonObjectScript::isViewPoppup = false;
    help->gameObject().SetActive(true);
    help->gameObject().SendMessage("ShowDialog");
}

void PanelPauseController::RePlay_Click()
{
    AdvertisingSystem::Control(AD::Native, "101");
    Click();
    Play_Click();
    engine::Object* copy = engine::Templates::Instantiate(DialogConfirm, transform().parent() ? &transform().parent()->gameObject() : nullptr);
    engine::Time::SetTimeScale(1);
    auto* dialog = copy ? copy->GetComponent<ConfirmBox>() : nullptr;
    if (!dialog) {
        // Left on the play path: no frozen game without a dialog over it.
        engine::Log::Error("pause panel: no confirmation dialog at \"" + DialogConfirm + "\"");
        return;
    }
    IDButtonInPause = 4;
    replayDialogId_ = copy->id();
    engine::Object* panel = &gameObject();
    std::uint64_t panelId = panel->id();
    dialog->ShowDialog(
        MissionTexts::Text("Try_Again"), MissionTexts::Text("try_again_detail"),
        [panelId] {
            // Back to the map, which reopens this mission's briefing.
            LoadingScene::ShowLoadingScene("Mission", true);
            // Hidden rather than destroyed: the common object still refers to its panel
            // until the map has loaded.
            if (engine::Object* p = engine::Object::FindById(panelId)) p->SetActive(false);
            engine::Time::SetTimeScale(1);
        },
        [] { engine::Time::SetTimeScale(1); });
}

ConfirmBox* PanelPauseController::replayDialog() const
{
    engine::Object* o = replayDialogId_ ? engine::Object::FindById(replayDialogId_) : nullptr;
    return o && !o->isDestroyed() ? o->GetComponent<ConfirmBox>() : nullptr;
}

void PanelPauseController::InVisible() { Modal().Finish(); }

void PanelPauseController::Closed()
{
    switch (IDButtonInPause) {
    case 3:
    case 4:
        // The help or confirmation dialog now covers a frozen game.
        gameObject().SetActive(false);
        engine::Time::SetTimeScale(0);
        break;
    case 1:
        // The panel stays under the exit confirmation and comes back when it is cancelled.
        if (PanelComfirmExitMenu) {
            PanelComfirmExitMenu->SetActive(true);
            if (auto* a = PanelComfirmExitMenu->GetComponent<engine::Animator>()) a->PlayIfHas("Visible");
        }
        break;
    default:
        gameObject().SetActive(false);
        break;
    }
    RequestBanner(false);
}

void PanelPauseController::Sound_Click()
{
    AdvertisingSystem::Control(AD::Native, "107");
    Click();
    if (AudioControl::soundEnable)
        AudioControl::StopAllSound();
    else
        AudioControl::ResumeAllSound();
    RefreshSwitchPictures();
}

void PanelPauseController::Music_Click()
{
    AdvertisingSystem::Control(AD::Native, "107");
    Click();
    if (AudioControl::musicEnable)
        AudioControl::StopAllMusic();
    else
        AudioControl::ResumeAllMusic();
    RefreshSwitchPictures();
}

void PanelPauseController::QC_Click()
{
    Click();
    // The address is a setting so it can change without a new build.
    engine::Application::Get().OpenUrl(engine::PlayerPrefs::GetString("promotion_url", promotionUrl));
}
