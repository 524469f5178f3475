/*
 * Fills function slots that lower folders declare, so code there can reach factory state without
 * including factory headers. Each slot is set by plain assignment, so running it again just stores
 * the same functions.
 */
#include "factory/FactoryHooks.h"

#include "core/FactoryMachines.h"
#include "core/FactoryPopups.h"
#include "core/StoragePanel.h"
#include "factory/FactoryFloorObjects.h"
#include "factory/FactoryScenesController.h"
#include "factory/StorageController.h"
#include "presentation/FactoryTexts.h"

void RegisterFactoryHooks()
{
    FactoryTexts::setLaguage = &FactoryScenesController::SetLaguage;
    FactoryTexts::text = [](const std::string& key) {
        // A text can be asked for before a factory scene has run, so the dictionaries are loaded
        // here on demand.
        if (!FactoryScenesController::factoryLanguage->IsLoaded()) FactoryScenesController::SetLaguage();
        return (*FactoryScenesController::factoryLanguage)[key];
    };
    StoragePanel::onNewMaterial = &StorageController::checknewMaterial;
    StoragePanel::onNewProduct = &StorageController::checknewProduct;
    // Hands out the address of the static list, so the receiver sees live data.
    FactoryMachines::listMachineHaved = [] { return &FactoryScenesController::ListMachineHaved; };
    FactoryMachines::isCreat = [] { return FactoryScenesController::isCreat; };
    FactoryMachines::listQueue = [] { return &FactoryScenesController::ListQueue; };
    FactoryMachines::raiseLevelChanged = [] { FactoryScenesController::isChangeLevel = true; };
    FactoryPopups::collapseOpenPopups = &FactoryFloorObjects::CollapseOpenPopups;
}
