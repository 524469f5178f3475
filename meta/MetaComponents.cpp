/*
 * Ties class names written in layout files to the C++ components that implement them, for the
 * dialogs, list items and popups used by the briefing, shop, achievements, gifts and friends.
 * There is no logic beyond the registration calls. They must run before a layout naming one of
 * these classes is built, and RegisterMetaHooks makes that call.
 */
#include "meta/MetaComponents.h"

#include "engine/Layout.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "meta/AchievementInGameControl.h"
#include "meta/DialogAchievement.h"
#include "meta/DialogDailyGift.h"
#include "meta/DialogMission.h"
#include "meta/DialogMissionLeft.h"
#include "meta/DialogMissionMid.h"
#include "meta/DialogMissionRight.h"
#include "meta/DialogShop.h"
#include "meta/DialogSpecialGift.h"
#include "meta/ItemAchievement.h"
#include "meta/ItemDailyGift.h"
#include "meta/ItemPowerUp.h"
#include "meta/ItemRequireMission.h"
#include "meta/ItemShop.h"
#include "meta/Avatar.h"
#include "meta/DialogEventFriend.h"
#include "meta/DialogLogin.h"
#include "meta/DialogMessage.h"
#include "meta/DialogPickUser.h"
#include "meta/DialogSelectFriend.h"
#include "meta/ItemSelectFriend.h"
#include "meta/ItemPickUser.h"
#include "meta/ItemReceive.h"
#include "meta/PopupAchievement.h"

// A component missing here is not always unregistered: DialogRefill and DiamondEffect are
// registered in RegisterMetaHooks, and the classes of the menu and map screens in
// RegisterMetaScenes.
void RegisterMetaComponents()
{
    using engine::Layout;
    // The string is the key and the template argument the class behind it. Nothing checks the two
    // against each other, so renaming a class means changing its string and the layout files that
    // use it together. Each class also needs its full header above, as a forward declaration
    // cannot be instantiated.
    Layout::RegisterComponent<DialogMission>("DialogMission");
    Layout::RegisterComponent<ItemReceive>("ItemReceive");
    Layout::RegisterComponent<Avatar>("Avatar");
    Layout::RegisterComponent<DialogMessage>("DialogMessage");
    Layout::RegisterComponent<DialogEventFriend>("DialogEventFriend");
    Layout::RegisterComponent<DialogLogin>("DialogLogin");
    Layout::RegisterComponent<DialogPickUser>("DialogPickUser");
    Layout::RegisterComponent<DialogSelectFriend>("DialogSelectFriend");
    Layout::RegisterComponent<ItemSelectFriend>("ItemSelectFriend");
    Layout::RegisterComponent<ItemPickUser>("ItemPickUser");
    Layout::RegisterComponent<DialogMissionLeft>("DialogMissionLeft");
    Layout::RegisterComponent<DialogMissionMid>("DialogMissionMid");
    Layout::RegisterComponent<DialogMissionRight>("DialogMissionRight");
    Layout::RegisterComponent<ItemPowerUp>("ItemPowerUp");
    Layout::RegisterComponent<ItemRequireMission>("ItemRequireMission");
    Layout::RegisterComponent<DialogShop>("DialogShop");
    Layout::RegisterComponent<ItemShop>("ItemShop");
    Layout::RegisterComponent<DialogAchievement>("DialogAchievement");
    Layout::RegisterComponent<ItemAchievement>("ItemAchievement");
    Layout::RegisterComponent<PopupAchievement>("PopupAchievement");
    Layout::RegisterComponent<AchievementInGameControl>("AchievementInGameControl");
    Layout::RegisterComponent<DialogDailyGift>("DialogDailyGift");
    Layout::RegisterComponent<ItemDailyGift>("ItemDailyGift");
    Layout::RegisterComponent<DialogSpecialGift>("DialogSpecialGift");
}
