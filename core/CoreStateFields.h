#pragma once
// Exposes the player-wide values, the achievement table and the modifier flags to the
// state registry (dump, script expect and set):
//   player.language|heart|diamond|mission|isNeedUpdateValueDiamond, player.guidedLevels[.i]
//   achievement.table[.i[.Level|Value|Notify]] (i = group − 1), achievement.countachievement,
//   achievement.achiFinish[.finish|title|detail]
//   boosters.BoughtItem[.i], boosters.MissionPowerUp.<flag>
void RegisterCoreStateFields();
// Takes every one of those paths out of the registry again.
void UnregisterCoreStateFields();
