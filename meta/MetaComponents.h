#pragma once
// The meta game's behaviour components by class name, for the layout files, and the
// dialogs the mission map carries.
void RegisterMetaComponents();
// The map's dialogs under one root of their own: briefing, booster shop, achievements,
// gift calendar and weekend gift.
void BuildMapDialogs();
