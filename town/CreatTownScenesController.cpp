#include "town/CreatTownScenesController.h"
