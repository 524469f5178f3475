/*
 * Drives the tutorial panel in the factory, the town and the village survey. Each frame the active
 * scene's name picks a routine, which makes the panel if needed and compares the area's step
 * counter with the panel's tap count to show a line, hide the panel or set the next step. The
 * counters live outside this component and are moved by the areas as well, so steps without a rule
 * simply wait for the player. The static functions at the end report whichever panel is speaking,
 * falling back to the farm's and then the store's guide.
 */
#include "help/CreatAndControlPanelHelp.h"

#include "core/CommonObjectScript.h"
#include "core/GuideRules.h"
#include "core/Lifecycle.h"
#include "core/VariableSystem.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/StateRegistry.h"
#include "engine/StateTable.h"
#include "engine/StateValue.h"
#include "engine/Templates.h"
#include <nlohmann/json.hpp>
#include "factory/FactoryFloorHelp.h"
#include "farm/GuideFarmScript.h"
#include "store/GuideShopScript.h"
#include "factory/FactoryScenesController.h"
#include "presentation/PanelHelpController.h"
#include "town/TownScenesController.h"
#include "town/TownsController.h"

namespace {
// Lets the static functions reach the live controller; null while there is none.
CreatAndControlPanelHelp* current = nullptr;
} // namespace

bool CreatAndControlPanelHelp::HasFactoryRules(int mission) { return mission == 1 || mission == 4 || mission == 8 || mission == 13; }

void CreatAndControlPanelHelp::Awake()
{
    current = this;
    // The step outlives this component, so a new controller has to start the factory's count again
    // from 0.
    FactoryFloorHelp::Step() = 0;
}

void CreatAndControlPanelHelp::OnDestroy()
{
    // A newer controller may already have registered itself in Awake; its entry must survive the
    // destruction of the older one.
    if (current == this) current = nullptr;
}

void CreatAndControlPanelHelp::Update()
{
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    if (scene == "Factory") FactoryHelp();
    else if (scene == "Town") TownHelp();
    else if (scene == "VilageResearch") SurveyHelp();
}

void CreatAndControlPanelHelp::CreatPanel(const std::string& side)
{
    // Set once a panel object has been made. The routines also take it as the sign that the
    // tutorial's opening work, such as StartHelp, is done.
    if (isUpdate) return;
    engine::Object* panel = engine::Templates::Instantiate(PanelHelpController::templatePath);
    if (!panel) {
        engine::Log::Error("CreatAndControlPanelHelp: no help panel template");
        return;
    }
    panel->SetName("PanelHelp");
    panelHelpClone = panel->GetComponent<PanelHelpController>();
    // The template may lack the controller component; panelHelpClone then stays null and the
    // calling routine ends the tutorial.
    if (panelHelpClone) panelHelpClone->setOrientationPanel(side);
    isUpdate = true;
}

bool CreatAndControlPanelHelp::ShowLine(const std::vector<std::string>& lines, int countText)
{
    // Line numbers count from 0, so five lines accept 0 to 4. A number outside the list offers the
    // player the skip instead of reading past the end. The panel must exist, which both callers
    // check first.
    if (countText < 0 || countText >= static_cast<int>(lines.size())) {
        panelHelpClone->OfferSkip("line " + std::to_string(countText) + " is missing from the step file");
        return false;
    }
    panelHelpClone->setTextView(lines[static_cast<std::size_t>(countText)]);
    return true;
}

void CreatAndControlPanelHelp::ResetPanelHelp(bool isView, int countText, int countClick)
{
    // Safe to repeat every frame: the panel's status is switched only when it differs from the
    // wanted one. When the line is missing the panel is hidden, yet the step is still set, so the
    // rules move on.
    if (!panelHelpClone) return;
    if (isView && !ShowLine(FactoryScenesController::ListTextIntroduce, countText)) isView = false;
    if (panelHelpClone->isView != isView) panelHelpClone->SetStatusHelp(isView);
    FactoryFloorHelp::Step() = countClick;
}

void CreatAndControlPanelHelp::ResetPanelHelpTown(bool isView, int countText, int countClick)
{
    // Works as ResetPanelHelp does, but with the town's lines and the town's counter. The survey
    // uses it too, since it shares that counter.
    if (!panelHelpClone) return;
    if (isView && !ShowLine(TownScenesController::ListTextIntroduce, countText)) isView = false;
    if (panelHelpClone->isView != isView) panelHelpClone->SetStatusHelp(isView);
    TownScenesController::countClickHelpPanel = countClick;
}

void CreatAndControlPanelHelp::StartHelp()
{
    CommonObjectScript::isGuide = true;
    if (CommonObjectScript* common = CommonObjectScript::Current())
        common->setActiveButton(false, false, false, false, false, false, false, false);
}

