#pragma once
// The tutorial's circle and hand on one object of the town (a building, a panel's button).
#include <vector>

namespace engine {
class Object;
}

class TownMarkers {
public:
    // Puts the circle and the hand on the object, in place of any earlier ones.
    void Show(engine::Object* on);
    void Clear();

private:
    std::vector<engine::Object*> markers_;
};
