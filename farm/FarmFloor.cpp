#include "farm/FarmFloor.h"

#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Panel.h"
#include "engine/ProgressBar.h"
#include "engine/Templates.h"
#include "engine/TouchBlocker.h"
#include "engine/UiRoot.h"
#include "farm/FarmCenterScript.h"
#include "farm/FasterButtonScript.h"
#include "farm/PlantControlScript.h"
#include "farm/PopupImproveField.h"

using engine::AnimationClip;
using engine::Ease;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

const engine::Color kInk = engine::Color::Rgb255(92, 58, 30);
const engine::Color kCream = engine::Color::Rgb255(255, 248, 228);
const engine::Color kPriceInk = engine::Color::Rgb255(120, 70, 20);

// The farm is drawn larger than it shows; the panel's scale fits it to the screen.
constexpr float kPanelScale = 0.78f;
constexpr int kFrameDepth = 1000;
constexpr int kPopupDepth = 1200;

Object* Node(Object* parent, const std::string& name, Vec2 position = {})
{
    Object* o = Object::Create(name, parent);
    o->transform.localPosition = {position.x, position.y, 0};
    return o;
}

engine::Image* Picture(Object* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 position,
                       int depth, bool touchable = false)
{
    Object* o = Node(parent, name, position);
    auto* image = o->AddComponent<engine::Image>(sprite);
    image->size = size;
    image->depth = depth;
    image->raycastTarget = touchable;
    return image;
}

engine::Label* Text(Object* parent, const std::string& name, const std::string& text, int size, Vec2 position, int depth,
                    engine::Color color = kInk)
{
    Object* o = Node(parent, name, position);
    auto* label = o->AddComponent<engine::Label>(text, size);
    label->SetColor(color);
    label->bold = size >= 24;
    label->depth = depth;
    return label;
}

engine::Button* MakeButton(Object& o, std::function<void()> onClick, bool tint = true)
{
    auto* b = o.AddComponent<engine::Button>();
    if (!tint) b->hoverColor = b->pressedColor = b->normalColor;
    b->pressScale = tint ? 0.95f : 1;
    b->AddOnClick(std::move(onClick));
    return b;
}

AnimationClip ScaleClip(float from, float to, float seconds, Ease ease, const std::string& event = "")
{
    AnimationClip clip;
    clip.Scale("", {{0, {from, from, 1}}, {seconds, {to, to, 1}, ease}});
    if (!event.empty()) clip.Event(seconds, event);
    return clip;
}

// Screen positions of the cells (the panel scales them): fields in the middle, pens on
// the right, ponds on the left.
Vec2 CellScreenPosition(int i)
{
    if (i < 12) return {-200.f + 160.f * static_cast<float>(i % 4), 100.f - 115.f * static_cast<float>(i / 4)};
    if (i < 18) {
        const int k = i - 12;
        return {430.f + 135.f * static_cast<float>(k % 2), 95.f - 120.f * static_cast<float>(k / 2)};
    }
    const int k = i - 18;
    return {-530.f + 150.f * static_cast<float>(k % 2), 110.f - 115.f * static_cast<float>(k / 2)};
}

void BuildCells(Object* panel, PlantControlScript* plant)
{
    static const Vec2 kCellSize[3] = {{200, 125}, {172, 148}, {186, 126}};
    for (int i = 0; i < FarmCenterScript::CellCount; ++i) {
        const int area = FarmCenterScript::AreaOfCell(i);
        const Vec2 screen = CellScreenPosition(i);
        // Cells lower on the screen draw in front of those above them.
        const int depth = 100 + static_cast<int>(300 - screen.y);
        engine::Image* cell = Picture(panel, "cell" + std::to_string(i), "", kCellSize[area - 1],
                                      screen * (1 / kPanelScale), depth, true);
        MakeButton(cell->gameObject(), [plant, i] { plant->Cell_Click(i); });
        if (area == 2) Picture(&cell->gameObject(), "wattle", "", kCellSize[1], {}, 8);
        plant->listObjects.push_back(&cell->gameObject());
    }
}

