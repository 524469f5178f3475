#pragma once
// The behaviour components of the briefing, the booster shop, the achievements and the
// gifts by class name, for the layout files.
void RegisterMetaComponents();
