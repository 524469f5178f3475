/*
 * Runs a tutorial step by step from a step file. Begin loads the file, makes the help panel and
 * shows the first text; from then on Update compares the panel's click count with the step number,
 * and a difference moves the guide on through NextGuideText. Each such move asks OnAdvance first,
 * then writes the text and rebuilds the circles and hands, which Update keeps on their objects.
 * While a step waits, the count must stay one below indexGuide.
 */
#include "core/StepGuide.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CommonObjectScript.h"
#include "core/VariableSystem.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PointerDispatcher.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UiRoot.h"
#include "presentation/PanelHelpController.h"

namespace {
// "x;y" in the guide's pixels, or the path of the object to mark: the circle goes where a
// touch on it lands (the areas do not scroll while their tutorial runs).
bool IsPosition(const std::string& where) { return where.find(';') != std::string::npos; }

// Leaves `at` untouched and returns false when the object is not found or has no touch point.
// "120;-40" gives (120, -40) directly, while an object's point is converted from virtual screen to
// guide pixels.
bool CirclePlace(const std::string& where, engine::Vec2& at)
{
    if (IsPosition(where)) {
        const std::size_t semi = where.find(';');
        at = {static_cast<float>(std::atoi(where.substr(0, semi).c_str())),
              static_cast<float>(std::atoi(where.substr(semi + 1).c_str()))};
        return true;
    }
    engine::Object* target = engine::Object::Find(where);
    if (!target) return false;
    const auto point = engine::PointerDispatcher::VirtualPointOf(*target);
    if (!point) return false;
    at = engine::Screen::VirtualToUi(*point);
    return true;
}
// The hand points from below right of its tip: near the right or bottom edge it is
// turned round (picture mirrored, pivot with it) so that it stays on screen.
void PointHand(engine::Object& hand, engine::Vec2 at)
{
    auto* image = hand.GetComponent<engine::Image>();
    if (!image) return;
    engine::Vec3& scale = hand.transform.localScale;
    // A mirrored picture has a negative scale, so the size needs the absolute value.
    const float w = image->size.x * std::fabs(scale.x), h = image->size.y * std::fabs(scale.y);
    // Measured as the picture stands unmirrored.
    const float pivotX = scale.x < 0 ? 1 - image->pivot.x : image->pivot.x;
    const float pivotY = scale.y < 0 ? 1 - image->pivot.y : image->pivot.y;
    // The origin is the screen centre, so the right edge is at 640 on a 1280 wide screen. With
    // at.x 600, pivotX 0.2 and w 100 the picture would reach 680, so it is flipped.
    const bool flipX = at.x + (1 - pivotX) * w > engine::Screen::kVirtualWidth / 2.f;
    const bool flipY = at.y - pivotY * h < -engine::Screen::kVirtualHeight / 2.f;
    // Flips only when the wanted side differs from the present one; FollowTargets calls this
    // repeatedly and the hand would otherwise keep turning.
    if (flipX != (scale.x < 0)) {
        scale.x = -scale.x;
        image->pivot.x = 1 - image->pivot.x;
    }
    if (flipY != (scale.y < 0)) {
        scale.y = -scale.y;
        image->pivot.y = 1 - image->pivot.y;
    }
}
} // namespace

void StepGuide::EnableOnly(bool farm, bool factory, bool shop, bool city, bool storage, bool task)
{
    if (CommonObjectScript* common = CommonObjectScript::Current())
        common->setActiveButton(farm, factory, shop, city, storage, task, false, false);
}

void StepGuide::EnableAll()
{
    if (CommonObjectScript* common = CommonObjectScript::Current())
        common->setActiveButton(true, true, true, true, true, true, true, true);
}

void StepGuide::Awake() { AddHandler("NextGuideText", [this] { NextGuideText(false); }); }

void StepGuide::OnDestroy()
{
    ClearMarks();
    // The panel is made without a parent and its callbacks hold this guide, so it has to go when
    // the guide goes.
    if (panelHelp && !panelHelp->gameObject().isDestroyed()) engine::Object::Destroy(&panelHelp->gameObject());
    panelHelp = nullptr;
}

bool StepGuide::Begin(const std::string& file, const std::string& area)
{
    stepsLoaded_ = textGuideXML.LoadResource(file);
    // The guide carries on without its steps: the panel still comes up, and getTextGuide then
    // offers the skip.
    if (!stepsLoaded_)
        engine::Log::Error(area + " tutorial: " + file + " could not be read: " + textGuideXML.Error());
    engine::Object* panel = engine::Templates::Instantiate(PanelHelpController::templatePath);
    if (panel) {
        panel->SetName("PanelHelp");
        panelHelp = panel->GetComponent<PanelHelpController>();
    }
    if (!panelHelp) {
        engine::Log::Info(area + " tutorial of mission " + std::to_string(level) + " ended: no help panel");
        // The HUD buttons are opened again here, and the guide is already being destroyed when the
        // caller gets false.
        EndGuide();
        return false;
    }
    panelHelp->onSkip = [this] { EndGuide(); };
    panelHelp->circleCheck = [this] { return MarkTrouble(); };
    // Buttons are closed only once the panel exists, since its skip is a way to open them again.
    EnableOnly(false, false, false, false, false, false);
    getTextGuide();
    return true;
}

