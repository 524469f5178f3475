#include "town/LotteryController.h"