void BuildFrame(Object* panel, PlantControlScript* plant)
{
    Object* frame = Node(panel, "KhungItem");
    plant->KhungItem = frame;
    auto* a = frame->AddComponent<engine::Animator>();
    AnimationClip rest;
    rest.Scale("", {{0, {1, 1, 1}}}).SetLoop(true).SetLength(1);
    a->AddState("Nomal", std::move(rest));
    a->AddState("OpenKhungItem", ScaleClip(0.2f, 1, 0.18f, Ease::OutBack), 1, "Nomal");
    a->AddState("CloseKhungItem", ScaleClip(1, 0.2f, 0.12f, Ease::InQuad, "HideKhungItem"));
    // The closing clip's event reaches the frame's own components; the panel decides.
    a->AddHandler("HideKhungItem", [plant] { plant->gameObject().SendMessage("HideKhungItem"); });
    plant->animatorKhungitem = a;

    engine::Image* background = Picture(frame, "Frame", "Farm/Images/khung_item", {420, 130}, {0, 128}, kFrameDepth, true);
    Object* touch = Node(&background->gameObject(), "Touch");
    touch->AddComponent<engine::TouchBlocker>()->size = {130, 130};
    plant->transformOfListItem.push_back(&background->gameObject().transform);
    for (int k = 0; k < 4; ++k) {
        engine::Image* slot = Picture(frame, "Item" + std::to_string(k), "Farm/Images/o_item", {96, 96}, {}, kFrameDepth + 2, true);
        MakeButton(slot->gameObject(), [plant, k] { plant->Item_click(k); });
        engine::Image* icon = Picture(&slot->gameObject(), "Icon", "", {72, 72}, {0, 10}, kFrameDepth + 3);
        engine::Image* coin = Picture(&slot->gameObject(), "Coin", "Farm/Images/coin", {26, 26}, {-20, -28}, kFrameDepth + 4);
        engine::Label* price = Text(&slot->gameObject(), "Price", "0", 24, {12, -28}, kFrameDepth + 5, kPriceInk);
        plant->transformOfListItem.push_back(&icon->gameObject().transform);
        plant->transformOfListItem.push_back(&coin->gameObject().transform);
        plant->transformOfListItem.push_back(&price->gameObject().transform);
        plant->transformOfListItem.push_back(&slot->gameObject().transform);
    }
    frame->SetActive(false);
}

void BuildTimer(Object* panel, PlantControlScript* plant)
{
    Object* timer = Node(panel, "FrameTimer");
    plant->frame_timer = timer;
    Object* main = Node(timer, "Main", {0, 236});
    Picture(main, "Board", "Farm/Images/khung_timer", {290, 96}, {}, kFrameDepth, true);
    Object* barObject = Node(main, "Bar", {-38, -16});
    Picture(barObject, "Back", "Farm/Images/timer_back", {176, 26}, {}, kFrameDepth + 1);
    engine::Image* fill = Picture(barObject, "Fill", "Farm/Images/timer_fill", {168, 18}, {}, kFrameDepth + 2);
    fill->type = engine::Image::Type::Filled;
    fill->fillAmount = 0;
    barObject->AddComponent<engine::ProgressBar>()->foreground = fill;
    engine::Label* label = Text(main, "Label", "", 22, {-38, 18}, kFrameDepth + 3);
    plant->TransformsOfTimer = {&barObject->transform, &label->gameObject().transform};
    engine::Image* faster = Picture(main, "Faster", "Farm/Images/faster", {78, 78}, {98, 0}, kFrameDepth + 2, true);
    auto* fasterScript = faster->gameObject().AddComponent<FasterButtonScript>();
    fasterScript->plant = plant;
    MakeButton(faster->gameObject(), [fasterScript] { fasterScript->Clickme(); });
    timer->SetActive(false);
}

void BuildEffects(Object* panel, PlantControlScript* plant)
{
    Object* effects = Node(panel, "PlantingOb");
    plant->PlantingOb = effects;
    Object* planting = Node(effects, "Planting");
    Text(planting, "Text", "", 34, {}, kFrameDepth + 90, engine::Color::Rgb255(255, 226, 120));
    auto* a = planting->AddComponent<engine::Animator>();
    AnimationClip idle;
    idle.Alpha("Text", {{0, 0}}, true).SetLoop(true).SetLength(1);
    a->AddState("Hidden", std::move(idle));
    AnimationClip start;
    start.Position("Text", {{0, {0, 0, 0}}, {1.2f, {0, 70, 0}, Ease::OutCubic}})
        .Alpha("Text", {{0, 1}, {0.8f, 1}, {1.2f, 0}}, true);
    a->AddState("StartPlanting", std::move(start), 1, "Hidden");
}

