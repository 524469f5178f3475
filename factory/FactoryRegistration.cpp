#include "factory/FactoryRegistration.h"

#include "core/Lifecycle.h"

#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Panel.h"
#include "engine/ScrollView.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "factory/ButtonInPopupController.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineController.h"
#include "factory/ProductQueueController.h"
#include "factory/RePairController.h"
#include "factory/StorageController.h"
#include "factory/TimeLeftMachineController.h"
#include "presentation/FontTextMaterialFall.h"
#include "presentation/Label.h"
#include "presentation/New1FontRead.h"

using engine::AnimationClip;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {
const std::string kImages = "Factory/Machine/Images/";
const std::string kStorageImages = "Factory/Storage/";
constexpr int kMaxLevel = 4;
// The storage panel draws over the heads-up display it shares a root with.
constexpr int kPanelDepth = 60;

Object* Node(Object& parent, const std::string& name, Vec3 position = {})
{
    Object* o = Object::Create(name, &parent);
    o->transform.localPosition = position;
    return o;
}

engine::SpriteRenderer* Sprite(Object& o, const std::string& picture, Vec2 size, int order = 0)
{
    auto* s = o.AddComponent<engine::SpriteRenderer>(picture);
    s->size = size;
    s->sortingOrder = order;
    return s;
}

std::string MachinePicture(int type, int level)
{
    return "Factory/Button/Images/Machine/" + std::to_string(type) + "-lv" + std::to_string(level);
}

// Idle stands still, working bobs and puffs steam, broken shakes under a smoke cloud.
void AddMachineStates(engine::Animator& animator, int type)
{
    for (int level = 1; level <= kMaxLevel; ++level) {
        const std::string base = "may" + std::to_string(level);
        const std::string picture = MachinePicture(type, level);

        AnimationClip idle;
        idle.Sprite("Body", {{0, picture}})
            .Scale("Body", {{0, {1, 1, 1}}})
            .Rotation("Body", {{0, 0}})
            .Active("Steam", {{0, false}})
            .Active("Smoke", {{0, false}})
            .SetLoop(true)
            .SetLength(1);
        animator.AddState(base + "_idle", std::move(idle));

        AnimationClip working;
        working.Sprite("Body", {{0, picture}})
            .Scale("Body", {{0, {1, 1, 1}}, {0.3f, {1.02f, 0.97f, 1}, engine::Ease::InOutSine}, {0.6f, {1, 1, 1}, engine::Ease::InOutSine}})
            .Rotation("Body", {{0, 0}})
            .Active("Steam", {{0, true}})
            .Active("Smoke", {{0, false}})
            .Position("Steam", {{0, {0.35f, 0.75f, 0}}, {1.2f, {0.45f, 1.25f, 0}}})
            .Alpha("Steam", {{0, 0.9f}, {1.2f, 0}})
            .Scale("Steam", {{0, {0.6f, 0.6f, 1}}, {1.2f, {1.2f, 1.2f, 1}}})
            .SetLoop(true)
            .SetLength(1.2f);
        animator.AddState(base + "_working", std::move(working));

        AnimationClip broken;
        broken.Sprite("Body", {{0, picture}})
            .Scale("Body", {{0, {1, 1, 1}}})
            .Rotation("Body", {{0, -1.5f}, {0.1f, 1.5f}, {0.2f, -1.5f}, {0.9f, -1.5f}})
            .Active("Steam", {{0, false}})
            .Active("Smoke", {{0, true}})
            .Position("Smoke", {{0, {-0.2f, 0.7f, 0}}, {1.5f, {-0.3f, 1.2f, 0}}})
            .Alpha("Smoke", {{0, 1}, {1.5f, 0.2f}})
            .SetLoop(true)
            .SetLength(1.5f);
        animator.AddState(base + "_i", std::move(broken));
    }
    animator.SetDefaultState("may1_idle");
}

void BuildMachine(Object& root, int type)
{
    root.AddComponent<MachineController>();
    root.AddComponent<engine::BoxCollider2D>(Vec2{1.9f, 1.7f}, Vec2{0, 0.1f});
    Object* body = Node(root, "Body");
    Sprite(*body, MachinePicture(type, 1), {2.2f, 2.2f}, 0);
    Object* steam = Node(root, "Steam", {0.35f, 0.75f, 0});
    Sprite(*steam, kImages + "steam", {0.7f, 0.7f}, 2);
    steam->SetActive(false);
    Object* smoke = Node(root, "Smoke", {-0.2f, 0.7f, 0});
    Sprite(*smoke, kImages + "smoke", {0.9f, 0.8f}, 2);
    smoke->SetActive(false);
    AddMachineStates(*root.AddComponent<engine::Animator>(), type);
}

void BuildRePair(Object& root)
{
    root.AddComponent<RePairController>();
    Object* wrench = Node(root, "Wrench");
    Sprite(*wrench, kImages + "repair", {0.8f, 0.8f}, 3);
    AnimationClip turn;
    turn.Rotation("Wrench", {{0, -25}, {0.25f, 25, engine::Ease::InOutSine}, {0.5f, -25, engine::Ease::InOutSine}}).SetLoop(true);
    root.AddComponent<engine::Animator>()->AddState("Repair", std::move(turn));
}

void BuildIconFail(Object& root)
{
    Sprite(root, kImages + "iconfail", {0.55f, 0.55f}, 1);
    AnimationClip pulse;
    pulse.Scale("", {{0, {1, 1, 1}}, {0.4f, {1.15f, 1.15f, 1}, engine::Ease::InOutSine}, {0.8f, {1, 1, 1}, engine::Ease::InOutSine}})
        .SetLoop(true);
    root.AddComponent<engine::Animator>()->AddState("Blink", std::move(pulse));
}

void BuildQueue(Object& root, int level)
{
    root.transform.localPosition = {0, 0, -1};
    const int slots = MachineController::QueueCapacity(level);
    constexpr float step = 0.46f;
    const float width = step * static_cast<float>(slots) + 0.2f;
    Object* board = Node(root, "Board", {0, 1.05f, 0});
    Sprite(*board, "Factory/Queue/Images/board", {width, 0.62f}, 4);
    for (int i = 0; i < slots; ++i) {
        const float x = (static_cast<float>(i) - (static_cast<float>(slots) - 1) / 2) * step;
        Object* slot = Node(root, "slot" + std::to_string(i), {x, 1.05f, 0});
        Sprite(*slot, "", {0.4f, 0.4f}, 5);
    }
    root.AddComponent<ProductQueueController>();
    auto* animator = root.AddComponent<engine::Animator>();
    AnimationClip open;
    open.Scale("", {{0, {0.2f, 0.2f, 1}}, {0.2f, {1, 1, 1}, engine::Ease::OutBack}});
    AnimationClip rest;
    rest.Scale("", {{0, {1, 1, 1}}}).SetLoop(true).SetLength(1);
    AnimationClip collapse;
    collapse.Scale("", {{0, {1, 1, 1}}, {0.15f, {0, 0, 1}, engine::Ease::InBack}}).Event(0.15f, "CollapThisObject");
    animator->AddState("Visible", std::move(open), 1, "Nomal");
    animator->AddState("Nomal", std::move(rest));
    animator->AddState("Collape", std::move(collapse));
    animator->AddTransition("", "Collape", "Collape");
}

// The template stands at the queue panel's (-0.9, -0.8); its pill sits right of the
// machine's name, under the pay button, so the three read as one line.
void BuildTimeLeft(Object& root)
{
    constexpr Vec3 at{2.65f, 1.42f, 0};
    Object* pill = Node(root, "Pill", at);
    auto* back = Sprite(*pill, "Factory/Popup/NamePill", {1.5f, 0.36f}, 0);
    back->sortingLayerName = "ButtonBG2";
    // The caption font's baseline, under the pill's middle so the letters stand centred on it.
    constexpr float scale = 0.36f;
    Object* label = Node(root, "Label", at + Vec3{0, -0.08f, 0});
    label->transform.localScale = {scale, scale, 1};
    label->AddComponent<::Label>();
    label->AddComponent<New1FontRead>();
    pill->SetActive(false);
    root.AddComponent<TimeLeftMachineController>();
}

engine::Image* Picture(Object& o, const std::string& sprite, Vec2 size, int depth, bool touchable = false)
{
    auto* image = o.AddComponent<engine::Image>(sprite);
    image->size = size;
    image->depth = kPanelDepth + depth;
    image->raycastTarget = touchable;
    return image;
}

engine::Label* Text(Object& parent, const std::string& name, Vec3 position, int fontSize, engine::Color color, int depth)
{
    Object* o = Node(parent, name, position);
    auto* label = o->AddComponent<engine::Label>("", fontSize);
    label->bold = true;
    label->SetColor(color);
    label->depth = kPanelDepth + depth;
    return label;
}

void Tab(Object& main, StorageController* storage, const std::string& name, Vec3 position, const std::string& icon,
         void (StorageController::*click)())
{
    Object* tab = Node(main, name, position);
    Picture(*tab, kStorageImages + "tab", {150, 84}, 1, true);
    Object* highlight = Node(*tab, "Highlight");
    Picture(*highlight, kStorageImages + "tab_on", {150, 84}, 2);
    Object* picture = Node(*tab, "Icon", {0, 2, 0});
    Picture(*picture, kStorageImages + icon, {60, 60}, 3);
    auto* button = tab->AddComponent<engine::Button>();
    button->pressScale = 0.94f;
    button->AddOnClick([storage, click] { (storage->*click)(); });
}

void BuildStoragePanel(Object& root)
{
    auto* storage = root.AddComponent<StorageController>();
    Object* main = Node(root, "Main");
    // Blocks touches to the heads-up display under the panel.
    Object* board = Node(*main, "Board", {-285, -5, 0});
    Picture(*board, kStorageImages + "panel", {660, 500}, 0, true);
    Object* title = Node(*main, "Title", {-285, 240, 0});
    Picture(*title, kStorageImages + "title", {300, 74}, 1);
    Object* titleIcon = Node(*title, "Icon", {0, 4, 0});
    Picture(*titleIcon, kStorageImages + "storage", {64, 64}, 2);

    Tab(*main, storage, "TabMaterial", {-470, 170, 0}, "tab_material", &StorageController::Material_Click);
    Tab(*main, storage, "TabProduct", {-310, 170, 0}, "tab_product", &StorageController::Product_Click);

    Object* close = Node(*main, "BtnClose", {20, 232, 0});
    Picture(*close, kStorageImages + "close", {64, 64}, 3, true);
    auto* closeButton = close->AddComponent<engine::Button>();
    closeButton->pressScale = 0.9f;
    closeButton->AddOnClick([storage] { storage->Close_Click(); });

    Object* scroll = Node(*main, "Scroll", {-525, 75, 0});
    auto* clip = scroll->AddComponent<engine::Panel>();
    clip->clipCenter = {250, -105};
    clip->clipSize = {620, 330};
    Object* content = Node(*scroll, "Content");
    auto* view = scroll->AddComponent<engine::ScrollView>();
    view->content = content;
    view->contentSize = {620, 330};
    view->vertical = false;
    constexpr int columns = 6, cells = 18;
    for (int i = 0; i < cells; ++i) {
        const Vec3 at{100.f * static_cast<float>(i % columns), -105.f * static_cast<float>(i / columns), 0};
        Object* cell = Node(*content, "cell" + std::to_string(i), at);
        Picture(*cell, kStorageImages + "cell", {92, 98}, 2);
        Object* icon = Node(*cell, "Icon", {0, 10, 0});
        Picture(*icon, "", {66, 66}, 3);
        Text(*cell, "Count", {0, -34, 0}, 20, {1, 1, 1, 1}, 4);
    }

    auto* animator = root.AddComponent<engine::Animator>();
    AnimationClip open;
    open.Scale("Main", {{0, {0, 0, 1}}, {0.25f, {1, 1, 1}, engine::Ease::OutBack}});
    AnimationClip rest;
    rest.Scale("Main", {{0, {1, 1, 1}}}).SetLoop(true).SetLength(1);
    AnimationClip stop;
    stop.Scale("Main", {{0, {1, 1, 1}}, {0.2f, {0, 0, 1}, engine::Ease::InBack}}).Event(0.2f, "DeActive");
    animator->AddState("Visible", std::move(open), 1, "Nomal");
    animator->AddState("Nomal", std::move(rest));
    animator->AddState("StopShowStorage", std::move(stop));
}
} // namespace

