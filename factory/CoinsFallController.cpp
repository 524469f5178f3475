#include "factory/CoinsFallController.h"

#include "core/DString.h"
#include "engine/Object.h"
#include "factory/FactoryFloorText.h"

void CoinsFallController::Awake()
{
    if (engine::Transform* t = transform().Find("Label")) label = t->gameObject().GetComponent<FactoryFloorText>();
}

void CoinsFallController::Start()
{
    if (label) label->SetText("-" + DString::ConvertString(value));
    // The template's animation ends by destroying the effect; without one it goes later.
    engine::Object::Destroy(&gameObject(), 1.2f);
}
