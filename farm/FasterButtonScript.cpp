#include "farm/FasterButtonScript.h"

#include "farm/PlantControlScript.h"

void FasterButtonScript::Clickme()
{
    if (plant) plant->Faster_Click();
}
