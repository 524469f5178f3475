/*
 * Passes the Clickme message on to the plot panel, if set.
 */
#include "farm/FasterButtonScript.h"

#include "farm/PlantControlScript.h"

void FasterButtonScript::Awake()
{
    AddHandler("Clickme", [this] { Clickme(); });
}

void FasterButtonScript::Clickme()
{
    if (plant) plant->Faster_Click();
}
