/*
 * Ties the names used in layout files to the factory's component types, and connects the factory
 * to mission starts, the storage template and the falling counts. Fonts have a builder of their
 * own, because their entries add two components and carry a color. The callbacks run later and
 * read the factory's statics at that moment, not values captured at registration.
 */
#include "factory/FactoryRegistration.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/Lifecycle.h"
#include "engine/Layout.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "factory/ButtonInPopupController.h"
#include "factory/FactoryFloor.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineController.h"
#include "factory/ProductQueueController.h"
#include "factory/RePairController.h"
#include "factory/StorageController.h"
#include "factory/TimeLeftMachineController.h"
#include "presentation/FontTextMaterialFall.h"
#include "presentation/Label.h"
#include "presentation/New1FontRead.h"
#include "presentation/New2FontRead.h"
#include "presentation/New3FontRead.h"

namespace {
const std::string kStoragePanel = "Factory/Storage/PanelStorage";

// The font draws on a label of its own object; the file's "color" tints that label.
template <class Font> void RegisterFont(const std::string& type)
{
    // Both components are added only after the whole entry has been read, so a refused entry
    // leaves the object without them. An entry with a member "size", for example, stops with the
    // error unknown member "size".
    engine::Layout::RegisterComponent(type, [](engine::Object& o, const nlohmann::json& entry, std::string& error) {
        engine::Color tint{1, 1, 1, 1};
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            // The entry still carries the member that names its component; without this skip it
            // would be refused as unknown.
            if (it.key() == "type") continue;
            if (it.key() != "color") {
                error = "unknown member \"" + it.key() + "\"";
                return false;
            }
            if (!engine::Layout::ReadColor(it.value(), "color", tint, error)) return false;
        }
        o.AddComponent<::Label>()->color = tint;
        o.AddComponent<Font>();
        return true;
    });
}
} // namespace

void RegisterFactoryFonts()
{
    RegisterFont<New1FontRead>("New1FontRead");
    RegisterFont<New2FontRead>("New2FontRead");
    RegisterFont<New3FontRead>("New3FontRead");
}

void RegisterFactory()
{
    // The two flags are joined, so a replay clears the old floor just as a first start does.
    Lifecycle::OnRaise("factory objects", Lifecycle::MissionStarted | Lifecycle::MissionReplayed,
                       &FactoryScenesController::ResetMission);
    using engine::Layout;
    Layout::RegisterComponent<FactoryScenesController>("FactoryScenesController");
    Layout::RegisterComponent<MachineController>("MachineController");
    Layout::RegisterComponent<RePairController>("RePairController");
    Layout::RegisterComponent<ProductQueueController>("ProductQueueController");
    Layout::RegisterComponent<TimeLeftMachineController>("TimeLeftMachineController");
    Layout::RegisterComponent<StorageController>("StorageController");
    RegisterFactoryFloorComponents();
    // The common object builds the panel only where the factory is registered to drive it.
    engine::Templates::Register(StorageController::templatePath,
                                [](engine::Object& root) { engine::Layout::BuildInto(kStoragePanel, root); });
    // The bitmap-font falling counts take the recipe of the product button last pressed.
    FontTextMaterialFall::selectedProductRecipe = [] {
        // Read on each call, since the selection changes. With no button selected, or an id
        // outside the product table, the result is an empty recipe.
        const ButtonInPopupController* button = ButtonInPopupController::buttonProductSelect;
        const ProductInfomation* product = button ? FactoryScenesController::ProductInfo(button->IDbutton) : nullptr;
        return product ? product->listIDMaterial : std::vector<int>{};
    };
}
