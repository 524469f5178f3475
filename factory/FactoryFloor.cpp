#include "factory/FactoryFloor.h"

#include <functional>
#include <string>

#include "core/VariableSystem.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/TouchBlocker.h"
#include "engine/UiRoot.h"
#include "factory/BackGroundController.h"
#include "factory/ButtonBackGroundController.h"
#include "factory/ButtonInPopupController.h"
#include "factory/ButtonPayController.h"
#include "factory/ButtonSellMachineController.h"
#include "factory/ButtonViewController.h"
#include "factory/CameraController.h"
#include "factory/CicleButtonController.h"
#include "factory/ClickBackGround.h"
#include "factory/CoinsFallController.h"
#include "factory/CountController.h"
#include "factory/DiamondController.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/FullQueuController.h"
#include "factory/MachineController.h"
#include "factory/MaterialFallController.h"
#include "factory/MaterialFrameController.h"
#include "factory/NameMachineController.h"
#include "factory/PanelComfirmController.h"
#include "factory/PanelComfirmUnlockController.h"
#include "factory/ProductController.h"
#include "factory/ViewInforMachineControler.h"
#include "presentation/Label.h"
#include "presentation/New1FontRead.h"
#include "presentation/New2FontRead.h"
#include "presentation/New3FontRead.h"

using engine::AnimationClip;
using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {
const std::string kFloor = "Factory/Floor/";
const std::string kPopup = "Factory/Popup/";
const Color kInk = Color::Rgb255(92, 58, 30);
const Color kCream = Color::Rgb255(255, 248, 228);
constexpr int kMaxButtons = 6;
constexpr float kRowY = 1.9f;
constexpr float kRowStep = 1.45f;
// Place tiles sit under the machines' feet; places are behind machines for touches too.
constexpr float kPlaceZ = 8;

// Where the six places lie on the floor (world units).
const Vec2 kPlaces[6] = {{-1.30f, 1.75f}, {0.70f, 0.80f}, {2.65f, -0.15f}, {-5.10f, 0.55f}, {-3.05f, -0.70f}, {-0.45f, -2.35f}};

Object* Node(Object& parent, const std::string& name, Vec3 position = {})
{
    Object* o = Object::Create(name, &parent);
    o->transform.localPosition = position;
    return o;
}

engine::SpriteRenderer* Sprite(Object& o, const std::string& picture, Vec2 size, const std::string& layer, int order = 0)
{
    auto* s = o.AddComponent<engine::SpriteRenderer>(picture);
    s->size = size;
    s->sortingLayerName = layer;
    s->sortingOrder = order;
    return s;
}

// A bitmap-font text: the object carries the font and the label it draws on. The font's
// glyphs stand on the object's origin (their baseline) and are cut at 100 pixels a unit,
// so the object's scale sets the size.
template <class Font>
Font* FontText(Object& parent, const std::string& name, Vec3 position, float scale, Color tint = {1, 1, 1, 1})
{
    Object* o = Node(parent, name, position);
    o->transform.localScale = {scale, scale, 1};
    o->AddComponent<::Label>()->color = tint;
    return o->AddComponent<Font>();
}

// Glyph scales: the large cream captions, the small level font and the outlined counts.
constexpr float kCaption = 0.42f;
constexpr float kCount = 0.62f;
constexpr float kEffect = 0.8f;  // amounts that rise over the floor

AnimationClip ScaleClip(const std::string& path, float from, float to, float seconds, engine::Ease ease)
{
    AnimationClip clip;
    clip.Scale(path, {{0, {from, from, 1}}, {seconds, {to, to, 1}, ease}});
    return clip;
}

AnimationClip Rest(const std::string& path)
{
    AnimationClip clip;
    clip.Scale(path, {{0, {1, 1, 1}}}).SetLoop(true).SetLength(1);
    return clip;
}

// "Visible" → "Nomal", and the closing state with its end event.
void PopupStates(engine::Animator& a, const std::string& path, const std::string& close, const std::string& event,
                 float seconds = 0.18f)
{
    a.AddState("Visible", ScaleClip(path, 0.2f, 1, 0.2f, engine::Ease::OutBack), 1, "Nomal");
    a.AddState("Nomal", Rest(path));
    AnimationClip shut = ScaleClip(path, 1, 0, seconds, engine::Ease::InBack);
    shut.Event(seconds, event);
    a.AddState(close, std::move(shut));
    a.AddTransition("Visible", close, close);
    a.AddTransition("Nomal", close, close);
}

// ---------------------------------------------------------------- templates

void BuildLock(Object& root, bool locked)
{
    root.transform.localPosition = {0, 0, -0.1f};
    Sprite(root, kFloor + (locked ? "Lock" : "UnLock"), locked ? Vec2{0.8f, 0.8f} : Vec2{0.9f, 0.5f}, "3", 1);
}

void BuildPlaceRing(Object& root)
{
    root.transform.localPosition = {0, 0, -0.2f};
    Sprite(root, kFloor + "Cicle", {2.0f, 1.15f}, "3", 0);
    root.AddComponent<engine::BoxCollider2D>(Vec2{1.7f, 1.0f});
    root.AddComponent<CicleButtonController>();
}

void BuildMachineRing(Object& root)
{
    Sprite(root, kFloor + "MachineClone", {2.3f, 1.3f}, "3", 0);
    root.transform.localPosition = {0, -0.75f, 0};
    root.AddComponent<CicleButtonController>();
}

void BuildButtonList(Object& root, int buttons)
{
    root.transform.localPosition = {0, 0, -2};
    auto* view = root.AddComponent<ButtonViewController>();
    for (int i = 0; i < buttons; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(buttons - 1) / 2) * kRowStep;
        Object* button = Node(root, "Button" + std::to_string(i), {x, kRowY, 0});
        Sprite(*button, "", {1.25f, 1.25f}, "ButtonBG1", 2);
        button->AddComponent<ButtonInPopupController>();
        Object* bubble = Node(*button, "Bubble", {0, 0, 0.1f});
        Sprite(*bubble, kPopup + "Bubble", {1.45f, 1.45f}, "ButtonBG1", 1);
        view->listButtonView.push_back(button);
    }
    const float left = -static_cast<float>(buttons - 1) / 2 * kRowStep - 1.15f;
    Object* sell = Node(root, "Sell", {left, kRowY - 0.7f, 0});
    sell->transform.localScale = {-2, 2, 2};
    Sprite(*sell, kPopup + "Sell", {0.38f, 0.38f}, "ButtonBG1", 3);
    sell->AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 0.4f});
    sell->AddComponent<ButtonSellMachineController>();
    auto* a = root.AddComponent<engine::Animator>();
    PopupStates(*a, "", "Collape", "CollapThisObject");
    view->AddHandler("CollapThisObject", [view] { view->CollapThisObject(); });
}

