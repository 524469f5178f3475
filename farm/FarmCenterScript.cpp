#include "farm/FarmCenterScript.h"
