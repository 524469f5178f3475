#pragma once
// The tutorial help panel's place in the area scenes.
// Adds the controller of the help panel to the factory or town scene being built.
void BuildFactoryHelp();