void RegisterFactory()
{
    Lifecycle::OnRaise("factory objects", Lifecycle::MissionStarted | Lifecycle::MissionReplayed,
                       &FactoryScenesController::ResetMission);
    engine::Templates::Register(FactoryScenesController::templatePath,
                                [](Object& root) { root.AddComponent<FactoryScenesController>(); });
    for (int type = 1; type <= 4; ++type)
        engine::Templates::Register(FactoryScenesController::machineTemplatePrefix + std::to_string(type),
                                    [type](Object& root) { BuildMachine(root, type); });
    engine::Templates::Register("Factory/Machine/RePair", BuildRePair);
    engine::Templates::Register("Factory/Machine/IconFail", BuildIconFail);
    for (int level = 1; level <= kMaxLevel; ++level)
        engine::Templates::Register("Factory/Queue/ProductQueueLevel" + std::to_string(level),
                                    [level](Object& root) { BuildQueue(root, level); });
    engine::Templates::Register("Factory/Queue/TimeLeftMachine", BuildTimeLeft);
    engine::Templates::Register(StorageController::templatePath, BuildStoragePanel);
    // The bitmap-font falling counts take the recipe of the product button last pressed.
    FontTextMaterialFall::selectedProductRecipe = [] {
        const ButtonInPopupController* button = ButtonInPopupController::buttonProductSelect;
        const ProductInfomation* product = button ? FactoryScenesController::ProductInfo(button->IDbutton) : nullptr;
        return product ? product->listIDMaterial : std::vector<int>{};
    };
}
