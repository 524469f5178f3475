#pragma once
// Registers the farm's templates: the controller "Farm/FarmObject" (every area scene of a
// mission makes one; the first stays), the crop "Farm/Breed/Plant", the animals
// "Farm/Breed/<name>", the medicine marker "Farm/Thuoc", the rising value
// "Farm/AddValue", the flying icon "Farm/HarvestPlant" and "Farm/DiamondEffect".
void RegisterFarm();
