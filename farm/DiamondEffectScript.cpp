/*
 * Shows an amount of diamonds on a label, plays the falling sound at the start when sound is on,
 * and removes its object when the "Destroy" handler runs.
 */
#include "farm/DiamondEffectScript.h"

#include "engine/Label.h"
#include "engine/Object.h"
#include "presentation/AudioControl.h"

void DiamondEffectScript::Awake()
{
    AddHandler("Destroy", [this] { Destroy(); });
    if (!valueLabel)
        if (engine::Transform* t = transform().Find("Main/Value")) valueLabel = t->gameObject().GetComponent<engine::Label>();
}

void DiamondEffectScript::Start()
{
    if (AudioControl::soundEnable) AudioControl::DPlaySound("Kim cuong roi xuong");
}

void DiamondEffectScript::setValueDiamond(int amount, int layer)
{
    value = amount;
    sortingLayerID = layer;
    // Gains get a plus sign: 5 shows as "+5", -5 as "-5" and 0 as "0".
    if (valueLabel) valueLabel->SetText(amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount));
}

void DiamondEffectScript::Destroy() { engine::Object::Destroy(&gameObject()); }
