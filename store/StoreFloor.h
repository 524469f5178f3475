#pragma once
// Adds the store floor to the scene being built: shelves, the queues ("UI Root/PanelCustomer"),
// the employees, the gift box, the fire confirmation and the way to the town, from the
// templates under "Shop/Floor", with the shelf places, queue marks and counters placed
// here. It also brings the store controller when the mission has none yet.
void BuildStoreFloor();