void BuildCount(Object& root)
{
    root.AddComponent<CountController>();
    Object* coin = Node(root, "Coin", {-0.17f, 0, 0});
    Sprite(*coin, "Common/Hud/coin", {0.24f, 0.24f}, "ButtonBG2", 3);
    FontText<New3FontRead>(root, "Label", {-0.03f, -0.09f, 0}, kCount);
}

void BuildNote(Object& root)
{
    root.AddComponent<FullQueuController>();
    Object* board = Node(root, "Board", {0, 1.2f, 0});
    Sprite(*board, kPopup + "Note", {2.6f, 0.55f}, "12", 0);
    // The caption's baseline sits under the board's middle so the letters stand centred on it.
    constexpr float baseline = -0.095f;
    FontText<New1FontRead>(root, "Label", {0, 1.2f + baseline, 0}, kCaption);
    auto* a = root.AddComponent<engine::Animator>();
    AnimationClip clip;
    clip.Position("Board", {{0, {0, 1.0f, 0}}, {1.4f, {0, 1.6f, 0}}}, 2)
        .Position("Label", {{0, {0, 1.0f + baseline, 0}}, {1.4f, {0, 1.6f + baseline, 0}}}, 2)
        .Event(1.4f, "DestroyNote");
    a->AddState("Show", std::move(clip));
}

void BuildDiamond(Object& root)
{
    root.AddComponent<DiamondController>();
    Object* gem = Node(root, "Diamond", {0.25f, 0, 0});
    Sprite(*gem, "Common/Hud/diamond", {0.4f, 0.4f}, "ButtonBG2", 4);
    // Left-aligned "-1" ending just before the gem, its letters centred on the gem's height.
    constexpr Vec3 label{-0.2f, -0.12f, 0};
    FontText<New3FontRead>(root, "Label", label, kEffect);
    auto* a = root.AddComponent<engine::Animator>();
    AnimationClip clip;
    clip.Position("Diamond", {{0, {0.25f, 0, 0}}, {1.0f, {0.25f, 0.8f, 0}, engine::Ease::OutCubic}}, 2)
        .Position("Label", {{0, label}, {1.0f, label + Vec3{0, 0.8f, 0}, engine::Ease::OutCubic}}, 2)
        .Event(1.0f, "DestroyPre");
    a->AddState("Show", std::move(clip));
}

