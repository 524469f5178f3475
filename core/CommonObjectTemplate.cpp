#include "core/CommonObjectTemplate.h"

#include <string>

#include "core/CommonObjectScript.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/UiRoot.h"

namespace {
using engine::Color;
using engine::Object;
using engine::Vec2;

const std::string kImages = "Common/Hud/";
// Over the area scenes' own interface, under full-screen dialogs.
constexpr int kHudSortingOrder = 10;
const Color kCream = Color::Rgb255(255, 246, 225);
const Color kGold = Color::Rgb255(255, 220, 90);

Object* Child(Object& parent, const std::string& name, Vec2 position)
{
    Object* o = Object::Create(name, &parent);
    o->transform.localPosition = {position.x, position.y, 0};
    return o;
}

engine::Image* Picture(Object& o, const std::string& picture, Vec2 size, int depth, bool touchable = false)
{
    auto* image = o.AddComponent<engine::Image>(picture.empty() ? std::string() : kImages + picture);
    image->size = size;
    image->depth = depth;
    image->raycastTarget = touchable;
    return image;
}

engine::Label* Text(Object& parent, const std::string& name, Vec2 position, int fontSize, Color color, int depth)
{
    Object* o = Child(parent, name, position);
    auto* label = o->AddComponent<engine::Label>("", fontSize);
    label->bold = true;
    label->SetColor(color);
    label->depth = depth;
    return label;
}

engine::Image* Bar(Object& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& fill)
{
    Object* back = Child(parent, name + "_bg", position);
    Picture(*back, "bar_bg", {size.x + 8, size.y + 8}, 3);
    Object* o = Child(parent, name, position);
    engine::Image* bar = Picture(*o, fill, size, 4);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    return bar;
}

// "Active" blinks the warning ring of an area button, "Nomal" hides it.
void AddWarningStates(Object& button)
{
    auto* animator = button.AddComponent<engine::Animator>();
    engine::AnimationClip nomal;
    nomal.Alpha("Warn", {{0, 0}}).SetLength(0.1f);
    engine::AnimationClip active;
    active.Alpha("Warn", {{0, 0.1f}, {0.35f, 1}, {0.7f, 0.1f}}).SetLoop(true);
    animator->AddState("Nomal", std::move(nomal));
    animator->AddState("Active", std::move(active));
    animator->SetDefaultState("Nomal");
}

using Handler = void (CommonObjectScript::*)();

Object* HudButton(Object& root, CommonObjectScript* script, const std::string& name, Vec2 position, Vec2 size,
                  const std::string& background, const std::string& icon, Vec2 iconSize, Handler handler,
                  bool warning)
{
    Object* o = Child(root, name, position);
    Picture(*o, background, size, 20, true);
    if (warning) {
        Object* warn = Child(*o, "Warn", {0, 0});
        engine::Image* ring = Picture(*warn, "warn_ring", {size.x + 18, size.y + 18}, 19);
        ring->SetAlpha(0);
        AddWarningStates(*o);
    }
    Object* iconObject = Child(*o, "Icon", {0, 4});
    Picture(*iconObject, icon, iconSize, 21);
    auto* button = o->AddComponent<engine::Button>();
    button->pressScale = 0.92f;
    button->AddOnClick([script, handler] { (script->*handler)(); });
    return o;
}

Object* Panel(Object& root, const std::string& name, const std::string& templatePath)
{
    Object* panel = engine::Templates::Has(templatePath) ? engine::Templates::Instantiate(templatePath, &root)
                                                         : Object::Create(name, &root);
    panel->SetName(name);
    panel->SetActive(false);
    return panel;
}
} // namespace

void CommonObjectTemplate::Register()
{
    engine::Templates::Register(CommonObjectScript::templatePath, [](Object& root) { Build(root); });
}