void BuildPopup(Object* panel, PlantControlScript* plant)
{
    Object* container = Node(panel, "PanelPopup");
    container->transform.localScale = {1 / kPanelScale, 1 / kPanelScale, 1};
    plant->panelPopup = container;
    Object* root = Node(container, PopupImproveField::objectName);
    Object* dim = Node(root, "Dim");
    auto* blocker = dim->AddComponent<engine::TouchBlocker>();
    blocker->SetColor({0.1f, 0.07f, 0.04f, 0.5f});
    blocker->size = {3000, 2000};
    blocker->depth = kPopupDepth;
    Object* main = Node(root, "Main");
    Picture(main, "Board", "Common/Panels/Board", {560, 360}, {}, kPopupDepth + 1, true);
    auto* popup = root->AddComponent<PopupImproveField>();
    popup->labels.push_back(Text(main, "Title", "UNLOCKFIELD", 32, {0, 130}, kPopupDepth + 3));
    popup->labels.push_back(Text(main, "Question", "COMFIRUNLOCKFIELD", 24, {0, 50}, kPopupDepth + 3));
    popup->labels[1]->wrapWidth = 460;
    Picture(main, "Diamond", "Farm/Images/diamond", {56, 56}, {-30, -28}, kPopupDepth + 2);
    popup->labels.push_back(Text(main, "Price", "1", 34, {30, -28}, kPopupDepth + 3));
    engine::Image* ok = Picture(main, "BtnOK", "Common/Panels/ButtonGreen", {180, 68}, {120, -120}, kPopupDepth + 2, true);
    MakeButton(ok->gameObject(), [popup] { popup->OK_Click(); });
    popup->labels.push_back(Text(&ok->gameObject(), "Label", "AGREE", 26, {0, 2}, kPopupDepth + 3, kCream));
    engine::Image* cancel =
        Picture(main, "BtnCancel", "Common/Panels/ButtonRed", {180, 68}, {-120, -120}, kPopupDepth + 2, true);
    MakeButton(cancel->gameObject(), [popup] { popup->Cancel_Click(); });
    popup->labels.push_back(Text(&cancel->gameObject(), "Label", "CANCEL", 26, {0, 2}, kPopupDepth + 3, kCream));

    auto* a = root->AddComponent<engine::Animator>();
    AnimationClip rest;
    rest.Scale("Main", {{0, {1, 1, 1}}}).SetLoop(true).SetLength(1);
    AnimationClip open;
    open.Scale("Main", {{0, {0, 0, 1}}, {0.25f, {1, 1, 1}, Ease::OutBack}});
    AnimationClip close;
    close.Scale("Main", {{0, {1, 1, 1}}, {0.2f, {0, 0, 1}, Ease::InBack}}).Event(0.2f, "DeActive");
    a->AddState("Nomal", std::move(rest));
    a->AddState("Visible", std::move(open), 1, "Nomal");
    a->AddState("ClosePopup", std::move(close));
    root->SetActive(false);
}

} // namespace

void BuildFarmFloor()
{
    if (!FarmCenterScript::Current() && engine::Templates::Has(FarmCenterScript::templatePath))
        engine::Templates::Instantiate(FarmCenterScript::templatePath);

    Object* ui = Object::Create("UI Root");
    ui->AddComponent<engine::UiRoot>()->sortingOrder = 1;
    Object* panel = Node(ui, "PanelPlant");
    panel->transform.localScale = {kPanelScale, kPanelScale, 1};
    panel->AddComponent<engine::Panel>();
    auto* plant = panel->AddComponent<PlantControlScript>();

    engine::Image* background =
        Picture(panel, "BG", "Farm/Images/background", {1280 / kPanelScale + 400, 720 / kPanelScale + 400}, {}, 0, true);
    MakeButton(background->gameObject(), [plant] { plant->BG_Click(); }, false);

    BuildCells(panel, plant);
    BuildFrame(panel, plant);
    BuildTimer(panel, plant);
    BuildEffects(panel, plant);
    BuildPopup(panel, plant);
}
