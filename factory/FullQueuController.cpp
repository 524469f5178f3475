/*
 * Holds a note's text and draws it centred on the child named Label, in Start and again after each
 * SetText; the DestroyNote handler destroys the whole object.
 */
#include "factory/FullQueuController.h"

#include "engine/Object.h"
#include "presentation/New1FontRead.h"

void FullQueuController::Awake()
{
    if (engine::Transform* t = transform().Find("Label")) fullQueuLabel = t->gameObject().GetComponent<New1FontRead>();
    AddHandler("DestroyNote", [this] { engine::Object::Destroy(&gameObject()); });
}

void FullQueuController::SetText(const std::string& value)
{
    text = value;
    Show();
}

void FullQueuController::Start() { Show(); }

void FullQueuController::Show()
{
    if (fullQueuLabel) fullQueuLabel->New1Read("12", 1, BitmapFont::Alignment::Center, text, 0, 10);
}
