#pragma once
// Registers the store's templates: "Shop/ShopCenter" (the controller, for every area
// scene), the customer figures "Shop/Customer/<name>" and the employee figures
// "Shop/Staff/<name><level − 1>" with their state animations.
void RegisterStore();
