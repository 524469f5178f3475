#pragma once
// The town tutorial's circle and hand ("Help/CircleHelp", "Help/HandHelp") on the control a
// step asks for, inside a town panel. The panel says every frame what its step marks.
namespace engine { class Object; }

class TownHelpMarker {
public:
    // Moves the markers from `holder` onto `target` (nullptr: takes them away); `holder`
    // then names the target. Nothing is made again while the target keeps them.
    static void MoveTo(engine::Object*& holder, engine::Object* target, float scale = 1);
};
