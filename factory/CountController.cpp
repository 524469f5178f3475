/*
 * Writes a machine's price into the tag's label and publishes the tag's animator through one
 * static pointer, which the tag started last holds.
 */
#include "factory/CountController.h"

#include "core/DString.h"
#include "engine/Animator.h"
#include "engine/Object.h"
#include "presentation/New3FontRead.h"

void CountController::Awake()
{
    gameObject().SetTag("Count");
    label = GetComponent<New3FontRead>();
    if (!label)
        if (engine::Transform* t = transform().Find("Label")) label = t->gameObject().GetComponent<New3FontRead>();
}

void CountController::Start()
{
    if (auto* a = GetComponent<engine::Animator>()) animator = a;
    if (label) label->New3Read("ButtonBG2", 3, BitmapFont::Alignment::Left, DString::ConvertString(costMachine), 0, 0);
}

void CountController::OnDestroy()
{
    // A later tag may have replaced the shared pointer, so only its current holder clears it.
    if (animator && animator == GetComponent<engine::Animator>()) animator = nullptr;
}
