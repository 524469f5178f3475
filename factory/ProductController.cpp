/*
 * Carries a product picture from its machine along the belt. Start launches the hop, the end of
 * that tween calls FinishMoveBezier, and Update then slides the object to the turning point and on
 * to the end, where it is destroyed. isMove and isTurnRight record the stage reached. Start reads
 * countPosition, IDProduct and sortingLayerID, so they must be set before it runs.
 */
#include "factory/ProductController.h"

#include "core/CommonObjectScript.h"
#include "core/LoadingScene.h"
#include "core/VariableSystem.h"
#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "factory/FactoryFloorObjects.h"
#include "factory/FactoryScenesController.h"

using engine::Vec2;
using engine::Vec3;

Vec2 ProductController::SetconveyorPoint(int place)
{
    switch (place) {
    case 1: return {-1.830404f, 0.8599999f};
    case 2: return {0.1755382f, -0.0946353f};
    case 3: return {2.145229f, -1.025103f};
    case 4: return {-5.612692f, -0.3242313f};
    case 5: return {-3.570498f, -1.580966f};
    case 6: return {-0.9361882f, -3.200221f};
    default: return {0, 0};
    }
}

Vec2 ProductController::TurnPoint(int place)
{
    // Integer division picks the belt: 3 / 4 is 0 and gives the first point, 4 / 4 is 1 and gives
    // the second.
    return place / 4 == 0 ? Vec2{3.763261f, -1.790118f} : Vec2{-0.001495562f, -3.687596f};
}

void ProductController::SetIDLayer(int layer)
{
    sortingLayerID = layer;
    // Walks the whole subtree with its own stack, so sprites nested at any depth get the layer
    // too.
    std::vector<engine::Transform*> stack{&transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        for (auto* s : t->gameObject().GetComponents<engine::SpriteRenderer>()) s->SetSortingLayerID(layer);
        for (engine::Transform* c : t->children()) stack.push_back(c);
    }
}

void ProductController::Start()
{
    animator = GetComponent<engine::Animator>();
    if (animator) {
        const std::string state = std::to_string(IDProduct);
        animator->PlayIfHas(state);
        // The animation is held still during the hop; FinishMoveBezier sets it going at 0.4.
        animator->SetSpeed(0);
    }
    SetIDLayer(sortingLayerID);
    changeEndPosition = endPoint;
    changePointPosition = TurnPoint(countPosition);
    Hop();
}

// Through the three points: the curve passes the middle one halfway.
void ProductController::Hop()
{
    const Vec3 from = transform().localPosition;
    const Vec2 drop = SetconveyorPoint(countPosition);
    const Vec3 top{drop.x + 0.3f, drop.y + 1.8f, from.z};
    const Vec3 to{drop.x, drop.y, from.z};
    // At t = 0.5 the curve below is from / 4 + control / 2 + to / 4, and solving that for a
    // midpoint at top gives this control point. With from and to at height 0 and top at 1.8,
    // control is 3.6 and the midpoint 3.6 / 2 = 1.8.
    const Vec3 control = top * 2 - (from + to) * 0.5f;
    engine::Object* self = &gameObject();
    engine::Tween::Value(0, 1, hopSeconds, [self, from, control, to](float t) {
        // The tween is linked to the object because Update may destroy it in mid-hop, while the
        // callbacks hold plain pointers to it.
        const float u = 1 - t;
        self->transform.localPosition = from * (u * u) + control * (2 * u * t) + to * (t * t);
    })
        .Link(self)
        .OnComplete([this] { FinishMoveBezier(); });
}

void ProductController::FinishMoveBezier()
{
    if (animator) animator->SetSpeed(0.4f);
    isMove = true;
}

void ProductController::Update()
{
    // Checked before isMove, so a product still hopping is removed as well when the factory is
    // left.
    if (!FactoryFloorObjects::InFactory()) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    if (!isMove) return;
    // Scaled by the frame time to keep the speed even: a frame of 0.02 s moves the product 0.03
    // units.
    const float stepLength = beltSpeed * engine::Time::deltaTime();
    Vec3 at = transform().localPosition;
    if (!isTurnRight) {
        const Vec3 to = Vec3::MoveTowards(at, {changePointPosition.x, changePointPosition.y, at.z}, stepLength);
        transform().localPosition = to;
        // The exact comparison relies on MoveTowards returning the target itself once it is within
        // one step.
        if (to.x == changePointPosition.x) isTurnRight = true;
        return;
    }
    const Vec3 to = Vec3::MoveTowards(at, {changeEndPosition.x, changeEndPosition.y, at.z}, stepLength);
    transform().localPosition = to;
    if (to.x != changeEndPosition.x) return;
    engine::Object::Destroy(&gameObject());
    // In the guide of mission 1 it is the product's arrival that ends the help and loads the farm.
    // A product removed by the check at the top of Update does not get here.
    if (VariableSystem::mission == 1 && CommonObjectScript::isGuide && FactoryScenesController::isHelp) {
        FactoryScenesController::isHelp = false;
        LoadingScene::ShowLoadingScene("Farm", true);
    }
}
