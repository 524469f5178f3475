#pragma once
// The farm's part of the state dump, expectations and writes:
//   farm.cells   22 cells {id, name, stage, status, timeGrowUp, maxtimeGrowUp, yield, price,
//                timeHealing}; "farm.cells.N.id" plants breed id fresh (0 empties the cell),
//                the other members are written as they stand.
//   farm.open    22 bools, which cells are usable; "farm.open.N" writes one.
//   farm.areas   the farm's 3 area records {idField, startNumber, targetNumber, currentNumber,
//                currentLevel, maxLevel}; "farm.areas.N.currentLevel" / ".currentNumber" write
//                the mission's record, which the farm follows on its next frame.
//   farm.isCansick, farm.idNeedUpdate, farm.isNeedWarning, farm.breeds (offered ids),
//   farm.panel.indexPopup (−1 without a farm scene).
void RegisterFarmStateFields();
