/*
 * Lets the DestroyEfect event, once raised, remove the message object.
 */
#include "town/TextShowController.h"

#include "engine/Object.h"

TextShowController::TextShowController()
{
    AddHandler("DestroyEfect", [this] { engine::Object::Destroy(&gameObject()); });
}
