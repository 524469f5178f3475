#pragma once
// Registers the farm's behaviour components with the layout loader and the lifecycle
// hook that clears the farm at a new mission. The templates are layout files: the
// controller "Farm/FarmObject" (every area scene of a mission makes one; the first stays),
// the crop "Farm/Breed/Plant", the animals "Farm/Breed/<name>", the medicine marker
// "Farm/Thuoc", the rising value "Farm/AddValue", the flying icon "Farm/HarvestPlant",
// "Farm/DiamondEffect" and the plot panel's parts (farm/FarmFloor.h).
void RegisterFarm();