void BuildCoins(Object& root)
{
    root.AddComponent<CoinsFallController>();
    Object* coin = Node(root, "Coin", {-0.45f, 1.3f, 0});
    Sprite(*coin, "Common/Hud/coin", {0.36f, 0.36f}, "ButtonBG2", 4);
    // Left-aligned after the coin.
    constexpr Vec3 label{-0.22f, 1.3f - 0.12f, 0};
    FontText<New3FontRead>(root, "Label", label, kEffect);
    auto* a = root.AddComponent<engine::Animator>();
    AnimationClip clip;
    clip.Position("Coin", {{0, {-0.45f, 1.3f, 0}}, {1.1f, {-0.45f, 2.1f, 0}}}, 2)
        .Position("Label", {{0, label}, {1.1f, label + Vec3{0, 0.8f, 0}}}, 2);
    a->AddState("Show", std::move(clip));
}

void BuildPayButton(Object& root)
{
    // The touch area's own sprite (no picture) puts it on the popup's layer.
    Sprite(root, "", {0.6f, 0.5f}, "ButtonBG2", 0);
    root.AddComponent<engine::BoxCollider2D>(Vec2{0.75f, 0.6f}, Vec2{1.75f, 1.05f});
    root.AddComponent<ButtonPayController>();
    Object* button = Node(root, "Button", {1.75f, 1.05f, 0});
    Object* icon = Node(*button, "Icon");
    // The price is drawn at order 1 of the same layer: the picture goes under it.
    Sprite(*icon, kPopup + "PayButton", {0.85f, 0.6f}, "ButtonBG2", 0);
    FontText<New3FontRead>(*button, "Label", {-0.17f, -0.06f, 0}, kCount);
}

void BuildNameMachine(Object& root)
{
    // Under the queue board, on a dark pill so it reads over any machine.
    Object* pill = Node(root, "Pill", {-0.5f, 0.92f, 0});
    Sprite(*pill, kPopup + "NamePill", {1.5f, 0.36f}, "ButtonBG2", 0);
    // The card name's size; its baseline under the pill's middle so the letters stand centred on it.
    FontText<New1FontRead>(root, "Label", {-0.5f, 0.92f - 0.1f, 0}, 0.46f);
    root.AddComponent<NameMachineController>();
}

void BuildMachineCard(Object& root)
{
    Object* board = Node(root, "Board", {0, -0.02f, 0.1f});
    Sprite(*board, kPopup + "Card", {2.6f, 2.6f}, "12", 0);
    FontText<New1FontRead>(root, "Name", {0, 0.98f - 0.1f, 0}, 0.46f);
    FontText<New2FontRead>(root, "Level", {0, 0.66f - 0.1f, 0}, 0.9f, Color::Rgb255(71, 56, 34));
    const Vec2 firstRow[2] = {{-0.41f, 0.1f}, {0.52f, 0.1f}};
    for (int i = 0; i < 5; ++i) {
        const Vec3 at = i < 2 ? Vec3{firstRow[i].x, firstRow[i].y, 0} : Vec3{0, ViewInforMachineControler::secondRowY, 0};
        Object* slot = Node(root, "Product" + std::to_string(i), at);
        Sprite(*slot, "", {0.62f, 0.62f}, "12", 1);
    }
    root.AddComponent<ViewInforMachineControler>();
}

void BuildRecipe(Object& root, int materials)
{
    const Vec3 at{-2.3f, 1.5f, 0};
    Object* board = Node(root, "Board", at + Vec3{0, 0, 0.1f});
    // The frame's captions and counts are drawn on "ButtonBG2"; its board and icons go there too.
    Sprite(*board, kPopup + "Recipe", {2.2f, 0.7f + 0.62f * static_cast<float>(materials)}, "ButtonBG2", 0);
    const float top = 0.31f * static_cast<float>(materials);
    FontText<New1FontRead>(root, "Title", at + Vec3{0, top + 0.05f - 0.095f, 0}, kCaption);
    for (int k = 0; k < materials; ++k) {
        Object* icon = Node(root, "Icon" + std::to_string(k), at + Vec3{-0.55f, top - 0.5f - 0.62f * static_cast<float>(k), 0});
        Sprite(*icon, "", {0.5f, 0.5f}, "ButtonBG2", 1);
        FontText<New3FontRead>(*icon, "Need", {0.4f, -0.09f, 0}, kCount);
        FontText<New3FontRead>(*icon, "Stock", {0.72f, -0.09f, 0}, kCount);
    }
    root.AddComponent<MaterialFrameController>();
}

