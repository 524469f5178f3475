#include "presentation/PanelHelpController.h"

#include "engine/Animator.h"
#include "engine/Camera2D.h"
#include "engine/PointerDispatcher.h"
#include "engine/Screen.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/HelpGirlController.h"

void PanelHelpController::Awake()
{
    countClick = 0;
    AddHandler("OnClick", [this] { OnClick(); });
    AddHandler("BtnNext_Click", [this] { BtnNext_Click(); });
    AddHandler("Skip_Click", [this] { Skip_Click(); });
    AddHandler("CompleteAnimation", [this] { CompleteAnimation(); });
    if (skipButton) skipButton->SetActive(false);
}

void PanelHelpController::Update()
{
    if (updateText && label) {
        label->SetText(textView);
        updateText = false;
    }
}

void PanelHelpController::setOrientationPanel(const std::string& side)
{
    orientationPanel = side;
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (side == "RightToLeft") {
        if (animator) animator->PlayIfHas("RightToLeft");
        return;
    }
    if (animator) animator->PlayIfHas("LeftToRight");
    // The girl stands on the left: the speech box turns to face her.
    if (backGroundLabel) {
        backGroundLabel->transform.localPosition = {-205, -235, 0};
        backGroundLabel->transform.localScale = {-1, 1, 1};
        if (label) label->gameObject().transform.localScale = {-1, 1, 1};
    }
    if (engine::Transform* next = gameObject().transform.Find("BtnNext")) {
        engine::Vec3 p = next->localPosition;
        next->localPosition = {p.x - 410, p.y, p.z};
    }
    if (engine::Transform* girl = gameObject().transform.Find("Girl")) {
        engine::Vec3 p = girl->localPosition;
        if (p.x > 0) girl->localPosition = {-p.x, p.y, p.z};
    }
}

void PanelHelpController::setTextView(const std::string& text)
{
    textView = text;
    updateText = true;
}

void PanelHelpController::SetStatusHelp(bool view)
{
    isView = view;
    // The skip stays reachable even while the step hides the panel.
    for (engine::Transform* child : gameObject().transform.children())
        if (&child->gameObject() != skipButton) child->gameObject().SetActive(view);
    if (skipButton) skipButton->SetActive(!skipReason.empty());
}

void PanelHelpController::SetNextShown(bool shown)
{
    if (engine::Transform* next = gameObject().transform.Find("BtnNext")) next->gameObject().SetActive(shown && isView);
}

void PanelHelpController::OnClick()
{
    countClick += 1;
    HelpGirlController::Talk();
}

void PanelHelpController::BtnNext_Click() { OnClick(); }

void PanelHelpController::CompleteAnimation() { HelpGirlController::Talk(); }

void PanelHelpController::Watch(int step, bool checkCircles)
{
    checksCircles = checkCircles;
    if (step != watchedStep_ || countClick != watchedClicks_) {
        watchedStep_ = step;
        watchedClicks_ = countClick;
        idleSeconds = 0;
        return;
    }
    idleSeconds += engine::Time::unscaledDeltaTime();
    if (idleSeconds >= idleSkipSeconds && skipReason.empty()) OfferSkip("no accepted touch for 60 s");
    const std::string trouble = checkCircles ? StepCircleTrouble() : std::string();
    circleBadSeconds_ = trouble.empty() ? 0 : circleBadSeconds_ + engine::Time::unscaledDeltaTime();
    if (circleBadSeconds_ >= circleGraceSeconds) OfferSkip(trouble);
}

std::string PanelHelpController::CircleTrouble()
{
    for (engine::Object* circle : engine::World::Get().Named("CircleHelp")) {
        if (circle->isDestroyed() || !circle->activeInHierarchy()) continue;
        engine::Vec2 at;
        if (auto* widget = circle->GetComponent<engine::Widget>())
            at = engine::Screen::UiToVirtual(widget->Place().centre);
        else {
            const engine::Vec3 p = circle->transform.position();
            at = engine::Camera2D::MainWorldToVirtual({p.x, p.y});
        }
        if (at.x < 0 || at.y < 0 || at.x > engine::Screen::kVirtualWidth || at.y > engine::Screen::kVirtualHeight)
            return "a circle is off-screen";
        engine::Object* hit = engine::PointerDispatcher::HitTest(at);
        if (!hit) return "a circle is over nothing touchable";
        // A circle a guide placed by position marks whatever is there, unless the help
        // panel itself covers it.
        engine::Transform* owner = circle->transform.parent();
        if (owner && owner->gameObject().name() == "Circle") {
            for (engine::Transform* t = &hit->transform; t; t = t->parent())
                if (t->gameObject().GetComponent<PanelHelpController>()) return "a circle is under the help panel";
            continue;
        }
        // Otherwise it marks its parent (or, on an icon, the button holding it): what a
        // touch there reaches must be one of theirs.
        // A hit area on the object holding that button (the pay button's is on its root)
        // reaches it too.
        engine::Transform* holder = owner && owner->parent() ? owner->parent()->parent() : nullptr;
        if (holder && hit && &hit->transform == holder) continue;
        if (owner && owner->parent()) owner = owner->parent();
        bool touchable = false;
        for (engine::Transform* t = hit ? &hit->transform : nullptr; t && !touchable; t = t->parent())
            touchable = t == owner;
        if (!touchable) return "a circle is over nothing touchable";
    }
    return {};
}

std::string PanelHelpController::StepCircleTrouble() const
{
    std::string trouble = CircleTrouble();
    if (trouble.empty() && circleCheck) trouble = circleCheck();
    return trouble;
}

void PanelHelpController::OfferSkip(const std::string& why)
{
    if (!skipReason.empty()) return;
    skipReason = why;
    if (skipButton) skipButton->SetActive(true);
}

void PanelHelpController::Skip_Click()
{
    if (skipReason.empty()) return;
    engine::Log::Info("tutorial skipped at step " + std::to_string(watchedStep_) + ": " + skipReason);
    skipReason.clear();
    if (skipButton) skipButton->SetActive(false);
    SetStatusHelp(false);
    if (onSkip) onSkip();
}