void CommonObjectTemplate::Build(Object& root)
{
    root.SetName(CommonObjectScript::tag);
    root.SetTag(CommonObjectScript::tag);
    root.AddComponent<engine::UiRoot>()->sortingOrder = kHudSortingOrder;
    auto* script = root.AddComponent<CommonObjectScript>();

    // The top bar. Labels must stay in this order: weekday, days left, money, diamonds.
    Object* frames = Child(root, "FrameObject", {0, 0});

    Object* days = Child(*frames, "Fr_days", {-420, 316});
    Picture(*days, "frame_days", {250, 78}, 1);
    Object* clockIcon = Child(*days, "icon_clock", {-98, 0});
    Picture(*clockIcon, "clock", {54, 54}, 5);
    Text(*days, "lb_day", {-10, 17}, 22, kGold, 6);
    Text(*days, "lb_daysLeft", {40, -6}, 17, kCream, 6);
    Bar(*days, "thanh_clock", {30, -25}, {160, 12}, "bar_clock")->fillAmount = 1;

    Object* money = Child(*frames, "Fr_dollar", {-175, 320});
    Picture(*money, "frame_pill", {210, 58}, 1);
    Object* coin = Child(*money, "icon_dollar", {-88, 0});
    Picture(*coin, "coin", {62, 62}, 5);
    Text(*money, "lb_dollar", {15, 0}, 24, kCream, 6);

    Object* diamonds = Child(*frames, "Fr_diamond", {40, 320});
    Picture(*diamonds, "frame_pill", {180, 58}, 1);
    Object* gem = Child(*diamonds, "icon_diamond", {-72, 0});
    Picture(*gem, "diamond", {56, 56}, 5);
    Text(*diamonds, "lb_diamond", {5, 0}, 24, kCream, 6);

    Object* stars = Child(*frames, "Fr_star", {300, 320});
    Picture(*stars, "frame_pill", {220, 58}, 1);
    Bar(*stars, "thanh_star", {20, 0}, {150, 20}, "bar_star");
    Object* star = Child(*stars, "icon_star", {-92, 2});
    Picture(*star, "star", {62, 62}, 5);

    Object* weather = Child(*frames, "Fr_weather", {528, 250});
    Picture(*weather, "frame_weather", {210, 200}, 1);
    Object* weatherIcon = Child(*weather, "icon_weather", {-75, -50});
    Picture(*weatherIcon, "may", {64, 64}, 5);

    // Buttons, in the order setActiveButton addresses them.
    const Vec2 area{108, 108}, areaIcon{78, 78};
    HudButton(root, script, "Btn_City", {-200, -298}, area, "button_round", "town", areaIcon,
              &CommonObjectScript::City_Click, true);
    HudButton(root, script, "Btn_Shop", {-320, -298}, area, "button_round", "shop", areaIcon,
              &CommonObjectScript::Shop_Click, true);
    HudButton(root, script, "Btn_Factory", {-440, -298}, area, "button_round", "factory", areaIcon,
              &CommonObjectScript::Factory_Click, true);
    HudButton(root, script, "Btn_Farm", {-560, -298}, area, "button_round", "farm", areaIcon,
              &CommonObjectScript::Farm_Click, true);
    HudButton(root, script, "Btn_Pause", {-590, 316}, {76, 76}, "button_round", "pause", {50, 50},
              &CommonObjectScript::Pause_Click, false);
    HudButton(root, script, "Btn_Diamond", {145, 320}, {44, 44}, "button_plus", "plus", {26, 26},
              &CommonObjectScript::Diamond_Click, false);
    HudButton(root, script, "Btn_Task", {440, -298}, area, "button_round", "task", areaIcon,
              &CommonObjectScript::Task_Click, false);
    // The storage button's picture is the button itself: its size is what the pulse changes.
    Object* storage = Child(root, "Btn_Storage", {568, -292});
    Picture(*storage, "storage", {118, 120}, 20, true);
    Object* storageWarn = Child(*storage, "Warn", {0, 0});
    Picture(*storageWarn, "warn_ring", {136, 138}, 19)->SetAlpha(0);
    AddWarningStates(*storage);
    auto* storageButton = storage->AddComponent<engine::Button>();
    storageButton->pressScale = 0.92f;
    storageButton->AddOnClick([script] { script->Storage_Click(); });

    Object* result = HudButton(root, script, "Btn_Result", {440, -170}, area, "button_round", "result", areaIcon,
                               &CommonObjectScript::Result_Click, true);
    result->SetActive(false);

    // Panels opened from the display; the scene-flow and storage templates fill them in
    // when they are registered.
    Panel(root, "PanelStorage", "Common/PanelStorage");
    Panel(root, "PanelPause", "Common/PanelPause");
    Panel(root, "PanelChangeDolar", "Common/PanelChangeDolar");
}
