#pragma once
// Adds the farm's content to the scene being built: "UI Root" with the plot panel
// "PanelPlant" (22 cells "cell0".."cell21", the planting frame, the growth timer, the
// effects layer and the unlock confirmation) and, when the mission has none yet, the
// farm controller.
void BuildFarmFloor();
