/*
 * Tells the layout loader how to create core's components and the scene manager how to build
 * core's scenes. Registration only stores factories and builders; the work happens when a scene is
 * opened. An area is then assembled in BuildArea from shared templates, the templates added
 * through AddMissionTemplate and the content set through SetAreaContent. Both registries are read
 * at build time, so a later change counts from the next build. LeaveMissionForMap is the
 * counterpart that clears the mission away.
 */
#include "core/CoreScenes.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/Analytics.h"
#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/ConfirmBox.h"
#include "core/DString.h"
#include "core/LanguageText.h"
#include "core/DialogAskResult.h"
#include "core/DialogResult.h"
#include "core/DialogTask.h"
#include "core/ItemTask.h"
#include "core/ResultPanelController.h"
#include "core/LoadingScene.h"
#include "core/LoadingStartMenu.h"
#include "core/Loading.h"
#include "core/MissionStart.h"
#include "core/PanelChangeDolarController.h"
#include "core/PanelComfirmExitController.h"
#include "core/PanelNewItemScript.h"
#include "core/PanelPauseController.h"
#include "core/StartScene.h"
#include "core/WarningTextView.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "presentation/AudioControl.h"
#include "presentation/PresentationBehaviours.h"

using engine::Layout;
using engine::Object;
using Json = nlohmann::json;

