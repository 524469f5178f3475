#pragma once
// The behaviours of the market research, advertising, lottery and supermarket panels for
// layout files, and their per-mission resets. Called once at start-up.
void RegisterTownActivities();
// Their state tables: "town.lottery", "town.board", "town.research", "town.survey", "town.media".
void DeclareTownActivitiesState();
// The village survey scene's own content (the area floor comes from core).
void BuildVilageResearch();
