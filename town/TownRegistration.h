#pragma once
// The town's behaviours for layout files, its per-mission clean-up, and its scene content.
void RegisterTown();
// The town scene: ground, decorations, buildings, then the layer of its panels.
void BuildTownFloor();
