#include "store/StoreTemplates.h"

#include "core/Lifecycle.h"

#include <array>
#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "store/Customer.h"
#include "store/ShopCenterScript.h"
#include "store/Staff.h"
#include "store/StoreUi.h"

using engine::AnimationClip;
using engine::Object;

namespace {

// Height of each appearance's picture, in figure widths (the bubbles sit over the heads).
constexpr std::array<float, Customer::numberOfAppearances> kCustomerHeight = {1.8f,  0.47f, 0.69f, 1.36f, 1.13f,
                                                                              1.91f, 1.36f, 1.36f, 1.58f, 1.8f};
constexpr float kStaffHeight = 1.25f;

void BuildCustomer(Object& root, int type)
{
    Object* body = StoreUi::Node(&root, "Body");
    StoreUi::Picture(body, "Shop/Customer/Images/" + Customer::getName(type),
                     {1, kCustomerHeight[static_cast<std::size_t>(type)]}, 0, {0.5f, 0});
    auto* animator = root.AddComponent<engine::Animator>();
    const float period = 1.1f + 0.07f * static_cast<float>(type);
    AnimationClip idle;
    idle.Position("Body", {{0, {0, 0, 0}},
                           {period / 2, {0, 0.018f, 0}, engine::Ease::InOutQuad},
                           {period, {0, 0, 0}, engine::Ease::InOutQuad}})
        .SetLoop(true);
    animator->AddState("idle", std::move(idle));
}

struct Pose {
    float bobHeight = 0.01f;
    float period = 2;
    float tilt = 0;
    float shiver = 0;
    std::vector<std::string> fx;  // pictures cycled over the period; empty hides the effect
    bool fxRises = false;
};

AnimationClip StaffClip(const Pose& pose)
{
    AnimationClip clip;
    const float t = pose.period;
    clip.Position("Body", {{0, {0, 0, 0}},
                           {t / 4, {pose.shiver, pose.bobHeight / 2, 0}},
                           {t / 2, {0, pose.bobHeight, 0}, engine::Ease::OutQuad},
                           {3 * t / 4, {-pose.shiver, pose.bobHeight / 2, 0}},
                           {t, {0, 0, 0}, engine::Ease::InQuad}});
    clip.Rotation(
        "Body",
        {{0, pose.tilt}, {t / 2, pose.tilt * 1.25f, engine::Ease::InOutQuad}, {t, pose.tilt, engine::Ease::InOutQuad}});
    clip.Active("Fx", {{0, !pose.fx.empty()}});
    if (!pose.fx.empty()) {
        std::vector<engine::SpriteKey> keys;
        const float step = t / static_cast<float>(pose.fx.size());
        for (std::size_t k = 0; k < pose.fx.size(); ++k)
            keys.push_back({step * static_cast<float>(k), "Shop/Staff/Fx/" + pose.fx[k]});
        clip.Sprite("Fx", std::move(keys));
        if (pose.fxRises)
            clip.Position("Fx", {{0, {0.3f, 0.45f, 0}}, {t, {0.38f, 0.62f, 0}}});
        else
            clip.Position("Fx", {{0, {0.34f, 0.42f, 0}}, {t / 2, {0.34f, 0.46f, 0}}, {t, {0.34f, 0.42f, 0}}});
    }
    clip.SetLoop(true).SetLength(t);
    return clip;
}

void BuildStaff(Object& root, int type, int level)
{
    Object* body = StoreUi::Node(&root, "Body");
    StoreUi::Picture(body, "Shop/Staff/Images/" + Staff::getName(type) + std::to_string(level - 1), {1, kStaffHeight},
                     0);
    Object* fx = StoreUi::Node(&root, "Fx", {0.34f, 0.42f});
    StoreUi::Picture(fx, "Shop/Staff/Fx/coin", {0.34f, 0.34f}, 1);
    fx->SetActive(false);

    auto* animator = root.AddComponent<engine::Animator>();
    animator->AddState("stand", StaffClip({0.012f, 2.0f, 0, 0, {}, false}));
    animator->AddState("sell", StaffClip({0.04f, 0.5f, 0, 0, {"bag", "coin"}, false}));
    animator->AddState("training_stand", StaffClip({0.012f, 2.0f, 0, 0, {"book"}, false}));
    animator->AddState("training", StaffClip({0.04f, 0.5f, 0, 0, {"book", "coin"}, false}));
    animator->AddState("sleep", StaffClip({-0.01f, 2.4f, -9, 0, {"zzz"}, true}));
    animator->AddState("sick", StaffClip({0.0f, 0.24f, 0, 0.012f, {"sick"}, false}));
    animator->AddState("lazy", StaffClip({0.006f, 1.6f, 7, 0, {"phone", "phone2"}, false}));
    animator->SetDefaultState("stand");
}

}  // namespace

void RegisterStore()
{
    // A mission started from inside another one begins with a fresh store.
    Lifecycle::OnRaise("store objects", Lifecycle::MissionStarted | Lifecycle::MissionReplayed, [] {
        for (Object* old : Object::FindObjectsWithTag(ShopCenterScript::tag)) Object::Destroy(old);
    });
    engine::Templates::Register(ShopCenterScript::templatePath, [](Object& root) {
        root.SetTag(ShopCenterScript::tag);
        root.AddComponent<ShopCenterScript>();
    });
    for (int type = 0; type < Customer::numberOfAppearances; ++type)
        engine::Templates::Register(Customer::FigurePath(type), [type](Object& root) { BuildCustomer(root, type); });
    for (int type = 1; type <= 4; ++type)
        for (int level = 1; level <= 4; ++level)
            engine::Templates::Register(Staff::FigurePath(type, level),
                                        [type, level](Object& root) { BuildStaff(root, type, level); });
}
