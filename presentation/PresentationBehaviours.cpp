/*
 * Ties the component names used in layout files to the code that creates each component and reads
 * its settings. Types without settings here use the templated registration. The others give a
 * callback that adds the component first, so that the setting readers have fields to fill, and
 * then returns what ReadSettings reports. A reader refuses a value by writing the reason into its
 * string and returning false.
 */
#include "presentation/PresentationBehaviours.h"

#include <nlohmann/json.hpp>

#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Object.h"
#include "presentation/AnimatorSpeedControl.h"
#include "presentation/FPSDisplay.h"
#include "presentation/HandTapHelpController.h"
#include "presentation/HelpGirlController.h"
#include "presentation/New1FontRead.h"
#include "presentation/PanelHelpController.h"
#include "presentation/PartcileResult.h"
#include "presentation/ParticleSorting.h"
#include "presentation/SortingOrderUpdate.h"
#include "presentation/SpriterSorting.h"

using engine::Layout;

void RegisterPresentationBehaviours()
{
    Layout::RegisterComponent<PartcileResult>("PartcileResult");
    Layout::RegisterComponent<SortingOrderUpdate>("SortingOrderUpdate");
    Layout::RegisterComponent<FPSDisplay>("FPSDisplay");
    Layout::RegisterComponent<HelpGirlController>("HelpGirlController");
    Layout::RegisterComponent("PanelHelpController", [](engine::Object& o, const nlohmann::json& entry, std::string& e) {
        auto* c = o.AddComponent<PanelHelpController>();
        // PanelHelpController tests each of these three pointers before using it, so it copes with
        // one that is left null.
        return Layout::ReadSettings(entry,
                                    {{"label", Layout::NodeRef(o, c->label)},
                                     {"backGroundLabel", Layout::NodeRef(o, c->backGroundLabel)},
                                     {"skipButton", Layout::NodeRef(o, c->skipButton)},
                                     {"topRise", [c](const nlohmann::json& v, std::string& why) {
                                          // The type is checked before get<float>, which would
                                          // throw on a string and turn true into 1. Whole numbers
                                          // pass as well as fractions.
                                          if (!v.is_number()) {
                                              why = "topRise must be a number";
                                              return false;
                                          }
                                          // The reader holds a copy of the pointer c, so it writes
                                          // straight into the component just added.
                                          c->topRise = v.get<float>();
                                          return true;
                                      }}},
                                    e);
    });
    Layout::RegisterComponent("HandTapHelpController", [](engine::Object& o, const nlohmann::json& entry, std::string& e) {
        auto* c = o.AddComponent<HandTapHelpController>();
        return Layout::ReadSettings(entry, {{"tapAndHoldLabel", Layout::NodeRef(o, c->tapAndHoldLabel)}}, e);
    });
    Layout::RegisterComponent("AnimatorSpeedControl", [](engine::Object& o, const nlohmann::json& entry, std::string& e) {
        auto* c = o.AddComponent<AnimatorSpeedControl>();
        return Layout::ReadSettings(entry,
                                    {{"speed", [c](const nlohmann::json& v, std::string& why) {
                                          // Just the type is tested, so zero and negative speeds
                                          // reach the component as written.
                                          if (!v.is_number()) {
                                              why = "speed must be a number";
                                              return false;
                                          }
                                          c->speed = v.get<float>();
                                          return true;
                                      }}},
                                    e);
    });
    Layout::RegisterComponent("ParticleSorting", [](engine::Object& o, const nlohmann::json& entry, std::string& e) {
        auto* c = o.AddComponent<ParticleSorting>();
        return Layout::ReadSettings(entry,
                                    {{"IgnoreTimeScale", [c](const nlohmann::json& v, std::string& why) {
                                          // A JSON 1 or "true" in quotes is refused with a reason;
                                          // get<bool> would throw on either.
                                          if (!v.is_boolean()) {
                                              why = "IgnoreTimeScale must be true or false";
                                              return false;
                                          }
                                          // The flag has to be set before ParticleSorting::Start,
                                          // which is where the animators are switched to real
                                          // time.
                                          c->IgnoreTimeScale = v.get<bool>();
                                          return true;
                                      }}},
                                    e);
    });
    Layout::RegisterComponent("SpriterSorting", [](engine::Object& o, const nlohmann::json& entry, std::string& e) {
        auto* c = o.AddComponent<SpriterSorting>();
        // SpriterSorting::Start passes this name to the sprites once, so a change after that has
        // no effect on them.
        return Layout::ReadSettings(entry, {{"sortingLayerName", Layout::Text(c->sortingLayerName)}}, e);
    });
}