void BuildMaterialFall(Object& root, int materials)
{
    for (int k = 0; k < materials; ++k) {
        Object* icon = Node(root, "Icon" + std::to_string(k), {-0.35f + 0.7f * static_cast<float>(k), 0, 0});
        Sprite(*icon, "", {0.4f, 0.4f}, "ButtonBG2", 4);
        FontText<New3FontRead>(*icon, "Label", {-0.14f, 0.26f, 0}, kCount, Color::Rgb255(255, 150, 120));
    }
    root.AddComponent<MaterialFallController>();
    auto* a = root.AddComponent<engine::Animator>();
    AnimationClip clip;
    for (int k = 0; k < materials; ++k) {
        const float x = -0.35f + 0.7f * static_cast<float>(k);
        clip.Position("Icon" + std::to_string(k), {{0, {x, 0, 0}}, {MaterialFallController::lifetime, {x, -0.9f, 0}, engine::Ease::InQuad}});
    }
    a->AddState("Fall", std::move(clip));
}

void BuildProduct(Object& root)
{
    Object* icon = Node(root, "Icon");
    Sprite(*icon, "", {0.55f, 0.55f}, "7", 0);
    auto* a = root.AddComponent<engine::Animator>();
    const auto sheet = engine::Resources::ListFolder("Factory/Button/Images/Product", {".svg", ".png"});
    for (int id = 7; id <= 22; ++id) {
        const std::string picture = id - 7 < static_cast<int>(sheet.size()) ? sheet[static_cast<std::size_t>(id - 7)] : "";
        AnimationClip clip;
        clip.Sprite("Icon", {{0, picture}})
            .Position("Icon", {{0, {0, 0, 0}}, {0.5f, {0, 0.06f, 0}, engine::Ease::InOutSine}, {1, {0, 0, 0}, engine::Ease::InOutSine}}, 2)
            .SetLoop(true);
        a->AddState(std::to_string(id), std::move(clip));
    }
    root.AddComponent<ProductController>();
}

// ---------------------------------------------------------------- machine hooks

void SpawnProduct(MachineController& machine, int idProduct, Vec3 position, int layer)
{
    Object* o = engine::Templates::Instantiate(ProductController::templatePath);
    if (!o) return;
    o->transform.localPosition = {position.x, position.y, -1};
    if (auto* p = o->GetComponent<ProductController>()) {
        p->IDProduct = idProduct;
        p->countPosition = machine.idMachinePosition;
        p->sortingLayerID = layer;
    }
}

void Tapped(int place)
{
    CameraController::IDPosition = place;
    CameraController::isDrag = false;
}

void Dragged() { CameraController::isDrag = true; }

int HelpStep() { return FactoryFloorHelp::Step(); }

void MachineTutorialTouch(MachineController& machine, bool press)
{
    if (press) return;
    if (FactoryFloorHelp::At(13, 1)) {
        FactoryFloorHelp::RemovePointers();
        if (engine::Transform* icon = machine.transform().Find("IconFail")) Object::Destroy(&icon->gameObject());
        if (machine.isFail && !machine.isRePairting) machine.CreatRePair();
    } else if (FactoryFloorHelp::At(4, 1)) {
        FactoryFloorHelp::Step() = 2;
        FactoryFloorHelp::RemovePointers();
        machine.OpenMachinePopup();
    } else if (FactoryFloorHelp::At(1, 10)) {
        FactoryFloorHelp::Step() = 11;
        FactoryFloorHelp::RemovePointers();
        machine.OpenMachinePopup();
    }
}

void MachineViewHelp(MachineController& machine)
{
    const int mission = VariableSystem::mission;
    const int step = FactoryFloorHelp::Step();
    if (((mission == 4 || mission == 13) && step == 1) || (mission == 1 && step == 10)) {
        FactoryFloorHelp::ShowPointer(&machine.gameObject(), "CircleHelp", {1, 1, 1});
        FactoryFloorHelp::ShowPointer(&machine.gameObject(), "HandHelp", {1, 1, 1});
    }
}

// ---------------------------------------------------------------- scene

