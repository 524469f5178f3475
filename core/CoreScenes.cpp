#include "core/CoreScenes.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/Analytics.h"
#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/ConfirmBox.h"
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
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/ProgressBar.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/TouchBlocker.h"
#include "engine/UiRoot.h"
#include "presentation/AudioControl.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

const engine::Color kInk = engine::Color::Rgb255(92, 58, 30);      // dark brown text on boards
const engine::Color kCream = engine::Color::Rgb255(255, 248, 228);  // light text on buttons

// Panels that open inside the heads-up display draw above its widgets, which share their
// UI root; builders raise the depth of everything they make while a scope is open.
int depthBase = 0;
struct DepthScope {
    int saved;
    explicit DepthScope(int base) : saved(depthBase) { depthBase = base; }
    ~DepthScope() { depthBase = saved; }
};

Object* Node(Object* parent, const std::string& name, Vec2 position = {})
{
    Object* o = Object::Create(name, parent);
    o->transform.localPosition = {position.x, position.y, 0};
    return o;
}

engine::Image* Picture(Object* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 position = {},
                       int depth = 0)
{
    Object* o = Node(parent, name, position);
    auto* image = o->AddComponent<engine::Image>(sprite);
    image->size = size;
    image->depth = depthBase + depth;
    return image;
}

engine::Label* Text(Object* parent, const std::string& name, const std::string& text, int fontSize, Vec2 position = {},
                    engine::Color color = kInk, int wrap = 0, int depth = 1)
{
    Object* o = Node(parent, name, position);
    auto* label = o->AddComponent<engine::Label>(text, fontSize);
    label->SetColor(color);
    label->wrapWidth = wrap;
    label->depth = depthBase + depth;
    label->bold = fontSize >= 28;
    return label;
}

engine::Button* Clickable(Object* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 position,
                          std::function<void()> onClick, int depth = 0)
{
    engine::Image* image = Picture(parent, name, sprite, size, position, depth);
    auto* button = image->gameObject().AddComponent<engine::Button>();
    button->pressScale = 0.92f;
    button->AddOnClick(std::move(onClick));
    return button;
}

// A board button with a caption label named "Label" (or labelName).
engine::Label* CaptionButton(Object* parent, const std::string& name, const std::string& sprite, Vec2 position,
                             std::function<void()> onClick, const std::string& caption = "",
                             const std::string& labelName = "Label", Vec2 size = {190, 72})
{
    engine::Button* b = Clickable(parent, name, sprite, size, position, std::move(onClick), 2);
    return Text(&b->gameObject(), labelName, caption, 26, {0, 2}, kCream, 0, 3);
}

// A translucent full-screen veil that also takes every touch behind the panel. The veil is
// a picture: translucent plain fills do not show on every renderer.
void Dim(Object* parent, const std::string& name = "Dim")
{
    Object* o = Node(parent, name);
    auto* veil = o->AddComponent<engine::Image>("Common/Panels/Dim");
    veil->size = {1280, 720};
    veil->depth = depthBase;
    o->AddComponent<engine::TouchBlocker>()->depth = depthBase;
}

engine::AnimationClip ScaleClip(const std::string& path, float from, float to, float seconds, engine::Ease ease,
                                const std::string& event = "")
{
    engine::AnimationClip clip;
    clip.Scale(path, {{0, {from, from, 1}}, {seconds, {to, to, 1}, ease}});
    if (!event.empty()) clip.Event(seconds, event);
    return clip;
}

engine::AnimationClip Hold(const std::string& path)
{
    engine::AnimationClip clip;
    clip.Scale(path, {{0, {1, 1, 1}}}).SetLoop(true).SetLength(1);
    return clip;
}

// The full set of a panel that opens with "Visible" and rests in "Nomal".
engine::Animator* PanelAnimator(Object& root, const std::string& closeState, const std::string& closeEvent,
                                const std::string& openEvent = "", bool openByDefault = true)
{
    auto* a = root.AddComponent<engine::Animator>();
    if (!openByDefault) a->AddState("Nomal", Hold("Main"));
    a->AddState("Visible", ScaleClip("Main", 0, 1, 0.3f, engine::Ease::OutBack, openEvent), 1, "Nomal");
    if (openByDefault) a->AddState("Nomal", Hold("Main"));
    a->AddState(closeState, ScaleClip("Main", 1, 0, 0.25f, engine::Ease::InBack, closeEvent));
    return a;
}