void CreatAndControlPanelHelp::EndHelp()
{
    CommonObjectScript::CompleteGuide();
    if (CommonObjectScript* common = CommonObjectScript::Current())
        common->setActiveButton(true, true, true, true, true, true, true, true);
}

// Static and free of component state, so the skip callback can call it without capturing anything.
// Clearing isHelp makes the next FactoryHelp call take its early exit, which is where a panel
// still on view gets hidden.
void CreatAndControlPanelHelp::EndFactoryHelp()
{
    FactoryFloorHelp::RemovePointers();
    FactoryFloorHelp::RemoveAll("HandTapHelp");
    FactoryScenesController::isHelp = false;
    CommonObjectScript::CompleteGuide();
    if (CommonObjectScript* common = CommonObjectScript::Current())
        common->setActiveButton(true, true, true, true, true, true, true, true);
}

void CreatAndControlPanelHelp::FactoryHelp()
{
    if (!FactoryScenesController::isHelp || !GuideRules::AreaBuilt(2)) {
        // The tutorial ended (its last step or the skip): the panel goes with it.
        if (panelHelpClone && panelHelpClone->isView) panelHelpClone->SetStatusHelp(false);
        return;
    }
    const int mission = VariableSystem::mission;
    // First frame of the tutorial only: make the panel, connect the skip and close the HUD
    // buttons.
    if (!isUpdate) {
        CreatPanel(mission == 4 || mission == 8 ? "LeftToRight" : "RightToLeft");
        if (!panelHelpClone) {
            // No panel to speak through: the tutorial cannot be followed, so it is not held.
            engine::Log::Info("factory tutorial of mission " + std::to_string(mission) + " ended: no help panel");
            EndFactoryHelp();
            return;
        }
        panelHelpClone->onSkip = [] { EndFactoryHelp(); };
        // Only the factory is taught now: the HUD opens when the tutorial ends.
        StartHelp();
    }
    if (!panelHelpClone) return;
    // The new-items popup comes first: the panel would cover its button.
    CommonObjectScript* common = CommonObjectScript::Current();
    if (common && common->isOpennew) {
        if (panelHelpClone->isView) panelHelpClone->SetStatusHelp(false);
        return;
    }
    // A reference: when a rule below sets a new step, s changes with it, and Watch at the end is
    // given the new step. The tap count t is a copy taken before the rules run.
    int& s = FactoryFloorHelp::Step();
    const int t = panelHelpClone->countClick;
    if (!HasFactoryRules(mission)) {
        panelHelpClone->OfferSkip("mission " + std::to_string(mission) + " has no factory steps");
    } else if (mission == 1) {
        if (s <= 2) ResetPanelHelp(true, t, t);
        else if (s == 3) ResetPanelHelp(false, 0, 3);
        else if (s == 7) ResetPanelHelp(true, 3, 8);
        else if (s == 8 && t == 4) ResetPanelHelp(true, 4, 9);
        else if (s == 9 && t == 5) ResetPanelHelp(false, 0, 10);
        else if (s == 13) ResetPanelHelp(true, 5, 14);
        else if (s == 14 && t == 6) ResetPanelHelp(false, 0, 15);
        else if (s == 16) ResetPanelHelp(true, 6, 17);
        else if (s == 17 && t == 7) ResetPanelHelp(false, 0, 18);
        else if (s == 19) ResetPanelHelp(true, 7, 20);
        else if (s == 20 && t == 8) ResetPanelHelp(false, 0, 21);
    } else if (mission == 4) {
        if (s <= 0) ResetPanelHelp(true, 0, t);
        else if (s == 1) ResetPanelHelp(false, 0, 1);
    } else if (mission == 8) {
        if (s <= 0) ResetPanelHelp(true, 0, t);
        else if (s == 1) ResetPanelHelp(false, 0, 1);
        else if (s == 3) ResetPanelHelp(true, 1, 4);
        else if (s == 4 && t == 2) ResetPanelHelp(false, 0, 5);
    } else if (mission == 13) {
        if (s <= 0) ResetPanelHelp(true, 0, t);
        else if (s == 1) ResetPanelHelp(false, 0, 1);
        // Every broken machine is being repaired (the floor moves the step).
        else if (s == 2) {
            // Returns at once, because the tutorial is over and there is no step left to watch.
            EndFactoryHelp();
            return;
        }
    }
    // While the panel speaks the touch asked for is on it; hidden, it is under a circle.
    panelHelpClone->Watch(s, !panelHelpClone->isView);
}

