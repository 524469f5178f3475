#include "factory/FullQueuController.h"

#include "engine/Object.h"
#include "factory/FactoryFloorText.h"

void FullQueuController::Awake()
{
    if (engine::Transform* t = transform().Find("Label")) fullQueuLabel = t->gameObject().GetComponent<FactoryFloorText>();
    AddHandler("DestroyNote", [this] { engine::Object::Destroy(&gameObject()); });
}

void FullQueuController::SetText(const std::string& value)
{
    text = value;
    if (fullQueuLabel) fullQueuLabel->SetText(text);
}

void FullQueuController::Start()
{
    if (fullQueuLabel) fullQueuLabel->SetText(text);
}
