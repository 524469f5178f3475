#include "town/ItemWheelController.h"
