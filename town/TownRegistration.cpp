/*
 * Sets up the town at start-up and builds its scene content. RegisterTown hooks a clean-up to
 * mission start and replay, binds the component types to their layout names, and supplies the
 * result builder for the technology timer. BuildTownFloor is separate and instantiates the floor
 * before the panels.
 */
#include "town/TownRegistration.h"

#include "core/Lifecycle.h"
#include "engine/Layout.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "town/CoinEfectController.h"
#include "town/CreatTownScenesController.h"
#include "town/PanelDecoController.h"
#include "town/StaffHouseControllScript.h"
#include "town/StaffTimerScript.h"
#include "town/ItemTechnogyController.h"
#include "town/TechnogyController.h"
#include "town/TechnogyResultController.h"
#include "town/TextShowController.h"
#include "town/TimerController.h"
#include "town/TownPanel.h"
#include "town/TownScenesController.h"
#include "town/TownsController.h"

void RegisterTown()
{
    // A mission started from inside another one begins with no town activity running.
    Lifecycle::OnRaise("town objects", Lifecycle::MissionStarted | Lifecycle::MissionReplayed, [] {
        // Timers outlive the town's scenes, so loading another scene does not remove them. They
        // are collected by tag in one call, so no renaming is needed here, unlike in the loop
        // below.
        for (engine::Object* timer : engine::Object::FindObjectsWithTag(TimerController::tag)) engine::Object::Destroy(timer);
        while (engine::Object* holder = engine::Object::Find(TownScenesController::objectName)) {
            // Without its name the holder can no longer be found, so the loop moves on to the next
            // one and TownScenesController::Ensure does not mistake it for a live holder.
            holder->SetName("");
            engine::Object::Destroy(holder);
        }
        // A static outlives the scene's objects and has to be emptied by hand.
        TownsController::arrayTexttureTown = {};
    });
    engine::Layout::RegisterComponent<TownScenesController>("TownScenesController");
    engine::Layout::RegisterComponent<CreatTownScenesController>("CreatTownScenesController");
    engine::Layout::RegisterComponent<TownsController>("TownsController");
    engine::Layout::RegisterComponent<PanelDecoController>("PanelDecoController");
    engine::Layout::RegisterComponent<TimerController>("TimerController");
    engine::Layout::RegisterComponent<CoinEfectController>("CoinEfectController");
    engine::Layout::RegisterComponent<TownPanel>("TownPanel");
    engine::Layout::RegisterComponent<TextShowController>("TextShowController");
    engine::Layout::RegisterComponent<StaffHouseControllScript>("StaffHouseControllScript");
    engine::Layout::RegisterComponent<StaffTimerScript>("StaffTimerScript");
    engine::Layout::RegisterComponent<TechnogyController>("TechnogyController");
    engine::Layout::RegisterComponent<ItemTechnogyController>("ItemTechnogyController");
    engine::Layout::RegisterComponent<TechnogyResultController>("TechnogyResultController");
    // Only maxRation and levelNext reach this popup; minRation is not passed on.
    TimerController::SetResultBuilder("TimerTechnogy", [](TimerController& timer) {
        return TechnogyResultController::Creat(timer.maxRation, timer.levelNext);
    });
}

void BuildTownFloor()
{
    engine::Templates::Instantiate("Town/TownFloor");
    engine::Templates::Instantiate("Town/TownPanels");
}
