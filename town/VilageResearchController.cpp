#include "town/VilageResearchController.h"
