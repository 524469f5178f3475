#pragma once
// Marks the root of a UI tree ("UI Root"): widgets below it are drawn after the world,
// in UI space. Several roots draw by sortingOrder, then tree order.
#include "engine/Component.h"

namespace engine {

class UiRoot : public Component {
public:
    int sortingOrder = 0;
};

} // namespace engine