Object* UiRootObject(const std::string& name = "UI Root", int order = 0)
{
    Object* root = Object::Create(name);
    root->AddComponent<engine::UiRoot>()->sortingOrder = order;
    return root;
}

void AddOverlay() { engine::Templates::Instantiate("Common/LoadingScene"); }

// ---------------------------------------------------------------- templates

void BuildLoadingOverlay(Object& root)
{
    root.AddComponent<engine::UiRoot>()->sortingOrder = 1000;
    Object* black = Node(&root, "Black");
    auto* cover = black->AddComponent<engine::Image>();
    cover->SetColor(engine::Color::Rgb255(24, 16, 10));
    cover->size = {1280, 720};
    black->AddComponent<engine::TouchBlocker>();

    Object* main = Node(&root, "Main");
    main->AddComponent<engine::Image>("Common/Panels/LoadingBackground")->size = {1280, 720};
    main->AddComponent<engine::TouchBlocker>();
    Object* logo = &Picture(main, "Logo", "Common/Panels/Logo", {520, 200}, {0, 120}, 1)->gameObject();
    Text(logo, "Title", "Tillmart", 40, {0, 13}, kInk, 0, 2)->bold = true;
    Object* barObject = Node(main, "ProgressBar", {0, -220});
    auto* back = barObject->AddComponent<engine::Image>("Common/Panels/BarBack");
    back->raycastTarget = false;
    back->size = {660, 44};
    back->depth = 1;
    auto* bar = barObject->AddComponent<engine::ProgressBar>();
    engine::Image* fill = Picture(barObject, "Fill", "Common/Panels/BarFill", {640, 26}, {}, 2);
    fill->type = engine::Image::Type::Filled;
    fill->fillAmount = 0;
    bar->foreground = fill;
    Text(barObject, "Label", "0%", 24, {0, -46}, kCream, 0, 3);
    root.AddComponent<LoadingScene>();
}

void BuildWarningText(Object& root)
{
    // Above the heads-up display's root when it stands alone in an area scene.
    if (!root.transform.parent()) root.AddComponent<engine::UiRoot>()->sortingOrder = 11;
    root.transform.localPosition = {0, 250, 0};
    Object* anchor = Node(&root, "Anchor");
    anchor->AddComponent<engine::Image>("Common/Panels/WarningBar")->size = {620, 46};
    engine::Label* label = Text(anchor, "Label", "", 22, {0, 1}, kCream);
    auto* view = root.AddComponent<WarningTextView>();
    view->anchorControl = anchor;
    view->LBWarningText = label;
    anchor->SetActive(false);
}

Object* BuildExitConfirmation(Object* pause)
{
    DepthScope scope(120);
    Object* panel = Node(pause, "PanelComfirmExitMenu");
    Object* main = Node(panel, "Main");
    Picture(main, "Board", "Common/Panels/Board", {600, 380});
    auto* exit = panel->AddComponent<PanelComfirmExitController>();
    engine::Label* title = Text(main, "Title", "EXIT", 34, {0, 140});
    engine::Label* question = Text(main, "Question", "", 26, {0, 40}, kInk, 500);
    engine::Label* cancel =
        CaptionButton(main, "BtnCancel", "Common/Panels/ButtonRed", {-130, -110}, [exit] { exit->BtnCancel_Click(); });
    engine::Label* agree =
        CaptionButton(main, "BtnOK", "Common/Panels/ButtonGreen", {130, -110}, [exit] { exit->BtnOK_Click(); });
    exit->arrayLabel = {title, question, cancel, agree};
    PanelAnimator(*panel, "InVisible", "Invisible", "StopTime", false);
    panel->SetActive(false);
    return panel;
}

