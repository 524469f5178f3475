#include "factory/CoinsFallController.h"

#include "core/DString.h"
#include "engine/Object.h"
#include "presentation/New3FontRead.h"

void CoinsFallController::Awake()
{
    if (engine::Transform* t = transform().Find("Label")) label = t->gameObject().GetComponent<New3FontRead>();
}

void CoinsFallController::Start()
{
    if (label) label->New3Read("ButtonBG2", 1, BitmapFont::Alignment::Left, "-" + DString::ConvertString(value), 0, 0);
    // The template's animation ends by destroying the effect; without one it goes later.
    engine::Object::Destroy(&gameObject(), 1.2f);
}
