#include "farm/FarmTemplates.h"

#include <string>

#include "core/Lifecycle.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "farm/AddValueScript.h"
#include "farm/DiamondEffectScript.h"
#include "farm/FarmCenterScript.h"
#include "farm/HarvestPlantScript.h"
#include "farm/PlantControlScript.h"

using engine::AnimationClip;
using engine::Ease;
using engine::Object;
using engine::Vec2;

namespace {

const engine::Color kCream = engine::Color::Rgb255(255, 248, 228);

engine::Image* Picture(Object* parent, const std::string& name, const std::string& sprite, Vec2 size, int depth = 0)
{
    Object* o = Object::Create(name, parent);
    auto* image = o->AddComponent<engine::Image>(sprite);
    image->size = size;
    image->depth = depth;
    image->raycastTarget = false;
    return image;
}

engine::Label* Text(Object* parent, const std::string& name, int fontSize, engine::Color color, Vec2 position, int depth)
{
    Object* o = Object::Create(name, parent);
    o->transform.localPosition = {position.x, position.y, 0};
    auto* label = o->AddComponent<engine::Label>("", fontSize);
    label->SetColor(color);
    label->bold = true;
    label->depth = depth;
    return label;
}

AnimationClip Hold()
{
    AnimationClip clip;
    clip.SetLoop(true).SetLength(1);
    return clip;
}

void BuildController(Object& root)
{
    root.SetName(FarmCenterScript::tag);
    root.SetTag(FarmCenterScript::tag);
    root.AddComponent<FarmCenterScript>();
}

// Crops sway a little; a ripe crop bobs to ask for the harvest.
void BuildPlant(Object& root)
{
    auto* image = root.AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->pivot = {0.5f, 0.3f};
    auto* a = root.AddComponent<engine::Animator>();
    for (int stage = 1; stage <= 3; ++stage) {
        const float amount = stage == 3 ? 0.06f : 0.025f;
        const float period = stage == 3 ? 0.9f : 2.4f;
        AnimationClip clip;
        clip.Scale("", {{0, {1, 1, 1}},
                        {period / 2, {1 - amount / 2, 1 + amount, 1}, Ease::InOutSine},
                        {period, {1, 1, 1}, Ease::InOutSine}})
            .SetLoop(true);
        a->AddState("stage" + std::to_string(stage), std::move(clip));
    }
}

// An animal: its body moves inside the figure, so the figure keeps the place the panel
// gave it. stage1 grows, stage2 is ready for the harvest.
void BuildAnimal(Object& root, const std::string& name, Vec2 size, bool swims)
{
    engine::Image* body = Picture(&root, "Body", "Farm/Breed/Images/" + name + "1", size);
    body->pivot = {0.5f, 0.2f};
    auto* a = root.AddComponent<engine::Animator>();
    AnimationClip idle;
    if (swims)
        idle.Position("Body", {{0, {-4, 0, 0}}, {1.2f, {4, 2, 0}, Ease::InOutSine}, {2.4f, {-4, 0, 0}, Ease::InOutSine}});
    else
        idle.Scale("Body", {{0, {1, 1, 1}}, {0.8f, {1, 1.04f, 1}, Ease::InOutSine}, {1.6f, {1, 1, 1}, Ease::InOutSine}});
    idle.Sprite("Body", {{0, "Farm/Breed/Images/" + name + "1"}}).SetLoop(true);
    a->AddState("stage1", std::move(idle));
    AnimationClip ripe;
    ripe.Position("Body", {{0, {0, 0, 0}}, {0.25f, {0, 10, 0}, Ease::OutQuad}, {0.5f, {0, 0, 0}, Ease::InQuad},
                           {1.2f, {0, 0, 0}}})
        .Sprite("Body", {{0, "Farm/Breed/Images/" + name + "2"}})
        .SetLoop(true);
    a->AddState("stage2", std::move(ripe));
}

// The medicine marker rests while the cell waits for a cure and bobs while it works.
void BuildHeal(Object& root)
{
    Picture(&root, "Icon", "Farm/Images/thuoc", {96, 96});
    auto* a = root.AddComponent<engine::Animator>();
    a->AddState("Idle", Hold());
    AnimationClip heal;
    heal.Position("Icon", {{0, {0, 0, 0}}, {0.3f, {0, 24, 0}, Ease::OutQuad}, {0.6f, {0, 0, 0}, Ease::InQuad}})
        .Rotation("Icon", {{0, 0}, {0.3f, 12}, {0.6f, 0}})
        .SetLoop(true);
    a->AddState("Heal", std::move(heal));
}

void BuildAddValue(Object& root)
{
    Object* main = Object::Create("Main", &root);
    auto* script = root.AddComponent<AddValueScript>();
    script->labels.push_back(Text(main, "Label1", 30, kCream, {-24, 0}, 2));
    script->texture = Picture(main, "Icon", "", {48, 48}, 1);
    script->texture->gameObject().transform.localPosition = {36, 0, 0};
    script->labels.push_back(Text(main, "Label2", 28, kCream, {0, 0}, 2));
    for (engine::Label* label : script->labels) label->SetColor(kCream);
    auto* a = root.AddComponent<engine::Animator>();
    AnimationClip rise;
    rise.Position("Main", {{0, {0, 0, 0}}, {1.4f, {0, 80, 0}, Ease::OutCubic}})
        .Alpha("Main", {{0, 1}, {1.0f, 1}, {1.4f, 0}}, true)
        .Event(1.4f, "Destroy");
    a->AddState("AddValue", std::move(rise));
    AnimationClip sub;
    sub.Position("Main", {{0, {0, 0, 0}}, {1.4f, {0, -60, 0}, Ease::OutCubic}})
        .Alpha("Main", {{0, 1}, {1.0f, 1}, {1.4f, 0}}, true)
        .Event(1.4f, "Destroy");
    a->AddState("SubValue", std::move(sub));
    script->animator = a;
}

void BuildHarvestPlant(Object& root)
{
    auto* image = root.AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->size = {1, 1};
    root.AddComponent<HarvestPlantScript>();
}

void BuildDiamondEffect(Object& root)
{
    Object* main = Object::Create("Main", &root);
    Picture(main, "Icon", "Farm/Images/diamond", {56, 56}, 1);
    auto* script = root.AddComponent<DiamondEffectScript>();
    script->valueLabel = Text(main, "Value", 30, kCream, {52, 0}, 2);
    auto* a = root.AddComponent<engine::Animator>();
    AnimationClip fall;
    fall.Position("Main", {{0, {0, 90, 0}}, {0.5f, {0, 0, 0}, Ease::OutBack}, {1.6f, {0, 0, 0}}})
        .Alpha("Main", {{0, 1}, {1.2f, 1}, {1.6f, 0}}, true)
        .Event(1.6f, "Destroy");
    a->AddState("Fall", std::move(fall));
}

} // namespace