engine::Label* UiText(Object& parent, const std::string& name, Vec2 at, int size, Color color)
{
    Object* o = Node(parent, name, {at.x, at.y, 0});
    auto* l = o->AddComponent<engine::Label>("", size);
    l->SetColor(color);
    l->bold = size >= 26;
    l->depth = 12;
    l->wrapWidth = 460;
    return l;
}

engine::Label* UiButton(Object& parent, const std::string& name, Vec2 at, const std::string& picture, std::function<void()> click)
{
    Object* o = Node(parent, name, {at.x, at.y, 0});
    auto* image = o->AddComponent<engine::Image>(kPopup + picture);
    image->size = {180, 70};
    image->depth = 11;
    auto* b = o->AddComponent<engine::Button>();
    b->pressScale = 0.92f;
    b->AddOnClick(std::move(click));
    return UiText(*o, "Label", {0, 2}, 26, kCream);
}

// The frame both dialogs share: a dimmed screen, the board and its title ribbon.
Object* DialogFrame(Object& ui, const std::string& name)
{
    Object* root = Node(ui, name);
    // Built hidden: the dialogs claim the screen only when shown.
    root->SetActive(false);
    auto* dim = Node(*root, "Dim")->AddComponent<engine::TouchBlocker>();
    dim->SetColor({0.1f, 0.07f, 0.04f, 0.5f});
    dim->depth = 9;
    Object* main = Node(*root, "Main");
    auto* board = Node(*main, "Board")->AddComponent<engine::Image>(kPopup + "Dialog");
    board->size = {560, 380};
    board->depth = 10;
    auto* ribbon = Node(*main, "Ribbon", {0, 170, 0})->AddComponent<engine::Image>(kPopup + "Ribbon");
    ribbon->size = {380, 80};
    ribbon->depth = 11;
    return root;
}

void BuildUnlockOffer(Object& ui)
{
    Object* root = DialogFrame(ui, PanelComfirmUnlockController::objectName);
    Object* main = root->transform.Find("Main") ? &root->transform.Find("Main")->gameObject() : root;
    auto* offer = root->AddComponent<PanelComfirmUnlockController>();
    offer->arrayLabel.push_back(UiText(*main, "Title", {0, 174}, 30, kCream));
    offer->arrayLabel.push_back(UiText(*main, "Question", {0, 40}, 26, kInk));
    auto* gem = Node(*main, "Diamond", {0, -50, 0})->AddComponent<engine::Image>("Common/Hud/diamond");
    gem->size = {56, 56};
    gem->depth = 12;
    gem->raycastTarget = false;
    offer->arrayLabel.push_back(UiButton(*main, "BtOK", {-120, -130}, "ButtonGreen", [offer] { offer->OKButton_Click(); }));
    offer->arrayLabel.push_back(UiButton(*main, "BtCancel", {120, -130}, "ButtonRed", [offer] { offer->CancelButton_Click(); }));
    auto* a = root->AddComponent<engine::Animator>();
    PopupStates(*a, "Main", "Invisible", "DestroyGameObj", 0.2f);
    offer->AddHandler("DestroyGameObj", [offer] { offer->DestroyGameObj(); });
}

void BuildSaleConfirm(Object& ui)
{
    Object* root = DialogFrame(ui, PanelComfirmController::objectName);
    Object* main = &root->transform.Find("Main")->gameObject();
    auto* sale = root->AddComponent<PanelComfirmController>();
    sale->labelComfirm.push_back(UiText(*main, "Title", {0, 174}, 30, kCream));
    sale->labelComfirm.push_back(UiButton(*main, "BtOK", {-120, -130}, "ButtonGreen", [sale] { sale->OKButton_Click(); }));
    sale->buttonOk = &main->transform.Find("BtOK")->gameObject();
    sale->labelComfirm.push_back(UiButton(*main, "BtCancel", {120, -130}, "ButtonRed", [sale] { sale->CancelButton_Click(); }));
    sale->labelComfirm.push_back(UiText(*main, "Question", {0, 60}, 26, kInk));
    auto* coin = Node(*main, "Coin", {-40, -30, 0})->AddComponent<engine::Image>("Common/Hud/coin");
    coin->size = {54, 54};
    coin->depth = 12;
    coin->raycastTarget = false;
    sale->labelCoin = UiText(*main, "Value", {40, -30}, 34, Color::Rgb255(176, 110, 20));
    auto* a = root->AddComponent<engine::Animator>();
    PopupStates(*a, "Main", "Invisible", "DestroyGameObj", 0.2f);
    sale->AddHandler("DestroyGameObj", [sale] { sale->DestroyGameObj(); });
}
} // namespace

