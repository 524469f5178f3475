#pragma once
// One slot of the lottery wheel: the prize it stands for (7..22 a product, 23..29 the fixed
// prizes) and its picture.
#include "engine/Component.h"

class ItemWheelController : public engine::Component {
public:
    int iDItem = 0;
};
