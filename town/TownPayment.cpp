/*
 * Passes both amounts on, signs unchanged, to whichever common object is current.
 */
#include "town/TownPayment.h"

#include "core/CommonObjectScript.h"

void TownPayment::Apply(int dollar, int diamond)
{
    CommonObjectScript* common = CommonObjectScript::Current();
    if (!common) return;
    common->AddDollar(dollar);
    common->AddDiamond(diamond);
}
