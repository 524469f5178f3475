/*
 * Moves a product icon in two phases, a short wait in which it grows and then a flight in equal
 * steps, after which it activates the storage button and destroys itself.
 */
#include "town/ProductEfectController.h"

#include "core/CommonObjectScript.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "town/LotteryController.h"

void ProductEfectController::Start()
{
    if (auto* image = GetComponent<engine::Image>()) image->SetSprite(LotteryController::ProductPicture(IDProduct));
    curStep = 0;
    const engine::Vec3 from = transform().localPosition;
    // From x = 0 to -570 in 35 steps this is about -16.3 a step. maxStep must not be 0.
    speed = {(targetPosition.x - from.x) / maxStep, (targetPosition.y - from.y) / maxStep, 0};
}

void ProductEfectController::Update()
{
    auto* image = GetComponent<engine::Image>();
    if (timeWait > 0) {
        timeWait -= engine::Time::deltaTime();
        // The wait is in seconds, but the growth is 3 per frame until the width reaches 200.
        if (image && image->size.x < 200) image->size = {image->size.x + 3, image->size.y + 3};
        return;
    }
    // Steps count frames, not time.
    if (curStep < maxStep) {
        transform().localPosition = transform().localPosition + speed;
        curStep++;
        if (image) image->size = {image->size.x - 2, image->size.y - 2};
        return;
    }
    if (CommonObjectScript* common = CommonObjectScript::Current()) common->Storage_Active();
    engine::Object::Destroy(&gameObject());
}