void BuildPausePanel(Object& root)
{
    DepthScope scope(100);
    Dim(&root);
    Object* main = Node(&root, "Main");
    Picture(main, "Board", "Common/Panels/Board", {720, 470});
    auto* pause = root.AddComponent<PanelPauseController>();
    Object* left = Node(main, "PanelLeft", {0, 200});
    Picture(left, "Ribbon", "Common/Panels/Ribbon", {440, 96});
    pause->label = Text(left, "Label", "MISSION", 32, {0, 6}, kCream);

    Clickable(main, "Play", "Common/Panels/IconPlay", {140, 140}, {-210, 50}, [pause] { pause->Play_Click(); }, 1);
    Clickable(main, "Replay", "Common/Panels/IconReplay", {140, 140}, {0, 50}, [pause] { pause->RePlay_Click(); }, 1);
    Clickable(main, "Menu", "Common/Panels/IconMenu", {140, 140}, {210, 50}, [pause] { pause->Menu_Click(); }, 1);
    Clickable(main, "Help", "Common/Panels/IconHelp", {100, 100}, {-230, -130}, [pause] { pause->Help_Click(); }, 1);
    engine::Button* sound =
        Clickable(main, "Sound", "Common/Panels/SoundOn", {100, 100}, {-100, -130}, [pause] { pause->Sound_Click(); }, 1);
    engine::Button* music =
        Clickable(main, "Music", "Common/Panels/MusicOn", {100, 100}, {30, -130}, [pause] { pause->Music_Click(); }, 1);
    engine::Button* qc =
        Clickable(main, "QC", "Common/Panels/TeaserFrame", {170, 110}, {205, -130}, [pause] { pause->QC_Click(); }, 1);
    engine::Image* teaser0 = Picture(&qc->gameObject(), "Future1", "Common/Panels/Teaser1", {150, 90}, {}, 2);
    engine::Image* teaser1 = Picture(&qc->gameObject(), "Future2", "Common/Panels/Teaser2", {150, 90}, {}, 2);
    teaser0->raycastTarget = teaser1->raycastTarget = false;

    pause->btn_Sound = sound->gameObject().GetComponent<engine::Image>();
    pause->btn_Mussic = music->gameObject().GetComponent<engine::Image>();
    pause->texture = {"Common/Panels/SoundOn", "Common/Panels/SoundOff", "Common/Panels/MusicOn", "Common/Panels/MusicOff"};
    pause->textureFuture = {&teaser0->gameObject(), &teaser1->gameObject()};

    pause->PanelComfirmExitMenu = BuildExitConfirmation(&root);
    PanelAnimator(root, "Invisible", "InVisible", "StopTime");
    root.SetActive(false);
}

void BuildChangeDolarPanel(Object& root)
{
    DepthScope scope(100);
    Dim(&root);
    Object* main = Node(&root, "Main");
    Picture(main, "Board", "Common/Panels/Board", {620, 420});
    auto* panel = root.AddComponent<PanelChangeDolarController>();
    engine::Label* title = Text(main, "Title", "CHANGEDOLAR", 34, {0, 160});
    engine::Label* question = Text(main, "Question", "", 24, {0, 85}, kInk, 520);
    Object* coin = Node(main, "Coin", {-130, -15});
    Picture(coin, "Icon", "Common/Panels/Coin", {70, 70}, {-55, 0}, 1);
    engine::Label* coins = Text(coin, "Label", "200", 32, {30, 0});
    Picture(main, "Arrow", "Common/Panels/Arrow", {60, 40}, {0, -15}, 1);
    Object* diamond = Node(main, "Diamond", {130, -15});
    Picture(diamond, "Icon", "Common/Panels/Diamond", {64, 64}, {-45, 0}, 1);
    engine::Label* diamonds = Text(diamond, "Label", "1", 32, {30, 0});
    engine::Label* agree =
        CaptionButton(main, "BtnOK", "Common/Panels/ButtonGreen", {130, -135}, [panel] { panel->OKButton_Click(); });
    engine::Label* cancel = CaptionButton(main, "BtnCancel", "Common/Panels/ButtonRed", {-130, -135},
                                          [panel] { panel->CancelButton_Click(); });
    panel->arrayLabel = {title, question, agree, cancel, coins, diamonds};
    PanelAnimator(root, "Invisible", "DestroyGameObj");
    root.SetActive(false);
}

