#include "meta/DialogShop.h"

#include "core/Lifecycle.h"
#include "engine/StateTable.h"

void DialogShop::ResetBoughtItem() { engine::StateRegistry::ResetDeclared("boosters.BoughtItem"); }

void DialogShop::DeclareState()
{
    engine::StateTable t("boosters");
    t.Array("BoughtItem", BoughtItem).ResetOn(Lifecycle::Boosters, {});
}
