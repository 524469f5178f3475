/*
 * Runs the start menu, from its opening animation to the change to the map. Awake finds the parts
 * and registers the button handlers; Start loads sound and language, then lets the logo grow
 * before the play button wakes. Play and a successful login both lead to the "Mission" scene, and
 * exitScene makes sure it is requested only once. Update walks the pig, handles the back key and
 * wakes the play button if the animation has not.
 */
#include "meta/MenuControll.h"

#include <cmath>

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "ads/Analytics.h"
#include "core/CommonObjectScript.h"
#include "core/DString.h"
#include "core/LoadingScene.h"
#include "core/VariableSystem.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "meta/DialogConfirm.h"
#include "meta/MissionControl.h"
#include "meta/SocialLogin.h"
#include "presentation/AudioControl.h"
#include "presentation/FactoryTexts.h"
#include "social/DFB.h"

namespace {
// Null when the path does not exist, so each part of the menu may be absent.
engine::Object* ChildOf(engine::Component& c, const std::string& path)
{
    engine::Transform* t = c.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}
} // namespace

void MenuControll::Awake()
{
    pig = ChildOf(*this, "Pig");
    if (engine::Object* o = ChildOf(*this, "Play")) play = o->GetComponent<engine::Button>();
    if (engine::Object* o = ChildOf(*this, "TouchStart")) lbTouchStart = o->GetComponent<engine::Label>();
    AddHandler("PlayButton", [this] { PlayButton(); });
    AddHandler("LoginButton", [this] { LoginButton(); });
    AddHandler("Btn_Moregame_Click", [this] { Btn_Moregame_Click(); });
    AddHandler("Btn_Feedback_Click", [this] { Btn_Feedback_Click(); });
}

void MenuControll::Start()
{
    Analytics::LogScreen("Menu Screen");
    AudioControl::LoadSwitches();
    // Must come before RedrawTexts, which dereferences MissionControl::Language without a test.
    MissionControl::LoadLanguage();
    // Play stays off until BackgroundMoveFinish, so a tap cannot cut into the opening.
    if (play) play->SetInteractable(false);
    if (lbTouchStart) lbTouchStart->gameObject().SetActive(false);
    FactoryTexts::SetLaguage();
    RedrawTexts();
    AudioControl::DPlayMusicInstance("Nhac menu", true, false, 1);
    // The title grows in; then the field turns and the play button wakes.
    if (engine::Object* logo = ChildOf(*this, "Logo")) {
        logo->transform.localScale = {0, 0, 1};
        engine::Tween::ScaleTo(logo, 1, 0.6f).Ease(engine::Ease::OutBack).Unscaled(true).OnComplete([this] {
            CallbackLogoScaleFinish();
            BackgroundMoveFinish();
        });
    } else {
        // Without a logo no callback would come, so the button wakes right away.
        BackgroundMoveFinish();
    }
}

void MenuControll::RedrawTexts()
{
    const LanguageDictionary& text = *MissionControl::Language;
    if (lbTouchStart) lbTouchStart->SetText(text["TOUCH_START"]);
    // Labels missing from the layout are skipped.
    auto set = [this](const std::string& path, const std::string& value) {
        if (engine::Object* o = ChildOf(*this, path))
            if (auto* label = o->GetComponent<engine::Label>()) label->SetText(value);
    };
    set("Play/Label", text["PLAY"]);
    set("Moregame/Label", text["MORE_GAMES"]);
    set("Feedback/Label", text["FEEDBACK"]);
    set("Login/Label", text["LOGIN"]);
}

void MenuControll::BackgroundMoveFinish()
{
    if (play) play->SetInteractable(true);
    if (lbTouchStart) lbTouchStart->gameObject().SetActive(true);
}

void MenuControll::CallbackLogoScaleFinish()
{
    if (engine::Object* turn = ChildOf(*this, "Logo/Xoay")) turn->SetActive(true);
}