void BuildNewItemPopup(Object& root)
{
    DepthScope scope(100);
    if (!root.GetComponent<engine::UiRoot>() && !root.transform.parent()) root.AddComponent<engine::UiRoot>()->sortingOrder = 200;
    Dim(&root);
    Object* main = Node(&root, "Main");
    Picture(main, "Board", "Common/Panels/Board", {720, 640});
    auto* popup = root.AddComponent<PanelNewItemScript>();
    std::vector<engine::Label*> captions;
    for (int i = 0; i < PanelNewItemScript::SlotCount; i++) {
        Object* slot = Node(main, "Slot" + std::to_string(i));
        Picture(slot, "Frame", "Common/Panels/Slot", {164, 144}, {0, 10}, 1);
        engine::Image* picture = Picture(slot, "Picture", "", {120, 120}, {}, 2);
        engine::Image* sprite = Picture(slot, "Sprite", "", {120, 120}, {}, 2);
        captions.push_back(Text(slot, "Caption", "New!", 20, {0, -46}, kInk, 0, 3));
        popup->listItems.push_back(slot);
        popup->listTextures.push_back(picture);
        popup->listSprites.push_back(sprite);
    }
    popup->listLabels = captions;
    popup->listLabels.push_back(Text(main, "Title", "Congratulations!", 36, {0, 262}));
    popup->listLabels.push_back(Text(main, "Line", "You have unlocked:", 26, {0, 195}));
    popup->listLabels.push_back(CaptionButton(main, "BtnClose", "Common/Panels/ButtonGreen", {0, -272},
                                              [popup] { popup->OK_Click(); }, "Close"));
    popup->methodMultimedia = {"Common/NewItem/Multimedia/0", "Common/NewItem/Multimedia/1", "Common/NewItem/Multimedia/2",
                               "Common/NewItem/Multimedia/3", "Common/NewItem/Multimedia/4"};
    popup->methodResearchs = {"Common/NewItem/Research/0", "Common/NewItem/Research/1", "Common/NewItem/Research/2",
                              "Common/NewItem/Research/3"};
    popup->setDataShow({}, nullptr);
    auto* a = root.AddComponent<engine::Animator>();
    a->AddState("Visible", ScaleClip("Main", 0, 1, 0.35f, engine::Ease::OutBack), 1, "Nomal");
    a->AddState("Nomal", Hold("Main"));
    a->AddState("EndShowNewItem", ScaleClip("Main", 1, 0, 0.25f, engine::Ease::InBack, "Destroy"));
}

void BuildDialogConfirm(Object& root)
{
    root.AddComponent<engine::UiRoot>()->sortingOrder = 500;
    Dim(&root, "Black");
    Object* main = Node(&root, "Main");
    Picture(main, "Board", "Common/Panels/Board", {620, 380});
    ConfirmBox* dialog = ConfirmBox::Attach(root);
    Object* logo = Node(main, "Logo", {0, 170});
    Picture(logo, "Ribbon", "Common/Panels/Ribbon", {420, 90});
    Text(logo, "Title", "", 30, {0, 6}, kCream, 0, 2);
    Text(main, "TextShow", "", 26, {0, 40}, kInk, 520);
    CaptionButton(main, "Ok", "Common/Panels/ButtonGreen", {130, -115},
                  [dialog] { if (dialog) dialog->ButtonOk(); }, "OK", "LabelOK");
    CaptionButton(main, "Cancel", "Common/Panels/ButtonRed", {-130, -115},
                  [dialog] { if (dialog) dialog->ButtonCancel(); }, "Cancel", "LabelCancel");
    main->transform.localScale = {0, 0, 1};
}

// ---------------------------------------------------------------- scenes

void BuildStartScene()
{
    if (!AudioControl::Instance()) AudioControl::CreatePlayer();
    Object::Create("StartScene")->AddComponent<StartScene>();
}

void BuildLoadingScene()
{
    if (!AudioControl::Instance()) AudioControl::CreatePlayer();
    Object* ui = UiRootObject();
    Picture(ui, "Background", "Common/Panels/LoadingBackground", {1280, 720});
    Object* loader = Object::Create("LoadingStartMenu");
    loader->AddComponent<LoadingStartMenu>();
    loader->AddComponent<Loading>();
    AddOverlay();
}

void BuildMenu()
{
    Object* ui = UiRootObject();
    Picture(ui, "Background", "Scenes/Menu/Background", {1280, 720});
    Object* logo = &Picture(ui, "Logo", "Common/Panels/Logo", {560, 216}, {0, 150}, 1)->gameObject();
    engine::Label* title = Text(logo, "Title", "Tillmart", 42, {0, 14}, kInk, 0, 2);
    title->bold = true;
    // The four areas in the two scripts the game writes besides English.
    Text(ui, "AreasVi", "Nông trại • Nhà máy • Siêu thị • Thị trấn", 30, {0, 8}, kInk, 0, 2);
    Text(ui, "AreasZh", "农场 · 工厂 · 超市 · 小镇", 30, {0, -34}, kInk, 0, 2);
    CaptionButton(ui, "Play", "Common/Panels/ButtonGreen", {0, -120},
                  [] { LoadingScene::ShowLoadingScene("Mission", true); }, "Play", "Label", {260, 96});
    AddOverlay();
}

