#include "meta/DialogShop.h"

void DialogShop::ResetBoughtItem()
{
    BoughtItem.fill(false);
}
