/*
 * Places the help panel's pieces so that they leave the tutorial's circles in sight, and decides
 * when a skip is offered. Update moves pending text into the label and looks for a clear place
 * again, while Watch, called by the owner with its current step, runs the idle and circle timers.
 * Both timers end in OfferSkip, which fills skipReason; that string being non-empty is what makes
 * the skip button work. Skip_Click empties it again and passes control to the owner through
 * onSkip.
 */
#include "presentation/PanelHelpController.h"

#include <cmath>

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
    Place(orientationPanel);
}

void PanelHelpController::Update()
{
    // Without a label the flag stays set, so the text waits instead of being lost.
    if (updateText && label) {
        label->SetText(textView);
        updateText = false;
    }
    KeepCirclesClear();
}

void PanelHelpController::setOrientationPanel(const std::string& side)
{
    // Any value but "LeftToRight" becomes "RightToLeft", so the two names are the only ones kept
    // here.
    orientationPanel = side == "LeftToRight" ? "LeftToRight" : "RightToLeft";
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->PlayIfHas(orientationPanel);
    Place(orientationPanel);
    KeepCirclesClear();
}

engine::Vec2 PanelHelpController::RestPlace(const Rest& r, const std::string& where) const
{
    // The layout stands the girl on the right; on the left everything mirrors. At the top
    // the panel rises on the left, clear of the weather.
    const bool left = where != "RightToLeft";
    // With topRise 300, a piece laid out at (200, -50) stands at (-200, -50) for "LeftToRight" and
    // at (-200, 250) for "Top".
    return {left ? -r.x : r.x, r.y + (where == "Top" ? topRise : 0)};
}

void PanelHelpController::Place(const std::string& where)
{
    // The layout is recorded once, before the first move. Recording it again later would take
    // mirrored places for the original ones and turn the sides round.
    if (rest_.empty())
        for (engine::Transform* child : gameObject().transform.children())
            rest_.push_back({&child->gameObject(), child->localPosition.x, child->localPosition.y});
    placement_ = where;
    for (const Rest& r : rest_) {
        engine::Vec3& p = r.object->transform.localPosition;
        const engine::Vec2 at = RestPlace(r, where);
        p = {at.x, at.y, p.z};
    }
    // The speech box turns to face the girl.
    const float face = where == "RightToLeft" ? 1.f : -1.f;
    // If the label sits under the box, the two flips cancel out (-1 times -1 is 1) and the text
    // still reads normally.
    if (backGroundLabel) {
        backGroundLabel->transform.localScale = {face, 1, 1};
        if (label) label->gameObject().transform.localScale = {face, 1, 1};
    }
}

bool PanelHelpController::CoversCircle(const std::string& where) const
{
    // The pieces as they would stand there: where they are now, moved by the difference.
    const float scale = std::fabs(gameObject().transform.lossyScale().x);
    std::vector<engine::Rect> pieces;
    for (const Rest& r : rest_) {
        const engine::Object& o = *r.object;
        // Hidden pieces cover nothing, and the skip button is left out, so it never drives the
        // panel to another side.
        if (&o == skipButton || !o.activeInHierarchy()) continue;
        const auto* w = o.GetComponent<engine::Widget>();
        if (!w) continue;
        const engine::Widget::Placement p = w->Place();
        const engine::Vec2 to = RestPlace(r, where);
        const engine::Vec3& now = o.transform.localPosition;
        // The move is in the panel's local units, so its scale converts it: from x 200 to -200 at
        // scale 0.5 shifts the centre by -200.
        const engine::Vec2 c = engine::Screen::UiToVirtual({p.centre.x + (to.x - now.x) * scale,
                                                            p.centre.y + (to.y - now.y) * scale});
        pieces.push_back({c.x - p.size.x / 2, c.y - p.size.y / 2, p.size.x, p.size.y});
    }
    for (engine::Object* circle : engine::World::Get().Named("CircleHelp")) {
        if (circle->isDestroyed() || !circle->activeInHierarchy()) continue;
        // The middle half of the ring must stay in sight: the object it marks is there.
        engine::Vec2 at, half;
        if (auto* widget = circle->GetComponent<engine::Widget>()) {
            const engine::Widget::Placement p = widget->Place();
            at = engine::Screen::UiToVirtual(p.centre);
            // A quarter of the size each way from the centre gives the middle half: a ring 100
            // wide is tested over its inner 50.
            half = {p.size.x / 4, p.size.y / 4};
        } else {
            const engine::Vec3 p = circle->transform.position();
            at = engine::Camera2D::MainWorldToVirtual({p.x, p.y});
        }
        // The comparisons include equality, so a piece that merely touches the edge of that area
        // counts as covering it.
        for (const engine::Rect& r : pieces)
            if (at.x + half.x >= r.x && at.x - half.x <= r.x + r.w && at.y + half.y >= r.y && at.y - half.y <= r.y + r.h)
                return true;
    }
    return false;
}

