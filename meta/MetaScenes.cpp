/*
 * Registers the behaviours of the menu and map screens, and the builders that create those two
 * scenes from their layouts.
 */
#include "meta/MetaScenes.h"

#include "core/CoreScenes.h"
#include "engine/Layout.h"
#include "engine/SceneManager.h"
#include "meta/BackgroundMission.h"
#include "meta/DialogHelp.h"
#include "meta/DialogInfo.h"
#include "meta/DialogLoading.h"
#include "meta/DialogLoadingFB.h"
#include "meta/DialogSetting.h"
#include "meta/DialogShare.h"
#include "meta/ItemMission.h"
#include "meta/MenuControll.h"
#include "meta/MissionControl.h"

void RegisterMetaScenes()
{
    using engine::Layout;
    // The names must match the ones in the layout files, and they are registered ahead of the
    // scenes whose layouts look them up.
    Layout::RegisterComponent<MenuControll>("MenuControll");
    Layout::RegisterComponent<MissionControl>("MissionControl");
    Layout::RegisterComponent<ItemMission>("ItemMission");
    Layout::RegisterComponent<BackgroundMission>("BackgroundMission");
    Layout::RegisterComponent<DialogSetting>("DialogSetting");
    Layout::RegisterComponent<DialogHelp>("DialogHelp");
    Layout::RegisterComponent<DialogInfo>("DialogInfo");
    Layout::RegisterComponent<DialogShare>("DialogShare");
    Layout::RegisterComponent<DialogLoading>("DialogLoading");
    Layout::RegisterComponent<DialogLoadingFB>("DialogLoadingFB");

    engine::SceneManager::Register("Menu", [] { Layout::BuildScene("Scenes/Menu"); });
    // LeaveMissionForMap comes before the build, so the map's components wake to the state it
    // leaves behind.
    engine::SceneManager::Register("Mission", [] {
        LeaveMissionForMap();
        Layout::BuildScene("Scenes/Mission");
    });
}
