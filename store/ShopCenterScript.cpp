#include "store/ShopCenterScript.h"
