#include "factory/CountController.h"

#include "core/DString.h"
#include "engine/Animator.h"
#include "engine/Object.h"
#include "factory/FactoryFloorText.h"

void CountController::Awake()
{
    gameObject().SetTag("Count");
    label = GetComponent<FactoryFloorText>();
    if (!label)
        if (engine::Transform* t = transform().Find("Label")) label = t->gameObject().GetComponent<FactoryFloorText>();
}

void CountController::Start()
{
    if (auto* a = GetComponent<engine::Animator>()) animator = a;
    if (label) label->SetText(DString::ConvertString(costMachine));
}

void CountController::OnDestroy()
{
    if (animator && animator == GetComponent<engine::Animator>()) animator = nullptr;
}
