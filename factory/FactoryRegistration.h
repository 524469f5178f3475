#pragma once
// Registers the factory's templates: the controller "Factory/CommonFactoryPrefabs/
// FactoryScenesController", the machines "Factory/Machine/Machine1".."Machine4" with
// their repair "Factory/Machine/RePair" and broken icon "Factory/Machine/IconFail", the
// queue panels "Factory/Queue/ProductQueueLevel1".."4", the time label
// "Factory/Queue/TimeLeftMachine" and the storage panel "Common/PanelStorage".
void RegisterFactory();
