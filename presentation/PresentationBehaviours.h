#pragma once
// The presentation helpers by name for layout files: the result's firework, the sorting
// and speed helpers and the frame-time readout.
void RegisterPresentationBehaviours();