void BuildMissionMap()
{
    // Leaving a mission ends it: its per-mission objects go, the game runs again and the
    // booster shop is set up afresh (boosters last one mission).
    for (Object* common : Object::FindObjectsWithTag(CommonObjectScript::tag)) Object::Destroy(common);
    AudioControl::StopMusic("Nhac nen 1");
    AudioControl::StopMusic("Nhac nen 2");
    engine::Time::SetTimeScale(1);
    Lifecycle::Raise(Lifecycle::MapBuilt);
    Analytics::LogScreen("Mission");

    Object* ui = UiRootObject();
    Picture(ui, "Background", "Scenes/Mission/Background", {1280, 720});
    Object* ribbon = Node(ui, "Header", {0, 270});
    Picture(ribbon, "Ribbon", "Common/Panels/Ribbon", {480, 100}, {}, 1);
    Text(ribbon, "Label", "Missions", 36, {0, 6}, kCream, 0, 2);
    for (int mission = 1; mission <= 10; mission++) {
        int column = (mission - 1) % 5, row = (mission - 1) / 5;
        Vec2 position{-400.f + 200.f * column, 70.f - 190.f * row};
        engine::Button* b = Clickable(ui, "Mission" + std::to_string(mission), "Common/Panels/MissionStop", {140, 140},
                                      position, [mission] { MissionStart::Start(mission); }, 1);
        Text(&b->gameObject(), "Label", std::to_string(mission), 44, {0, 4}, kCream, 0, 2);
    }
    Clickable(ui, "Home", "Common/Panels/IconMenu", {96, 96}, {-560, 290}, [] { LoadingScene::ShowLoadingScene("Menu", true); },
              1);
    AddOverlay();
}

std::map<std::string, std::function<void()>>& AreaContent()
{
    static std::map<std::string, std::function<void()>> content;
    return content;
}

std::vector<std::string>& MissionTemplates()
{
    static std::vector<std::string> paths;
    return paths;
}

void BuildArea(const std::string& scene)
{
    const auto content = AreaContent().find(scene);
    const bool hasContent = content != AreaContent().end() && content->second;
    // An area without content of its own yet shows a plain floor with its name.
    if (!hasContent) {
        Object* ui = UiRootObject("Area");
        Picture(ui, "Ground", "Scenes/" + scene + "/Ground", {1280, 720});
        Object* name = Node(ui, "Name", {0, 200});
        Picture(name, "Ribbon", "Common/Panels/Ribbon", {420, 90}, {}, 1);
        Text(name, "Label", scene, 34, {0, 6}, kCream, 0, 2);
    }
    if (engine::Templates::Has(CommonObjectScript::templatePath))
        engine::Templates::Instantiate(CommonObjectScript::templatePath);
    // Copies that come with a later scene discard themselves, as the common object does.
    for (const std::string& path : MissionTemplates())
        if (engine::Templates::Has(path)) engine::Templates::Instantiate(path);
    if (hasContent) content->second();
    engine::Templates::Instantiate("Common/WarningText");
    AddOverlay();
}

} // namespace

void SetAreaContent(const std::string& scene, std::function<void()> build) { AreaContent()[scene] = std::move(build); }

void AddMissionTemplate(const std::string& templatePath) { MissionTemplates().push_back(templatePath); }

void RegisterCoreScenes()
{
    engine::Templates::Register("Common/LoadingScene", BuildLoadingOverlay);
    engine::Templates::Register("Common/WarningText", BuildWarningText);
    engine::Templates::Register("Common/PanelPause", BuildPausePanel);
    engine::Templates::Register("Common/PanelChangeDolar", BuildChangeDolarPanel);
    engine::Templates::Register("Common/PanelNewItem", BuildNewItemPopup);
    engine::Templates::Register(ConfirmBox::templatePath, BuildDialogConfirm);

    engine::SceneManager::Register("StartScene", BuildStartScene);
    engine::SceneManager::Register("LoadingScene", BuildLoadingScene);
    engine::SceneManager::Register("Menu", BuildMenu);
    engine::SceneManager::Register("Mission", BuildMissionMap);
    for (const char* area : {"Farm", "Factory", "Store", "Town"})
        engine::SceneManager::Register(area, [scene = std::string(area)] { BuildArea(scene); });
}