void RegisterFarm()
{
    // A mission started from inside another one begins with a fresh farm.
    Lifecycle::OnRaise("farm objects", Lifecycle::MissionStarted | Lifecycle::MissionReplayed, [] {
        for (Object* farm : Object::FindObjectsWithTag(FarmCenterScript::tag)) Object::Destroy(farm);
    });
    engine::Templates::Register(FarmCenterScript::templatePath, BuildController);
    engine::Templates::Register(PlantControlScript::plantPrefabs, BuildPlant);
    engine::Templates::Register(PlantControlScript::healPrefabs, BuildHeal);
    engine::Templates::Register(PlantControlScript::addValuePrefabs, BuildAddValue);
    engine::Templates::Register(PlantControlScript::harvestPrefabs, BuildHarvestPlant);
    engine::Templates::Register(PlantControlScript::diamondPrefabs, BuildDiamondEffect);
    struct Animal {
        const char* name;
        Vec2 size;
        bool swims;
    };
    static const Animal kAnimals[] = {{"chicken", {62, 62}, false}, {"pig", {84, 66}, false}, {"cow", {100, 82}, false},
                                      {"fish", {64, 40}, true},     {"shrimp", {58, 42}, true}};
    for (const Animal& animal : kAnimals)
        engine::Templates::Register(PlantControlScript::animalPrefabsFolder + animal.name,
                                    [animal](Object& root) { BuildAnimal(root, animal.name, animal.size, animal.swims); });
}
