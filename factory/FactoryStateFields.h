#pragma once
// Exposes the factory to the state registry (dump, script expect and set):
//   factory.isCreat|isHelp|isChangeLevel|IDBackGroundButton|nameClick            (read/write)
//   factory.IDCreatMachine|listUnlockByPlayer|ListQueue|ListMachineHaved          (int arrays, read/write)
//   factory.ListLevelIntroduce|ListTextIntroduce                                  (read only)
//   factory.tables.machines|products|positions                                    (read only)
//   factory.machines[.i.<field>]: type (id 1–4), place, level, indextMachine, cost, name, queue (product
//     ids), listIndext, timeProduct, timeCount, timeLeft, broken, repairing, rationFail, countTimeCheck;
//     writable: level, broken, repairing, timeCount, countTimeCheck, rationFail
//   factory.storage.memoryMaterial|memoryProduct[.i] (read/write), factory.storage.open (read only)
// The stocks themselves are common.arrayMaterials and common.arrayProducts.
void RegisterFactoryStateFields();
