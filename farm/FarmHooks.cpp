/*
 * Assigns two function hooks; the warning hook reads the static flag at each call.
 */
#include "farm/FarmHooks.h"

#include "core/BreedNames.h"
#include "core/FarmWarning.h"
#include "farm/Breed.h"
#include "farm/FarmCenterScript.h"

void RegisterFarmHooks()
{
    BreedNames::getName = &Breed::getName;
    FarmWarning::isNeedWarning = [] { return FarmCenterScript::isNeedWarning; };
}