namespace {

// A null parent and an unknown path both give null, so callers need a single test.
Object* Child(Object* parent, const std::string& path)
{
    engine::Transform* t = parent ? parent->transform.Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void BuildScene(const std::string& name) { Layout::BuildScene("Scenes/" + name); }

} // namespace

// Called from RegisterCoreScenes and from CommonObjectTemplate::Register, so it may run more than
// once in a start-up; keep it to registrations.
void RegisterCoreBehaviours()
{
    LanguageText::Register();
    // The result's firework and the other presentation helpers the panels here use.
    RegisterPresentationBehaviours();
    Layout::RegisterComponent<LoadingScene>("LoadingScene");
    Layout::RegisterComponent<LoadingStartMenu>("LoadingStartMenu");
    Layout::RegisterComponent<Loading>("Loading");
    Layout::RegisterComponent<StartScene>("StartScene");
    Layout::RegisterComponent<DialogTask>("DialogTask");
    Layout::RegisterComponent<ItemTask>("ItemTask");
    Layout::RegisterComponent<DialogAskResult>("DialogAskResult");
    Layout::RegisterComponent<DialogResult>("DialogResult");
    Layout::RegisterComponent<ResultPanelController>("ResultPanelController");
    // Components with settings need a factory of their own: it adds the component, then ties each
    // settings key of the layout entry to a field. The keys are part of the layout format, so
    // renaming one here means changing the layout files too. The result of ReadSettings is passed
    // on with its error text.
    Layout::RegisterComponent("WarningTextView", [](Object& o, const Json& entry, std::string& e) {
        auto* view = o.AddComponent<WarningTextView>();
        return Layout::ReadSettings(entry,
                                    {{"anchorControl", Layout::NodeRef(o, view->anchorControl)},
                                     {"LBWarningText", Layout::NodeRef(o, view->LBWarningText)}},
                                    e);
    });
    Layout::RegisterComponent("PanelPauseController", [](Object& o, const Json& entry, std::string& e) {
        auto* pause = o.AddComponent<PanelPauseController>();
        return Layout::ReadSettings(entry,
                                    {{"label", Layout::NodeRef(o, pause->label)},
                                     {"btn_Sound", Layout::NodeRef(o, pause->btn_Sound)},
                                     {"btn_Mussic", Layout::NodeRef(o, pause->btn_Mussic)},
                                     {"texture", Layout::Texts(pause->texture)},
                                     {"textureFuture", Layout::NodeRefs(o, pause->textureFuture)},
                                     {"PanelComfirmExitMenu", Layout::NodeRef(o, pause->PanelComfirmExitMenu)},
                                     {"DialogConfirm", Layout::Text(pause->DialogConfirm)}},
                                    e);
    });
    Layout::RegisterComponent("PanelComfirmExitController", [](Object& o, const Json& entry, std::string& e) {
        auto* exit = o.AddComponent<PanelComfirmExitController>();
        return Layout::ReadSettings(entry, {{"arrayLabel", Layout::NodeRefs(o, exit->arrayLabel)}}, e);
    });
    Layout::RegisterComponent("PanelChangeDolarController", [](Object& o, const Json& entry, std::string& e) {
        auto* panel = o.AddComponent<PanelChangeDolarController>();
        return Layout::ReadSettings(entry, {{"arrayLabel", Layout::NodeRefs(o, panel->arrayLabel)}}, e);
    });
    Layout::RegisterComponent("PanelNewItemScript", [](Object& o, const Json& entry, std::string& e) {
        auto* popup = o.AddComponent<PanelNewItemScript>();
        // The result is tested here rather than returned directly, so the step below is queued
        // only for a popup whose settings were accepted.
        if (!Layout::ReadSettings(entry,
                                  {{"listItems", Layout::NodeRefs(o, popup->listItems)},
                                   {"listTextures", Layout::NodeRefs(o, popup->listTextures)},
                                   {"listSprites", Layout::NodeRefs(o, popup->listSprites)},
                                   {"listLabels", Layout::NodeRefs(o, popup->listLabels)},
                                   {"methodMultimedia", Layout::Texts(popup->methodMultimedia)},
                                   {"methodResearchs", Layout::Texts(popup->methodResearchs)}},
                                  e))
            return false;
        // Every slot stays hidden until the popup is given its items.
        Layout::AfterTree([popup](std::string&) {
            popup->setDataShow({}, nullptr);
            return true;
        });
        return true;
    });
    // The dialog's behaviour lives above core: the hook attaches it, when there is one.
    Layout::RegisterComponent("DialogConfirm", [](Object& o, const Json&, std::string&) {
        // Attach gives null while no hook is set. That result is ignored on purpose of the return
        // below: the layout still loads, only without the behaviour.
        ConfirmBox::Attach(o);
        return true;
    });
}

namespace {

// ---------------------------------------------------------------- scenes

// The task list lives for the whole run, beside the audio player: the briefing on the map
// fills it before the mission's first area exists.
void EnsureRunObjects()
{
    // The player is created only when there is none, so coming back to a scene does not start a
    // second one.
    if (!AudioControl::Instance()) AudioControl::CreatePlayer();
    DialogTask::Instance();
}

void BuildStartScene()
{
    // The run-long objects come first, so they already exist when the scene's own behaviours are
    // created.
    EnsureRunObjects();
    BuildScene("StartScene");
}

void BuildLoadingScene()
{
    EnsureRunObjects();
    BuildScene("LoadingScene");
}

// A static inside the function is constructed at first use, so areas can be registered from other
// source files whatever the order of their initialisation.
std::map<std::string, std::function<void()>>& AreaContent()
{
    static std::map<std::string, std::function<void()>> content;
    return content;
}

// Kept in the order of registration, which is also the order in which BuildArea instantiates them.
std::vector<std::string>& MissionTemplates()
{
    static std::vector<std::string> paths;
    return paths;
}

// The stand-in floor's caption in the player's language.
std::string AreaName(const std::string& scene)
{
    // The texts are English, Vietnamese and Chinese. A scene without a line here, such as
    // VilageResearch, is captioned with its scene name.
    if (scene == "Farm") return DString::ForLanguage("Farm", "Nông trại", "农场");
    if (scene == "Factory") return DString::ForLanguage("Factory", "Nhà máy", "工厂");
    if (scene == "Store") return DString::ForLanguage("Store", "Siêu thị", "超市");
    if (scene == "Town") return DString::ForLanguage("Town", "Thị trấn", "小镇");
    return scene;
}

// Builds one area in a fixed order: the plain floor if needed, the task list, the dialogs, the
// common object, the mission templates, the area's own content, and last the warning text and
// loading overlay. Content comes after the shared objects so that it can look them up, for example
// through CommonObjectScript::Current.
void BuildArea(const std::string& scene)
{
    const auto content = AreaContent().find(scene);
    // Both tests are needed: a scene may have no entry, or an entry holding an empty function, and
    // calling an empty std::function throws.
    const bool hasContent = content != AreaContent().end() && content->second;
    // An area without content of its own yet shows a plain floor with its name.
    if (!hasContent) {
        // For Factory the ground picture is "Scenes/Factory/Ground". In the template, Ground must
        // carry an Image and Name/Label a Label, because both components are used directly.
        if (Object* floor = engine::Templates::Instantiate("Scenes/Area")) {
            if (Object* ground = Child(floor, "Ground")) ground->GetComponent<engine::Image>()->SetSprite("Scenes/" + scene + "/Ground");
            if (Object* name = Child(floor, "Name/Label")) name->GetComponent<engine::Label>()->SetText(AreaName(scene));
        }
    }
    // The running mission's common object comes along; a copy would only remove itself.
    DialogTask::Instance();
    // The end-early question and the result come with every area scene; a copy that finds
    // the mission's own one already there removes itself.
    for (const std::string& dialog : {DialogAskResult::templatePath, DialogResult::templatePath})
        if (engine::Templates::Has(dialog)) engine::Templates::Instantiate(dialog);
    // Unlike the dialogs above, this one is created only when the mission has none yet, so moving
    // from Farm to Factory keeps the same object with its clock and stars.
    if (!CommonObjectScript::Current() && engine::Templates::Has(CommonObjectScript::templatePath))
        engine::Templates::Instantiate(CommonObjectScript::templatePath);
    // Copies that come with a later scene discard themselves, as the common object does.
    for (const std::string& path : MissionTemplates())
        if (engine::Templates::Has(path)) engine::Templates::Instantiate(path);
    // The iterator from the top still holds even if something built in between registered another
    // area, since inserting into a std::map does not invalidate iterators.
    if (hasContent) content->second();
    engine::Templates::Instantiate("Common/WarningText");
    engine::Templates::Instantiate("Common/LoadingScene");
}

} // namespace

void LeaveMissionForMap()
{
    // Leaving a mission ends it: its per-mission objects go, the game runs again and the
    // booster shop is set up afresh (boosters last one mission).
    for (Object* common : Object::FindObjectsWithTag(CommonObjectScript::tag)) Object::Destroy(common);
    // Both tracks are stopped by name, so this works without knowing which of them is playing.
    AudioControl::StopMusic("Nhac nen 1");
    AudioControl::StopMusic("Nhac nen 2");
    // The time scale is global and outlives the scene; a mission left while paused would otherwise
    // carry its scale over to the map.
    engine::Time::SetTimeScale(1);
    // Raised last, so listeners run after the destroy requests, the music stop and the time reset.
    Lifecycle::Raise(Lifecycle::MapBuilt);
}

// Setting a scene again replaces its earlier builder. The name must equal one of the area names
// registered below, or the builder is never called.
void SetAreaContent(const std::string& scene, std::function<void()> build) { AreaContent()[scene] = std::move(build); }

// Duplicates are not filtered: a path added twice is instantiated twice in every area, so add each
// one once.
void AddMissionTemplate(const std::string& templatePath) { MissionTemplates().push_back(templatePath); }

void RegisterCoreScenes()
{
    RegisterCoreBehaviours();
    DialogTask::Register();
    DialogResult::Register();

    engine::SceneManager::Register("StartScene", BuildStartScene);
    engine::SceneManager::Register("LoadingScene", BuildLoadingScene);
    // Each builder owns a std::string copy of its area name, so it does not depend on the loop
    // variable when the scene is opened later. A new area needs its name in this list.
    for (const char* area : {"Farm", "Factory", "Store", "Town", "VilageResearch"})
        engine::SceneManager::Register(area, [scene = std::string(area)] { BuildArea(scene); });
}
