#pragma once
// The factory floor's part of the "Factory" scene and the behaviour of its templates.
//
// RegisterFactoryFloor registers the behaviour components of the floor's layout files
// (places' lock icons and selection rings, the button lists "Factory/Button/Prefabs/BTView1"
// .."BTView6", price tags, notes, the machine card, recipe frames, the coins, diamond and
// falling-materials effects, the pay button and name label of the queue panel, the product
// on the belt, the two dialogs) and hooks the floor into the machines (belt products,
// camera framing, tutorial touches). It is idempotent.
//
// BuildFactoryFloor adds to the scene being built: the camera (on the existing main camera
// when there is one), the floor file "Scenes/Factory/Floor" (the bare floor with the belt
// and the six places under "ButtonBG") and, under "UI Root" (made when missing), the unlock
// offer and the sale confirmation.
void RegisterFactoryFloor();
// The components alone, without the machine hooks (RegisterFactory registers them too).
void RegisterFactoryFloorComponents();
void BuildFactoryFloor();
