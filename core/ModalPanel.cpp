/*
 * Runs a panel through opening, open, closing and closed, using an animator state, a scale tween
 * or no animation. Open starts the animation and Opened completes it; Close and Finish pair up the
 * same way. When an animator state drives the step, the completing call may have to come from
 * outside, while a tween makes it from its own callback. Along the way the panel writes two
 * globals, the time scale and CommonObjectScript::isViewPoppup. Back key, mission end and resume
 * all go through Cancel.
 */
#include "core/ModalPanel.h"

#include <utility>

#include "core/CommonObjectScript.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Tween.h"

ModalPanel::ModalPanel(Options options) : options_(std::move(options)) {}

ModalPanel& ModalPanel::On(engine::Object& object, Options options)
{
    // An object keeps a single panel: a repeated call swaps the options and leaves the current
    // open or closing state alone.
    if (ModalPanel* existing = object.GetComponent<ModalPanel>()) {
        existing->options_ = std::move(options);
        return *existing;
    }
    return *object.AddComponent<ModalPanel>(std::move(options));
}

// Id 0 means no override, and ScaleObject then falls back to the options.
void ModalPanel::SetScaleTarget(engine::Object* target) { scaleObjectId_ = target ? target->id() : 0; }

engine::Object* ModalPanel::ScaleObject() const
{
    if (scaleObjectId_) return engine::Object::FindById(scaleObjectId_);
    if (options_.scaleTarget.empty()) return &gameObject();
    engine::Transform* t = transform().Find(options_.scaleTarget);
    // Null when the named child is absent; Open and Close then skip the tween and complete at
    // once.
    return t ? &t->gameObject() : nullptr;
}

bool ModalPanel::PlayState(const std::string& state)
{
    auto* animator = GetComponent<engine::Animator>();
    if (!animator || !animator->HasState(state)) return false;
    // A panel that freezes time needs this, because a scaled animation stands still at time scale
    // 0.
    if (options_.unscaled) animator->SetUpdateMode(engine::Animator::UpdateMode::Unscaled);
    return animator->PlayIfHas(state);
}

bool ModalPanel::isUp() const
{
    if (closing_) return false;
    // A panel opened by enabling counts as up while it is active; others follow shown_, which is
    // already true during the opening animation.
    return options_.openOnEnable ? isActiveAndEnabled() : shown_;
}

void ModalPanel::OnEnable()
{
    if (options_.openOnEnable) Open();
}

void ModalPanel::Open(std::function<void()> then)
{
    shown_ = true;
    closing_ = false;
    shownFrame_ = engine::Time::frameCount();
    afterOpen_ = std::move(then);
    if (options_.popupFlag == PopupFlag::OnShow) CommonObjectScript::isViewPoppup = true;
    if (!options_.openState.empty()) {
        // If the state is missing, control falls through to Opened, so the panel does not wait for
        // an event that would never come.
        if (PlayState(options_.openState) && options_.openedByEvent) return;
    } else if (options_.scaleTweens) {
        if (engine::Object* target = ScaleObject()) {
            tweenId_ = engine::Tween::ScaleTo(target, 1, options_.openSeconds)
                           .From(0.f)
                           .Ease(options_.openEase)
                           .Unscaled(options_.unscaled)
                           .OnComplete([this] {
                               tweenId_ = 0;
                               Opened();
                           })
                           .id();
            return;
        }
    } else if (options_.openedByEvent) {
        // The animator opens by itself (its default state, or the caller plays it).
        return;
    }
    Opened();
}

void ModalPanel::Opened()
{
    if (options_.freezeTime) engine::Time::SetTimeScale(0);
    if (options_.popupFlag == PopupFlag::OnOpened) CommonObjectScript::isViewPoppup = true;
    if (options_.opened) options_.opened();
    // The continuation is taken out of the member before it runs, so it can call Open with a new
    // one without losing it.
    if (auto then = std::exchange(afterOpen_, {})) then();
}

void ModalPanel::Close(std::function<void()> then)
{
    closing_ = true;
    // A later Close without a continuation keeps the one given earlier.
    if (then) afterClose_ = std::move(then);
    // Time runs again before the closing animation starts, so even a scaled one can play.
    if (options_.freezeTime) engine::Time::SetTimeScale(1);
    // An inactive panel would never reach the end of its animation.
    if (!gameObject().activeInHierarchy()) {
        Finish();
        return;
    }
    if (!options_.closeState.empty()) {
        // When the state plays, Finish is not called here and has to follow from the animation's
        // side.
        if (!PlayState(options_.closeState)) Finish();
        return;
    }
    if (options_.scaleTweens)
        if (engine::Object* target = ScaleObject()) {
            tweenId_ = engine::Tween::ScaleTo(target, 0, options_.closeSeconds)
                           .Ease(options_.closeEase)
                           .Unscaled(options_.unscaled)
                           .OnComplete([this] {
                               // Cleared first so that Finish does not kill the tween whose
                               // callback is running.
                               tweenId_ = 0;
                               Finish();
                           })
                           .id();
            return;
        }
    Finish();
}

void ModalPanel::Finish()
{
    // Ended from outside while its close tween still runs: that tween must not end it again.
    if (tweenId_) engine::Tween::Kill(tweenId_);
    tweenId_ = 0;
    // State is reset before the callbacks, so one of them may open the panel again.
    closing_ = false;
    shown_ = false;
    // A true answer leaves isViewPoppup as it is, so the flag does not drop between two popups.
    const bool handsOver = options_.handsOver && options_.handsOver();
    if (options_.popupFlag != PopupFlag::None && !handsOver) CommonObjectScript::isViewPoppup = false;
    auto then = std::exchange(afterClose_, {});
    if (options_.closed) options_.closed();
    if (then) then();
}

void ModalPanel::Dismiss()
{
    // Unlike Finish, this runs neither the closed callback nor the continuations, and clears the
    // popup flag without asking handsOver.
    if (tweenId_) engine::Tween::Kill(tweenId_);
    tweenId_ = 0;
    closing_ = false;
    shown_ = false;
    afterOpen_ = {};
    afterClose_ = {};
    if (options_.freezeTime) engine::Time::SetTimeScale(1);
    if (options_.popupFlag != PopupFlag::None) CommonObjectScript::isViewPoppup = false;
}

void ModalPanel::Cancel()
{
    if (!isUp()) return;
    if (options_.canCancel && !options_.canCancel()) return;
    // A custom cancel replaces Close entirely, so it must close the panel itself if that is
    // wanted.
    if (options_.cancel)
        options_.cancel();
    else
        Close();
}

void ModalPanel::Update()
{
    if (!options_.backKeyCancels && !options_.missionEndCancels) return;
    if (!isUp()) return;
    // With the guard on, a panel opened in frame 120 ignores the back key in that frame and heeds
    // it from 121, so one press cannot both open and cancel it.
    const bool back = options_.backKeyCancels && engine::Input::BackPressed() &&
                      !(options_.firstFrameGuard && engine::Time::frameCount() == shownFrame_);
    const bool end =
        options_.missionEndCancels && (CommonObjectScript::isEndGame || CommonObjectScript::isViewComplete);
    // If canCancel refuses at mission end, it is asked again each frame while the end flag stays
    // set.
    if (back || end) Cancel();
}

void ModalPanel::OnApplicationPause(bool paused)
{
    if (!paused && options_.resumeCancels) Cancel();
}

void ModalPanel::OnDestroy()
{
    // Its callbacks reach into this component.
    if (tweenId_) engine::Tween::Kill(tweenId_);
    tweenId_ = 0;
}
