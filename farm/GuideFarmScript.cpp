#include "farm/GuideFarmScript.h"

#include <cstdlib>

#include "core/CommonObjectScript.h"
#include "core/DialogResult.h"
#include "core/GuideRules.h"
#include "core/VariableSystem.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "presentation/PanelHelpController.h"

namespace {
GuideFarmScript* current = nullptr;

void EnableOnly(bool farm, bool factory, bool shop, bool city, bool storage, bool task)
{
    if (CommonObjectScript* common = CommonObjectScript::Current())
        common->setActiveButton(farm, factory, shop, city, storage, task, false, false);
}

void EnableAll()
{
    if (CommonObjectScript* common = CommonObjectScript::Current())
        common->setActiveButton(true, true, true, true, true, true, true, true);
}

// "x;y" in the guide's pixels (the circle goes under its holder), or the path of the object
// the circle goes on (so it follows it).
bool CirclePlace(const std::string& where, engine::Transform& holder, engine::Transform*& parent, engine::Vec2& at)
{
    const std::size_t semi = where.find(';');
    if (semi != std::string::npos) {
        at = {static_cast<float>(std::atoi(where.substr(0, semi).c_str())),
              static_cast<float>(std::atoi(where.substr(semi + 1).c_str()))};
        parent = &holder;
        return true;
    }
    engine::Object* target = engine::Object::Find(where);
    if (!target) return false;
    parent = &target->transform;
    at = {0, 0};
    return true;
}
} // namespace

GuideFarmScript* GuideFarmScript::Current() { return current; }

void GuideFarmScript::Awake()
{
    current = this;
    AddHandler("NextGuideText", [this] { NextGuideText(false); });
}

void GuideFarmScript::OnDestroy()
{
    if (current == this) current = nullptr;
    ClearMarks();
    if (panelHelp && !panelHelp->gameObject().isDestroyed()) engine::Object::Destroy(&panelHelp->gameObject());
    panelHelp = nullptr;
}

void GuideFarmScript::Start()
{
    level = VariableSystem::mission;
    indexGuide = CommonObjectScript::indexGuide;
    const bool runs = CommonObjectScript::isGuide && indexGuide >= 0 && GuideRules::FarmGuideRuns(level, indexGuide) &&
                      GuideRules::AreaBuilt(1);
    if (!runs) {
        GuideRules::StartGuide(1, false);
        engine::Object::Destroy(&gameObject());
        return;
    }
    const std::string file = stepFilePrefix + std::to_string(level);
    stepsLoaded_ = textGuideXML.LoadResource(file);
    if (!stepsLoaded_)
        engine::Log::Error("farm tutorial: " + file + " could not be read: " + textGuideXML.Error());
    engine::Object* panel = engine::Templates::Instantiate(PanelHelpController::templatePath);
    if (panel) {
        panel->SetName("PanelHelp");
        panelHelp = panel->GetComponent<PanelHelpController>();
    }
    if (!panelHelp) {
        engine::Log::Info("farm tutorial of mission " + std::to_string(level) + " ended: no help panel");
        EndGuide();
        return;
    }
    panelHelp->onSkip = [this] { EndGuide(); };
    EnableOnly(false, false, false, false, false, false);
    getTextGuide();
}

engine::XmlNode GuideFarmScript::Step() const
{
    if (!stepsLoaded_) return {};
    const std::string id = std::to_string(indexGuide);
    for (const engine::XmlNode& step : textGuideXML.Root().Children())
        if (step.AttributeOr("id", "") == id) return step;
    return {};
}

bool GuideFarmScript::StepHasCircles() const
{
    const engine::XmlNode step = Step();
    return step && step.ChildCount() > 0;
}

void GuideFarmScript::Update()
{
    if (!panelHelp) return;
    CommonObjectScript* common = CommonObjectScript::Current();
    // The new-items popup comes first: the panel would cover its button.
    if (common && common->isOpennew) {
        if (!isHideByNew && panelHelp->isView) panelHelp->SetStatusHelp(false);
        isHideByNew = true;
        return;
    }
    if (isHideByNew) {
        isHideByNew = false;
        getTextGuide();
    }
    if (panelHelp->countClick == 0 && (indexGuide == 9 || indexGuide == 16)) panelHelp->countClick = indexGuide - 1;
    if (panelHelp->countClick != indexGuide - 1) {
        // A step with a circle waits for its touch: a tap on the panel there would leave
        // the player past a step not done.
        if (StepHasCircles() && !touchMade_) panelHelp->countClick = indexGuide - 1;
        else NextGuideText(true);
    }
    touchMade_ = false;
    if (!panelHelp) return;
    if (countTimeShow > 0) {
        countTimeShow -= engine::Time::deltaTime();
        if (countTimeShow <= 0) {
            countTimeShow = 0;
            if (circle) circle->SetActive(true);
        }
    }
    panelHelp->Watch(indexGuide, StepHasCircles());
}

