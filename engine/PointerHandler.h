#pragma once
// Marks a component as a receiver of pointer events, so events on a child without one
// bubble up to it (a label on a button, a cell in a scroll view). Components that do
// not derive from it still get the events of their own object when no ancestor has one.
namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Takes press, release and click.
    virtual bool WantsPress() const { return true; }
    // Takes begin-drag, drag and end-drag (a scroll view); a drag it takes cancels the click.
    virtual bool WantsDrag() const { return false; }
};

} // namespace engine
