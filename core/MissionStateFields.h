#pragma once
// Exposes the loaded mission records to the state registry (dump, script expect and
// set) as one section "mission", with the record and field names of the code:
//   mission.targetCommon.<field>, mission.starMission.twoStar|threeStar|reward,
//   mission.farmDataMission.isCanSick|fieldFarms.i.<field>|breedsFarm.i.<field>|harvestField|harvestCage,
//   mission.factoryDataMission.<field>|positionUnlock.<field>|machinedatas.i.<field>,
//   mission.shopDataMission.<field>|listProducts.i.<field>,
//   mission.townDataMission.<field>|targetTraning.<field>|staffsData.i.<field>,
//   mission.itemsInNew.i.type|id|level, mission.tip_en, mission.tip_vi.
// Every number, flag, id list and text is writable except `index` and the new-item list
// (list lengths are fixed by the file).
void RegisterMissionStateFields();
void UnregisterMissionStateFields();
