#include "app/StartScenes.h"

#include "app/FirstFrameAction.h"
#include "app/LoadingBarFill.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ProgressBar.h"
#include "engine/SceneManager.h"
#include "engine/UiRoot.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

const Color kInk = Color::Rgb255(74, 46, 20);
const Color kCream = Color::Rgb255(253, 243, 220, 225);
const Color kLeaf = Color::Rgb255(106, 168, 79);

Object* UiRootWithBackground()
{
    Object* root = Object::Create("UI Root");
    root->AddComponent<engine::UiRoot>();
    Object* background = Object::Create("Background", root);
    auto* picture = background->AddComponent<engine::Image>("UI/Background");
    picture->size = {1280, 720};
    picture->raycastTarget = false;
    return root;
}

Object* AddLabel(Object* parent, const std::string& name, const std::string& text, int size, Vec2 at, Color color,
                 bool bold = false)
{
    Object* object = Object::Create(name, parent);
    object->transform.localPosition = Vec3(at.x, at.y);
    auto* label = object->AddComponent<engine::Label>(text, size);
    label->bold = bold;
    label->depth = 2;
    label->SetColor(color);
    return object;
}

Object* AddPanel(Object* parent, const std::string& name, Vec2 at, Vec2 size, Color color, int depth)
{
    Object* object = Object::Create(name, parent);
    object->transform.localPosition = Vec3(at.x, at.y);
    auto* image = object->AddComponent<engine::Image>();
    image->size = size;
    image->depth = depth;
    image->SetColor(color);
    return object;
}

void BuildStartScene()
{
    Object* start = Object::Create("StartScene");
    start->AddComponent<FirstFrameAction>([] { engine::SceneManager::LoadScene("LoadingScene"); });
}

// Laid out as the game's loading overlay: "LoadingScene/Main/ProgressBar/Label" and "Black".
void BuildLoadingScene()
{
    Object* root = UiRootWithBackground();
    Object* loading = Object::Create("LoadingScene", root);
    Object* main = Object::Create("Main", loading);
    AddLabel(main, "Title", "Tillmart", 88, {0, 120}, kInk, true);

    Object* barObject = AddPanel(main, "ProgressBar", {0, -210}, {640, 36}, Color::Rgb255(110, 72, 38), 1);
    barObject->GetComponent<engine::Image>()->raycastTarget = false;
    Object* fill = AddPanel(barObject, "Fill", {0, 0}, {628, 26}, Color::Rgb255(244, 180, 62), 2);
    auto* fillImage = fill->GetComponent<engine::Image>();
    fillImage->raycastTarget = false;
    auto* bar = barObject->AddComponent<engine::ProgressBar>();
    bar->foreground = fillImage;
    Object* percent = AddLabel(barObject, "Label", "0%", 28, {0, -46}, kInk, true);

    Object* black = AddPanel(loading, "Black", {0, 0}, {1280, 720}, Color(0, 0, 0, 1), 10);
    black->transform.localScale = Vec3(0, 0, 1);
    black->GetComponent<engine::Image>()->raycastTarget = false;

    loading->AddComponent<LoadingBarFill>(bar, percent->GetComponent<engine::Label>(), "Menu");
}

void BuildMenu()
{
    Object* root = UiRootWithBackground();
    Object* menu = Object::Create("Menu", root);
    AddPanel(menu, "Panel", {0, 40}, {820, 420}, kCream, 1)->GetComponent<engine::Image>()->raycastTarget = false;
    AddLabel(menu, "Title", "Tillmart", 104, {0, 160}, kInk, true);
    AddLabel(menu, "Areas", "Nông trại • Nhà máy • Siêu thị • Thị trấn", 34, {0, 60}, kInk);
    AddLabel(menu, "AreasChinese", "农场 · 工厂 · 超市 · 小镇", 34, {0, 5}, kInk);

    Object* play = AddPanel(menu, "Play", {0, -100}, {300, 96}, kLeaf, 3);
    auto* button = play->AddComponent<engine::Button>();
    // The button sets its graphic's colour by state, so the green lives here.
    button->normalColor = kLeaf;
    button->hoverColor = Color::Rgb255(124, 186, 94);
    button->pressedColor = Color::Rgb255(84, 140, 60);
    button->pressScale = 0.94f;
    // Nothing to play yet: the mission map comes with the meta game.
    button->AddOnClick([] { engine::Log::Info("menu: Play pressed"); });
    AddLabel(play, "Label", "Play", 48, {0, 0}, Color(1, 1, 1, 1), true)->GetComponent<engine::Label>()->depth = 4;
}

} // namespace

void StartScenes::Register()
{
    engine::SceneManager::Register(kFirstScene, BuildStartScene);
    engine::SceneManager::Register("LoadingScene", BuildLoadingScene);
    engine::SceneManager::Register("Menu", BuildMenu);
}