void GuideFarmScript::NextGuideText(bool bytext)
{
    if (!panelHelp) return;
    if (!bytext) {
        panelHelp->countClick += 1;
        touchMade_ = true;
        return;
    }
    const int old = indexGuide;
    indexGuide = old + 1;
    // The plots, the dump and a guide made again on a later visit read the common step.
    CommonObjectScript::indexGuide = indexGuide;
    const int now = indexGuide;
    switch (level) {
    case 1:
        if (old == 15) {
            EnableOnly(false, true, false, false, false, false);
        } else if (old == 17) {
            EnableOnly(false, false, false, false, true, false);
        } else if (old == 20) {
            EnableOnly(false, false, false, false, false, true);
        } else if (old == 22) {
            EndGuide();
            DialogResult::ShowResult();
            return;
        }
        break;
    case 3:
        if (now == 8) {
            EndGuide();
            return;
        }
        break;
    case 38:
        if (now == 4) {
            EndGuide();
            return;
        }
        break;
    case 4:
        if (now == 13) EnableOnly(false, true, false, false, false, false);
        break;
    case 8:
        if (now == 5) EnableOnly(false, true, false, false, false, false);
        break;
    case 7: case 11: case 15: case 18: case 21: case 26: case 50:
        if (now == 2) EnableOnly(false, false, false, true, false, false);
        break;
    default: break;
    }
    getTextGuide();
    getControlGuide();
}

void GuideFarmScript::getTextGuide()
{
    const engine::XmlNode step = Step();
    if (!step) {
        panelHelp->SetStatusHelp(false);
        panelHelp->OfferSkip("step " + std::to_string(indexGuide) + " is missing from the step file");
        return;
    }
    const std::string& language = VariableSystem::language;
    tempStr = language == "Vietnamese" ? step.AttributeOr("textV", "")
              : language == "Chinese"  ? step.AttributeOr("textC", "")
                                       : step.AttributeOr("textE", "");
    if (tempStr.empty()) {
        panelHelp->SetStatusHelp(false);
        panelHelp->OfferSkip("step " + std::to_string(indexGuide) + " has no text in " + language);
        return;
    }
    if (tempStr == "xxx") {
        panelHelp->SetStatusHelp(false);
        return;
    }
    panelHelp->SetStatusHelp(true);
    panelHelp->SetNextShown(!StepHasCircles());
    panelHelp->setTextView(tempStr);
}

void GuideFarmScript::ClearMarks()
{
    for (engine::Object* o : marks_)
        if (!o->isDestroyed()) engine::Object::Destroy(o);
    marks_.clear();
    circle = hander = nullptr;
}

void GuideFarmScript::getControlGuide()
{
    ClearMarks();
    if (StepHasCircles()) getCircleAndHand();
}

void GuideFarmScript::getCircleAndHand()
{
    engine::Transform* holder = gameObject().transform.Find("Circle");
    if (!holder) return;
    for (const engine::XmlNode& mark : Step().Children()) {
        engine::Vec2 at;
        engine::Transform* parent = nullptr;
        if (!CirclePlace(mark.AttributeAt(0).value_or(""), *holder, parent, at)) {
            panelHelp->OfferSkip("the circle of step " + std::to_string(indexGuide) + " has nothing to mark");
            continue;
        }
        ranger = std::atoi(mark.AttributeAt(1).value_or("1").c_str());
        if (ranger == 0) ranger = 1;
        circle = engine::Templates::Instantiate("Help/CircleHelp", &parent->gameObject());
        if (circle) {
            marks_.push_back(circle);
            circle->SetName("CircleHelp");
            circle->transform.localPosition = {at.x, at.y, 1};
            circle->transform.localScale = {static_cast<float>(ranger), static_cast<float>(ranger), 1};
        }
        if (mark.Name() == "hand") {
            hander = engine::Templates::Instantiate("Help/HandHelp", &parent->gameObject());
            if (hander) {
                marks_.push_back(hander);
                hander->SetName("Hand");
                hander->transform.localPosition = {at.x, at.y, 1};
            }
        }
        if (level == 1 && (indexGuide == 19 || indexGuide == 22) && circle) {
            countTimeShow = 1;
            circle->SetActive(false);
            if (hander) hander->SetActive(false);
        }
    }
}

void GuideFarmScript::EndGuide()
{
    ClearMarks();
    CommonObjectScript::CompleteGuide();
    EnableAll();
    engine::Object::Destroy(&gameObject());
}
