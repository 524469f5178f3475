#pragma once
// Registers the factory's behaviour components for the layout files of its templates: the
// controller "Factory/CommonFactoryPrefabs/FactoryScenesController", the machines
// "Factory/Machine/Machine1".."Machine4" with their repair "Factory/Machine/RePair" and
// broken icon "Factory/Machine/IconFail", the queue panels
// "Factory/Queue/ProductQueueLevel1".."4", the time label "Factory/Queue/TimeLeftMachine"
// and the storage panel "Common/PanelStorage" (built from "Factory/Storage/PanelStorage").
void RegisterFactory();
// The bitmap-font texts of the factory's files: "New1FontRead" (and 2, 3) add the font with
// the label it draws on, tinted by the entry's "color". Idempotent.
void RegisterFactoryFonts();
