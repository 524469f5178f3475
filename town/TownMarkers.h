#pragma once
// The tutorial's circle and hand ("Help/CircleHelp", "Help/HandHelp") on one object of the
// town: a building, or the control a panel's step asks for.
#include <cstdint>
#include <vector>

namespace engine {
class Object;
}

class TownMarkers {
public:
    // Puts the markers on the object, scaled, in place of any earlier ones; nothing is made
    // again while the object keeps them. nullptr takes them away.
    void Show(engine::Object* on, float scale = 1);
    void Clear();

private:
    // Held by id: a closing panel destroys its markers with it.
    std::vector<std::uint64_t> markers_;
    std::uint64_t on_ = 0;
};
