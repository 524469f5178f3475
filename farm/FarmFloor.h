#pragma once
// Adds the farm's content to the scene being built: "UI Root" with the plot panel
// "PanelPlant" (the planting frame, the growth timer, the effects layer and the unlock
// confirmation, from "Farm/FarmFloor"), its 22 cells "cell0".."cell21" placed from the
// cell table and, when the mission has none yet, the farm controller.
void BuildFarmFloor();