void PanelHelpController::KeepCirclesClear()
{
    if (!isView) return;
    // CoversCircle needs the recorded places; with none it would test no pieces and call every
    // side clear.
    if (rest_.empty()) Place(orientationPanel);
    const std::string other = orientationPanel == "LeftToRight" ? "RightToLeft" : "LeftToRight";
    // Nowhere clear: the side asked for, and the skip rule sees the hidden circle.
    std::string where = orientationPanel;
    // The side asked for is tried first each time, so the panel goes back to it as soon as the
    // circle there is gone.
    for (const std::string& candidate : {orientationPanel, other, std::string("Top")})
        if (!CoversCircle(candidate)) {
            where = candidate;
            break;
        }
    if (where != placement_) Place(where);
}

void PanelHelpController::setTextView(const std::string& text)
{
    textView = text;
    updateText = true;
}

// Showing the panel activates the next arrow along with the other children, so a step without the
// arrow must call SetNextShown(false) after this.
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
    // A hidden panel keeps its arrow hidden, whatever the step asks for.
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
    // A new step or a new tap restarts the idle count. The odd starting value of watchedStep_
    // makes an ordinary first step count as new.
    if (step != watchedStep_ || countClick != watchedClicks_) {
        watchedStep_ = step;
        watchedClicks_ = countClick;
        idleSeconds = 0;
        return;
    }
    // Unscaled time keeps the count running while the game's own time is frozen.
    idleSeconds += engine::Time::unscaledDeltaTime();
    if (idleSeconds >= idleSkipSeconds && skipReason.empty()) OfferSkip("no accepted touch for 60 s");
    const std::string trouble = checkCircles ? StepCircleTrouble() : std::string();
    // Trouble must last without a break: 1 s of it, one good frame and another 1 s stay below the
    // 1.5 s grace. With checkCircles false the timer goes back to 0.
    circleBadSeconds_ = trouble.empty() ? 0 : circleBadSeconds_ + engine::Time::unscaledDeltaTime();
    if (circleBadSeconds_ >= circleGraceSeconds) OfferSkip(trouble);
}

// Returns the first trouble found. Each active circle must be on the screen, have something
// touchable under its centre, and, unless placed by position, have that thing belong to what it
// marks.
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
        // Here the parent's name tells the two kinds apart: a circle under an object called
        // "Circle" was placed by position, so its parent is not the thing to touch.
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
        // For a circle under an icon, in a button, in a root, holder is the root. Just a hit on
        // the root itself passes here, not one on its other children.
        if (holder && hit && &hit->transform == holder) continue;
        // Going up one level takes in the button around an icon; the climb from the hit object
        // then accepts that level or anything inside it.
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
    // The owner's check is asked only when the general one finds nothing, so the general reason
    // wins.
    if (trouble.empty() && circleCheck) trouble = circleCheck();
    return trouble;
}

void PanelHelpController::OfferSkip(const std::string& why)
{
    // Watch may call this every frame while trouble lasts; the first reason is kept for the log.
    if (!skipReason.empty()) return;
    skipReason = why;
    if (skipButton) skipButton->SetActive(true);
}

void PanelHelpController::Skip_Click()
{
    // A click without an offer does nothing, so the tutorial can't be ended early through this
    // handler.
    if (skipReason.empty()) return;
    engine::Log::Info("tutorial skipped at step " + std::to_string(watchedStep_) + ": " + skipReason);
    // The reason must be cleared after the log line uses it and before SetStatusHelp, which would
    // show the button again for a non-empty reason.
    skipReason.clear();
    if (skipButton) skipButton->SetActive(false);
    SetStatusHelp(false);
    if (onSkip) onSkip();
}
