#pragma once
// Exposes the store to the state registry (dump, script expect and set). Statics are
// always there; the controller's fields read null while no controller runs and refuse
// writes then.
//   store.present, store.bonusCustomer|maxCustomer|isAddCustomer|isNeedWarning
//   store.countTime|valpercent|maxTimeOfMission|countTimeBonusCus|countTimeTraining|indexTraining
//   store.numberOfStaff (read only), store.isCanSick|isUsingItemWeather
//   store.queues.R.C = null (empty place) or {type, product, timeWait}; writable as a whole
//     place or by member (type, product, timeWait); null empties the place, and a product
//     written on an empty place puts a customer there
//   store.staff.I = {type, level, statement, timeService, curtimeService, percentSick, speed,
//     health, mental, countTimeHealing, countToCheck}; members writable (type read only:
//     hiring and firing go through the game)
void RegisterStoreStateFields();