engine::XmlNode StepGuide::Step() const
{
    if (!stepsLoaded_) return {};
    const std::string id = std::to_string(indexGuide);
    // Ids are compared as text, so "3" matches step 3 but "03" does not; the first match wins.
    for (const engine::XmlNode& step : textGuideXML.Root().Children())
        if (step.AttributeOr("id", "") == id) return step;
    return {};
}

bool StepGuide::StepHasCircles() const
{
    const engine::XmlNode step = Step();
    return step && step.ChildCount() > 0;
}

void StepGuide::Update()
{
    if (!panelHelp) return;
    CommonObjectScript* common = CommonObjectScript::Current();
    // The new-items popup comes first: the panel would cover its button.
    if (common && common->isOpennew) {
        // Hides the panel once, when the popup appears; isHideByNew then remembers to bring the
        // text back after it closes.
        if (!isHideByNew && panelHelp->isView) panelHelp->SetStatusHelp(false);
        isHideByNew = true;
        return;
    }
    if (isHideByNew) {
        isHideByNew = false;
        getTextGuide();
    }
    // A guide made at a later step (a return to the area) starts counting there.
    if (panelHelp->countClick == 0 && indexGuide > 1) {
        // By default step 5 resumes with 4 clicks and waits; an area that answers 5 makes the
        // guide move on to step 6.
        panelHelp->countClick = ResumeClicks(indexGuide);
        // Resumed past its step: the player did what it asked (went where it sent them).
        if (panelHelp->countClick != indexGuide - 1) touchMade_ = true;
    }
    // At step 3 the resting count is 2. A touch makes it 3, the guide moves to step 4, and count
    // and step agree again.
    if (panelHelp->countClick != indexGuide - 1) {
        // A step with a circle waits for its touch: a tap on the panel there would leave
        // the player past a step not done.
        if (StepHasCircles() && !touchMade_) panelHelp->countClick = indexGuide - 1;
        else NextGuideText(true);
    }
    // A touch counts for one pass only, so it cannot release a later circle step.
    touchMade_ = false;
    // The step just taken may have ended the guide, and OnDestroy clears panelHelp.
    if (!panelHelp) return;
    Tick();
    FollowTargets();
    panelHelp->Watch(indexGuide, StepHasCircles());
}

void StepGuide::NextGuideText(bool bytext)
{
    if (!panelHelp) return;
    if (!bytext) {
        // Only records the touch; Update makes the move, so a handler never changes the step
        // itself.
        panelHelp->countClick += 1;
        touchMade_ = true;
        return;
    }
    const int old = indexGuide;
    indexGuide = old + 1;
    // The plots, the dump and a guide made again on a later visit read the common step.
    CommonObjectScript::indexGuide = indexGuide;
    // True means the tutorial has ended, so no text or marks may be made for the new step.
    if (OnAdvance(old, indexGuide)) return;
    getTextGuide();
    getControlGuide();
}

void StepGuide::getTextGuide()
{
    const engine::XmlNode step = Step();
    // Without a step there is nothing to touch or read, so the player is offered the skip instead
    // of being stuck.
    if (!step) {
        panelHelp->SetStatusHelp(false);
        panelHelp->OfferSkip("step " + std::to_string(indexGuide) + " is missing from the step file");
        return;
    }
    const std::string& language = VariableSystem::language;
    // Any language other than Vietnamese and Chinese falls back to the English text.
    tempStr = language == "Vietnamese" ? step.AttributeOr("textV", "")
              : language == "Chinese"  ? step.AttributeOr("textC", "")
                                       : step.AttributeOr("textE", "");
    if (tempStr.empty()) {
        panelHelp->SetStatusHelp(false);
        panelHelp->OfferSkip("step " + std::to_string(indexGuide) + " has no text in " + language);
        return;
    }
    // A panel hidden on purpose, so unlike an empty text it offers no skip.
    if (tempStr == "xxx") {
        panelHelp->SetStatusHelp(false);
        return;
    }
    panelHelp->SetStatusHelp(true);
    // The next button shows only on steps without circles; a circle step is left by making its
    // touch.
    panelHelp->SetNextShown(!StepHasCircles());
    panelHelp->setTextView(tempStr);
}

void StepGuide::ClearMarks()
{
    for (const Mark& m : marks_)
        if (!m.object->isDestroyed()) engine::Object::Destroy(m.object);
    marks_.clear();
    circle = hander = nullptr;
    // Takes back any lift made by getCircleAndHand; a negative baseOrder_ means no order has been
    // saved yet.
    if (auto* root = GetComponent<engine::UiRoot>(); root && baseOrder_ >= 0) root->sortingOrder = baseOrder_;
}

