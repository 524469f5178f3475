#pragma once
// Registers the store's behaviour components with the layout loader and the lifecycle
// hook that clears the store at a new mission. The templates are layout files:
// "Shop/ShopCenter" (the controller, for every area scene), the customer figures
// "Shop/Customer/<name>", the employee figures "Shop/Staff/<name><level − 1>" (their
// state animations in "Shop/Staff/FigureStates") and the floor's parts under "Shop/Floor".
void RegisterStore();
