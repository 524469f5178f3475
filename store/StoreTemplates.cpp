/*
 * Binds the component names used in layout files to their classes, and has the lifecycle clear old
 * stores. It has to run before a layout naming one of these components is loaded.
 */
#include "store/StoreTemplates.h"

#include "store/GuideShopScript.h"

#include "core/Lifecycle.h"
#include "engine/Layout.h"
#include "engine/Object.h"
#include "store/CustomerScript.h"
#include "store/EmployeeScript.h"
#include "store/ShopCenterScript.h"
#include "store/ShowItemScript.h"

void RegisterStore()
{
    // A mission started from inside another one begins with a fresh store.
    Lifecycle::OnRaise("store objects", Lifecycle::MissionStarted | Lifecycle::MissionReplayed, [] {
        // Goes by tag rather than by Current(), so several leftover store objects are all removed.
        for (engine::Object* old : engine::Object::FindObjectsWithTag(ShopCenterScript::tag)) engine::Object::Destroy(old);
    });
    engine::Layout::RegisterComponent<ShopCenterScript>("ShopCenterScript");
    engine::Layout::RegisterComponent<GuideShopScript>("GuideShopScript");
    engine::Layout::RegisterComponent<ShowItemScript>("ShowItemScript");
    engine::Layout::RegisterComponent<CustomerScript>("CustomerScript");
    engine::Layout::RegisterComponent<EmployeeScript>("EmployeeScript");
}