// Returns an empty text when nothing is wrong. Hands, hidden marks and circles placed by position
// are not checked.
std::string StepGuide::MarkTrouble() const
{
    for (const Mark& m : marks_) {
        if (m.target.empty() || m.object->isDestroyed() || !m.object->activeInHierarchy() ||
            m.object->name() != "CircleHelp")
            continue;
        const engine::Object* target = engine::Object::Find(m.target);
        const auto* widget = m.object->GetComponent<engine::Widget>();
        if (!target || !widget) return "the circle's object " + m.target + " is gone";
        const engine::Object* hit = engine::PointerDispatcher::HitTest(engine::Screen::UiToVirtual(widget->Place().centre));
        bool reaches = false;
        // Climbs from the object hit to its parents, so a hit on a child of the target, such as a
        // button's label, also counts.
        for (const engine::Transform* t = hit ? &hit->transform : nullptr; t && !reaches; t = t->parent())
            reaches = t == &target->transform;
        if (!reaches) return "the circle on " + m.target + " is over something else";
    }
    return {};
}

void StepGuide::FollowTargets()
{
    for (const Mark& m : marks_) {
        if (m.target.empty() || m.object->isDestroyed()) continue;
        engine::Vec2 at;
        // While the object has no touch point the mark stays at its last place.
        if (!CirclePlace(m.target, at)) continue;
        m.object->transform.localPosition = {at.x, at.y, 1};
        if (m.object->name() == "Hand") PointHand(*m.object, at);
    }
}

void StepGuide::getControlGuide()
{
    ClearMarks();
    if (StepHasCircles()) getCircleAndHand();
}

void StepGuide::getCircleAndHand()
{
    engine::Transform* holder = gameObject().transform.Find("Circle");
    if (!holder) return;
    engine::UiRoot* root = GetComponent<engine::UiRoot>();
    // Saved once, before the first lift, so a raised order is not taken for the guide's own.
    if (root && baseOrder_ < 0) baseOrder_ = root->sortingOrder;
    int order = baseOrder_;
    // A first pass over all marks finds the highest order needed, as the circles share one root.
    // With the guide at 10 and a target under a root at 20, the result is 21.
    for (const engine::XmlNode& mark : Step().Children()) {
        const std::string where = mark.AttributeAt(0).value_or("");
        if (IsPosition(where)) continue;
        engine::Object* target = engine::Object::Find(where);
        for (engine::Transform* t = target ? &target->transform : nullptr; t; t = t->parent())
            if (auto* r = t->gameObject().GetComponent<engine::UiRoot>()) order = std::max(order, r->sortingOrder + 1);
    }
    if (root && baseOrder_ >= 0) root->sortingOrder = order;
    for (const engine::XmlNode& mark : Step().Children()) {
        engine::Vec2 at;
        engine::Transform* parent = holder;
        // A mark without a place is left out and the skip offered; the step's other marks are
        // still made.
        if (!CirclePlace(mark.AttributeAt(0).value_or(""), at)) {
            panelHelp->OfferSkip("the circle of step " + std::to_string(indexGuide) + " has nothing to mark");
            continue;
        }
        const std::string where = mark.AttributeAt(0).value_or("");
        const std::string target = IsPosition(where) ? std::string() : where;
        ranger = std::atoi(mark.AttributeAt(1).value_or("1").c_str());
        // A size that is not a number reads as 0, which would shrink the circle to nothing.
        if (ranger == 0) ranger = 1;
        circle = engine::Templates::Instantiate("Help/CircleHelp", &parent->gameObject());
        if (circle) {
            marks_.push_back({circle, target});
            circle->SetName("CircleHelp");
            circle->transform.localPosition = {at.x, at.y, 1};
            circle->transform.localScale = {static_cast<float>(ranger), static_cast<float>(ranger), 1};
        }
        if (mark.Name() == "hand") {
            hander = engine::Templates::Instantiate("Help/HandHelp", &parent->gameObject());
            if (hander) {
                marks_.push_back({hander, target});
                hander->SetName("Hand");
                hander->transform.localPosition = {at.x, at.y, 1};
                PointHand(*hander, at);
            }
        }
    }
    AfterCircles();
}

// Jumps without asking OnAdvance. The click count is set to match the step, or Update would see a
// difference and try to move on.
void StepGuide::GoToStep(int step)
{
    if (!panelHelp) return;
    indexGuide = step;
    CommonObjectScript::indexGuide = step;
    panelHelp->countClick = step - 1;
    getTextGuide();
    getControlGuide();
}

// Also the path taken by the panel's skip. The help panel itself goes in OnDestroy, after the
// guide object is destroyed here.
void StepGuide::EndGuide()
{
    ClearMarks();
    CommonObjectScript::CompleteGuide();
    EnableAll();
    engine::Object::Destroy(&gameObject());
}
