#include "core/MissionPowerUp.h"
