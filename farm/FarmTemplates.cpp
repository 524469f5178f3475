/*
 * Gives the layout loader the farm's component classes and hooks into the mission events, so that
 * a started or replayed mission finds no farm object left from the one before. RegisterFarm does
 * both in one call and makes no farm itself.
 */
#include "farm/FarmTemplates.h"

#include "farm/GuideFarmScript.h"

#include "core/Lifecycle.h"
#include "engine/Layout.h"
#include "engine/Object.h"
#include "farm/AddValueScript.h"
#include "farm/DiamondEffectScript.h"
#include "farm/FarmCenterScript.h"
#include "farm/FarmUpgradeImageScript.h"
#include "farm/FasterButtonScript.h"
#include "farm/HarvestPlantScript.h"
#include "farm/PlantControlScript.h"
#include "farm/PopupImproveField.h"

void RegisterFarm()
{
    // A mission started from inside another one begins with a fresh farm.
    Lifecycle::OnRaise("farm objects", Lifecycle::MissionStarted | Lifecycle::MissionReplayed, [] {
        // Goes by the tag instead of the current controller, so several farm objects at once are
        // cleared too.
        for (engine::Object* farm : engine::Object::FindObjectsWithTag(FarmCenterScript::tag)) engine::Object::Destroy(farm);
    });
    // The string is the name a layout uses for the class, so renaming one here means changing the
    // layouts as well.
    engine::Layout::RegisterComponent<FarmCenterScript>("FarmCenterScript");
    engine::Layout::RegisterComponent<GuideFarmScript>("GuideFarmScript");
    engine::Layout::RegisterComponent<PlantControlScript>("PlantControlScript");
    engine::Layout::RegisterComponent<FasterButtonScript>("FasterButtonScript");
    engine::Layout::RegisterComponent<PopupImproveField>("PopupImproveField");
    engine::Layout::RegisterComponent<AddValueScript>("AddValueScript");
    engine::Layout::RegisterComponent<HarvestPlantScript>("HarvestPlantScript");
    engine::Layout::RegisterComponent<DiamondEffectScript>("DiamondEffectScript");
    engine::Layout::RegisterComponent<FarmUpgradeImageScript>("FarmUpgradeImageScript");
}