// Walks the pig between x = -250 and 250 at a speed independent of the frame rate.
void MenuControll::StrollPig()
{
    if (!pig) return;
    engine::Vec3& at = pig->transform.localPosition;
    const float step = pigSpeed_ * engine::Time::deltaTime();
    // More than one step away it moves one step: at 100 with target 250 and step 2 it goes to 102.
    // Closer than that it is set right on the target, so it cannot overshoot and tremble around
    // it.
    if (std::fabs(pigTarget_ - at.x) > step) {
        at.x += pigTarget_ > at.x ? step : -step;
        return;
    }
    at.x = pigTarget_;
    // At the end of each leg it turns round and now and then jumps.
    pigTarget_ = pigTarget_ < 0 ? 250.f : -250.f;
    // Negating the x scale mirrors the picture, so it faces the way it walks.
    pig->transform.localScale.x = -pig->transform.localScale.x;
    // The jump moves only the child "Pig/lon", up to 40 and back to 0, so it does not disturb the
    // walk, which moves the parent.
    if (engine::Random::Range(0, 3) == 1)
        if (engine::Object* body = ChildOf(*this, "Pig/lon"))
            engine::Tween::MoveYTo(body, 40, 0.25f).Ease(engine::Ease::OutQuad).OnComplete([body] {
                engine::Tween::MoveYTo(body, 0, 0.25f).Ease(engine::Ease::InQuad);
            });
}

void MenuControll::Update()
{
    StrollPig();
    time += engine::Time::deltaTime();
    // A fallback: about every five seconds a play button that is still off is switched on, so an
    // animation that never finishes cannot lock the menu.
    if (time > 5) {
        time = 0;
        if (play && !play->interactable) play->SetInteractable(true);
    }
    if (engine::Input::BackPressed()) {
        AdvertisingSystem::Control(AD::Quit);
        if (CommonObjectScript::isViewPoppup) CommonObjectScript::isViewPoppup = false;
    }
#ifdef TILLMART_DEV_KEYS
    // A clean profile for trying the first start again.
    if (engine::Input::GetKeyDown("X")) {
        engine::PlayerPrefs::DeleteAll();
        // Adds the difference to 8, so 20 diamonds get -12.
        VariableSystem::AddDiamond(8 - VariableSystem::diamond);
    }
#endif
}

void MenuControll::PlayButton()
{
    // Further taps while the scene is changing are ignored.
    if (exitScene) return;
    AudioControl::DPlaySound("Click 1");
    MissionControl::GetFriendsList();
    LoadingScene::ShowLoadingScene("Mission", true);
    exitScene = true;
}

void MenuControll::LoginButton()
{
    AudioControl::DPlaySound("Click 1");
    // Tested before isShowLogin is set, so leaving here does not block the next tap.
    if (!DFB::isInit) {
        SocialLogin::ShowConfirm();
        return;
    }
    // One login at a time; a failed one may be tried again.
    if (isShowLogin || exitScene) return;
    isShowLogin = true;
    // Already logged in: no dialog is needed, only the friends and the map.
    if (DFB::IsLoggedIn()) {
        MissionControl::GetFriendsList();
        LoggedIn();
        return;
    }
    // The login may outlast the menu, so the callback keeps the object's id and looks the menu up
    // again.
    const std::uint64_t self = gameObject().id();
    SocialLogin::Run([self](bool in) {
        engine::Object* o = engine::Object::FindById(self);
        auto* menu = o && !o->isDestroyed() ? o->GetComponent<MenuControll>() : nullptr;
        if (!menu) return;
        // Cleared on success and failure alike; otherwise a failed login could not be repeated.
        menu->isShowLogin = false;
        if (!in) {
            SocialLogin::ShowFailed();
            return;
        }
        menu->LoggedIn();
    });
}

void MenuControll::LoggedIn()
{
    // A login from the menu goes on to the map, where the friends are.
    if (exitScene) return;
    LoadingScene::ShowLoadingScene("Mission", true);
    exitScene = true;
}

void MenuControll::Btn_Moregame_Click()
{
    AudioControl::DPlaySound("Click 1");
    // The host opens the developer's page of games.
    AdvertisingSystem::Control(AD::MoreExciting);
}

void MenuControll::Btn_Feedback_Click()
{
    AudioControl::DPlaySound("Click 1");
    // Only the text follows the player's language; the subject is fixed.
    const std::string body = DString::ForLanguage("Please send us your advise: ", "Hãy góp ý với chúng tôi: ",
                                                  "请给我们提出建议：");
    engine::Log::Info("mail to " + feedbackAddress + ": Tillmart Feedback / " + body);
}