namespace {
// The panel speaking now: the factory's or the farm guide's.
const PanelHelpController* SpeakingPanel()
{
    // The first one found answers. A farm guide that has no panel gives null here, and the store's
    // guide is then not asked.
    if (current && current->panelHelpClone) return current->panelHelpClone;
    if (const GuideFarmScript* guide = GuideFarmScript::Current()) return guide->panelHelp;
    if (const GuideShopScript* guide = GuideShopScript::Current()) return guide->panelHelp;
    return nullptr;
}
} // namespace

void CreatAndControlPanelHelp::TownHelp()
{
    // Only a tutorial whose steps are written is driven (and held) by the panel.
    if (!TownScenesController::isHelp || !GuideRules::AreaBuilt(4)) {
        if (panelHelpClone && panelHelpClone->isView) panelHelpClone->SetStatusHelp(false);
        return;
    }
    const int mission = VariableSystem::mission;
    if (!isUpdate) {
        // The side depends on the mission: 7 and 18 use "RightToLeft", the other missions
        // "LeftToRight".
        CreatPanel(mission == 7 || mission == 18 ? "RightToLeft" : "LeftToRight");
        if (!panelHelpClone) {
            engine::Log::Info("town tutorial of mission " + std::to_string(mission) + " ended: no help panel");
            TownsController::EndHelp();
            return;
        }
        panelHelpClone->onSkip = [] { TownsController::EndHelp(); };
        StartHelp();
    }
    if (!panelHelpClone) return;
    int& s = TownScenesController::countClickHelpPanel;
    const int t = panelHelpClone->countClick;
    if (mission == 2) {
        if (s <= 0) ResetPanelHelpTown(true, t, t);
        else if (s == 1) ResetPanelHelpTown(false, 0, 1);
        else if (s == 2) ResetPanelHelpTown(true, 1, 3);
        else if (s == 3 && t == 2) ResetPanelHelpTown(false, 0, 4);
    } else if (mission == 7 || mission == 18 || mission == 21) {
        if (s <= 1) {
            if (t <= 1) ResetPanelHelpTown(true, t, t);
            else ResetPanelHelpTown(false, 0, t);
        } else if (panelHelpClone->isView) {
            panelHelpClone->SetStatusHelp(false);
        }
    } else if (mission == 11) {
        if (s <= 2) {
            if (t <= 2) ResetPanelHelpTown(true, t, t);
            else ResetPanelHelpTown(false, 0, t);
        } else if (s == 3) {
            if (panelHelpClone->isView) ResetPanelHelpTown(false, 0, 3);
        } else if (s == 8) ResetPanelHelpTown(true, 3, 9);
        else if (s == 9 && t == 4) ResetPanelHelpTown(true, 4, 10);
        else if (s == 10 && t == 5) ResetPanelHelpTown(false, 0, 11);
    } else if (mission == 50) {
        // The town says nothing: the markers lead to the research office. The step is set
        // once, so that the office and its panel can move it on.
        if (panelHelpClone->isView) panelHelpClone->SetStatusHelp(false);
        if (s < 1) s = 1;
    } else if (mission == 15 || mission == 26) {
        if (s <= 1) {
            if (t <= 1) ResetPanelHelpTown(true, t, t);
            else ResetPanelHelpTown(false, 0, t);
        } else if (s == 2) {
            if (panelHelpClone->isView) ResetPanelHelpTown(false, 0, 2);
        } else if (s == 5) ResetPanelHelpTown(true, 2, 6);
        else if (s == 6 && t == 3) ResetPanelHelpTown(false, 0, 7);
    } else {
        panelHelpClone->OfferSkip("mission " + std::to_string(mission) + " has no town steps");
    }
    panelHelpClone->Watch(s, !panelHelpClone->isView);
}

