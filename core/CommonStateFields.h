#pragma once
// Exposes the common object of the running mission to the state registry (dump, script
// expect and set). Statics are always there; the fields of the object read null while
// no common object exists and refuse writes then.
//   common.dollar|maxTimeOfMission|idDay|indexGuide|isGuide|isChangedDollar|rewardCustomerRate
//   common.isEndGame|isLeavedFarm|isViewPoppup|isViewComplete
//   common.arrayMaterials[.i] (i = material id − 1), common.arrayProducts[.i] (i = product id − 7)
//   common.present, common.countTimeOneDay|weatherDay|currentStar|targetStar|isOpennew|isOpenStorage
//   common.itemSelected|typeReasearch|isPlayHetGio, common.labels (read only), common.buttons (read only)
void RegisterCommonStateFields();