void RegisterFactoryFloor()
{
    using engine::Templates;
    Templates::Register("Factory/Button/Prefabs/Lock", [](Object& r) { BuildLock(r, true); });
    Templates::Register("Factory/Button/Prefabs/UnLock", [](Object& r) { BuildLock(r, false); });
    Templates::Register("Factory/Button/Prefabs/Cicle", BuildPlaceRing);
    Templates::Register("Factory/Button/Prefabs/MachineClone", BuildMachineRing);
    for (int n = 1; n <= kMaxButtons; ++n)
        Templates::Register(ButtonViewController::templatePrefix + std::to_string(n), [n](Object& r) { BuildButtonList(r, n); });
    Templates::Register("Factory/Button/Prefabs/Count", BuildCount);
    Templates::Register("Factory/Queue/FullQueue", BuildNote);
    Templates::Register("Factory/Queue/Diamond", BuildDiamond);
    Templates::Register("Factory/Queue/ButtonClickPay", BuildPayButton);
    Templates::Register("Factory/Queue/NameMachine", BuildNameMachine);
    Templates::Register("Factory/Machine/MachineInfor", BuildMachineCard);
    Templates::Register("Factory/Machine/Coins", BuildCoins);
    for (int n = 1; n <= 2; ++n) {
        Templates::Register("Factory/Material/Material0" + std::to_string(n), [n](Object& r) { BuildRecipe(r, n); });
        Templates::Register("Factory/Material/MaterialFall0" + std::to_string(n), [n](Object& r) { BuildMaterialFall(r, n); });
    }
    Templates::Register(ProductController::templatePath, BuildProduct);

    MachineController::hooks.spawnProduct = SpawnProduct;
    MachineController::hooks.tapped = Tapped;
    MachineController::hooks.dragged = Dragged;
    MachineController::hooks.tutorialTouch = MachineTutorialTouch;
    MachineController::hooks.helpStep = HelpStep;
    MachineController::hooks.viewHelp = MachineViewHelp;
}

void BuildFactoryFloor()
{
    if (!engine::Templates::Has(ButtonViewController::templatePrefix + "1")) RegisterFactoryFloor();

    engine::Camera2D* camera = engine::Camera2D::main();
    Object* cameraObject = camera ? &camera->gameObject() : Object::Create("Main Camera");
    if (!camera) camera = cameraObject->AddComponent<engine::Camera2D>();
    camera->backgroundColor = Color::Rgb255(120, 96, 70);
    cameraObject->transform.localPosition = {0, 0, CameraController::depth};
    cameraObject->AddComponent<CameraController>();

    Object* floor = Object::Create("BackGround");
    Sprite(*floor, kFloor + "Floor", {16.6f, 9.8f}, "Background");
    floor->AddComponent<engine::BoxCollider2D>(Vec2{16.6f, 9.8f});
    floor->AddComponent<BackGroundController>();

    Object* places = Object::Create("ButtonBG");
    auto* manager = places->AddComponent<ButtonBackGroundController>();
    manager->buttonBackGroundClick.assign(6, nullptr);
    for (int place = 1; place <= 6; ++place) {
        const Vec2 at = kPlaces[place - 1];
        Object* o = Node(*places, std::to_string(place), {at.x, at.y, kPlaceZ});
        o->AddComponent<engine::BoxCollider2D>(Vec2{1.75f, 1.0f});
        auto* click = o->AddComponent<ClickBackGround>();
        click->buttonBGID = place;
        Object* tile = Node(*o, "Tile", {0, 0, 0.1f});
        Sprite(*tile, kFloor + "Place", {2.0f, 1.15f}, "2");
        manager->buttonBackGroundClick[static_cast<std::size_t>(ClickBackGround::EntryOf(place))] = o;
    }

    Object* ui = Object::Find("UI Root");
    if (!ui) {
        ui = Object::Create("UI Root");
        // The factory's dialogs cover the heads-up display.
        ui->AddComponent<engine::UiRoot>()->sortingOrder = 20;
    }
    for (Object* o : manager->buttonBackGroundClick)
        if (auto* c = o->GetComponent<ClickBackGround>()) c->UIRoot = &ui->transform;
    BuildUnlockOffer(*ui);
    BuildSaleConfirm(*ui);
    if (auto* sale = ui->transform.Find(PanelComfirmController::objectName))
        if (auto* c = sale->gameObject().GetComponent<PanelComfirmController>()) c->ButtonBG = places;
}