void CreatAndControlPanelHelp::SurveyHelp()
{
    if (!TownScenesController::isHelp || VariableSystem::mission != 50 || !GuideRules::AreaBuilt(4)) {
        // The house markers belong to this component, so they are cleared here as well whenever
        // the survey is not running.
        houseMarkers_.Clear();
        if (panelHelpClone && panelHelpClone->isView) panelHelpClone->SetStatusHelp(false);
        return;
    }
    int& s = TownScenesController::countClickHelpPanel;
    if (!isUpdate) {
        CreatPanel("RightToLeft");
        if (!panelHelpClone) {
            engine::Log::Info("survey tutorial of mission 50 ended: no help panel");
            TownsController::EndHelp();
            return;
        }
        // Captures this, unlike the factory's and the town's skips, because the markers must go
        // together with the tutorial.
        panelHelpClone->onSkip = [this] {
            houseMarkers_.Clear();
            TownsController::EndHelp();
        };
        StartHelp();
        // The town's steps end at the office's apply; the survey counts its own from 0.
        s = 0;
    }
    if (!panelHelpClone) return;
    const int t = panelHelpClone->countClick;
    if (s <= 0) {
        if (t <= 0) ResetPanelHelpTown(true, t, t);
        else ResetPanelHelpTown(false, 0, t);
    } else if (s == 1) {
        ResetPanelHelpTown(false, 0, 2);
    } else if (s == 7) {
        ResetPanelHelpTown(true, 1, 8);
    } else if (s == 8 && t == 2) {
        ResetPanelHelpTown(true, 2, 9);
    } else if (s == 9 && t == 3) {
        // The last line is read with a tap like the others before the tutorial ends.
        ResetPanelHelpTown(false, 0, 9);
        houseMarkers_.Clear();
        TownsController::EndHelp();
        return;
    }
    // Houses 0 to 4 are asked for in turn at steps 2 to 6.
    const int house = s >= 2 && s <= 6 ? s - 2 : -1;
    // The house is looked up and marked only when it changes, not every frame. Step 4, for
    // example, gives house 2 and the path "Vilage/Houses/House2"; a step outside 2 to 6 gives -1
    // and clears the markers.
    if (house != markedHouse_) {
        markedHouse_ = house;
        if (house < 0) houseMarkers_.Clear();
        else houseMarkers_.Show(engine::Object::Find("Vilage/Houses/House" + std::to_string(house)));
    }
    panelHelpClone->Watch(s, !panelHelpClone->isView);
}

std::string CreatAndControlPanelHelp::Line()
{
    const PanelHelpController* p = SpeakingPanel();
    if (!p || !p->isView) return {};
    // While updateText is set the stored textView is answered instead of the label's text;
    // textView also serves when the panel has no label.
    return p->updateText ? p->textView : (p->label ? p->label->text : p->textView);
}

void CreatAndControlPanelHelp::DeclareState()
{
    engine::StateTable t("help");
    // Bound to the factory's counter itself, held to 0 to 100, and put back to 0 for a new mission
    // or another try. The town's step below has a getter only.
    t.Int("factoryStep", FactoryFloorHelp::Step(), 0, 100).ResetOn(Lifecycle::Mission | Lifecycle::TryAgain, 0);
    t.Computed("line", [] { return nlohmann::json(Line()); });
    t.Computed("townStep", [] { return nlohmann::json(TownScenesController::countClickHelpPanel); });
    // The farm's and the store's steps: -1 without a guide; a write shows that step.
    const auto guideStep = [](const char* path, StepGuide* (*guide)()) {
        // Keeps the function that finds the guide rather than a guide pointer, since a guide can
        // come and go between two accesses.
        engine::StateRegistry::RegisterField(
            path, [guide] { return nlohmann::json(guide() ? guide()->indexGuide : -1); },
            [guide](const nlohmann::json& v, std::string& e) {
                StepGuide* g = guide();
                if (!g) {
                    e = "no guide runs";
                    return false;
                }
                int step = 0;
                // The value must be a step from 1 to 100; otherwise the write fails and the guide
                // stays where it is.
                if (!engine::StateValue::ReadInt(v, 1, 100, step, e)) return false;
                g->GoToStep(step);
                return true;
            });
    };
    // The cast gives both guides the common StepGuide type, and a lambda without captures converts
    // to the plain function pointer guideStep takes.
    guideStep("help.farmStep", [] { return static_cast<StepGuide*>(GuideFarmScript::Current()); });
    guideStep("help.storeStep", [] { return static_cast<StepGuide*>(GuideShopScript::Current()); });
    t.Computed("shown", [] {
        const PanelHelpController* p = SpeakingPanel();
        return nlohmann::json(p && p->isView);
    });
    // While the step asks for a touch, every circle shown lies on screen over something
    // touchable, clear of the panel.
    t.Computed("circlesOk", [] {
        // True as well when there is no panel, or when the panel's present step asks for no circle
        // check.
        const PanelHelpController* p = SpeakingPanel();
        return nlohmann::json(!p || !p->checksCircles || p->StepCircleTrouble().empty());
    });
    t.Computed("circleTrouble", [] { return nlohmann::json(PanelHelpController::CircleTrouble()); });
    // Where the panel stands: "RightToLeft", "LeftToRight", "Top"; empty without one.
    t.Computed("panelPlace", [] {
        const PanelHelpController* p = SpeakingPanel();
        return nlohmann::json(p ? p->placement() : std::string());
    });
    t.Computed("skipOffered", [] {
        const PanelHelpController* p = SpeakingPanel();
        return nlohmann::json(p && !p->skipReason.empty());
    });
}
