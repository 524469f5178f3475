/*
 * Paints one sprite per slot child from the machine's IDProductQueue. Awake collects the slots,
 * then Start looks for a machine on the parent object if none was handed over and paints once. A
 * later change to the queue shows when Refresh is called again, because Update does nothing but
 * destroy the panel outside the Factory scene.
 */
#include "factory/ProductQueueController.h"

#include "core/VariableSystem.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "factory/MachineController.h"

namespace {
// The folder is listed on first use and the result is shared by all panels; as long as the list is
// empty, a call lists it again.
const std::vector<std::string>& Sheet()
{
    static std::vector<std::string> sheet;
    if (sheet.empty()) sheet = engine::Resources::ListFolder(ProductQueueController::productSheet, {".svg", ".png"});
    return sheet;
}

std::string Picture(int i)
{
    const auto& sheet = Sheet();
    return i >= 0 && i < static_cast<int>(sheet.size()) ? sheet[static_cast<std::size_t>(i)] : std::string();
}
} // namespace

// The sheet starts at product id 7, so id 7 takes entry 0 and id 10 entry 3. An id that falls
// outside the sheet gives an empty path.
std::string ProductQueueController::ProductPicture(int productId) { return Picture(productId - 7); }

std::string ProductQueueController::FreeSlotPicture()
{
    return Picture(VariableSystem::language == "Vietnamese" ? 17 : 16);
}

void ProductQueueController::Awake()
{
    // End of its "Collape" animation when it closes on its own.
    AddHandler("CollapThisObject", [this] { engine::Object::Destroy(&gameObject()); });
    slots.clear();
    // Child order becomes queue order, so the slot objects must stay sorted under the panel.
    for (engine::Transform* c : transform().children())
        if (c->gameObject().name().rfind("slot", 0) == 0)
            if (auto* s = c->gameObject().GetComponent<engine::SpriteRenderer>()) slots.push_back(s);
}

void ProductQueueController::Start()
{
    if (!machine)
        if (engine::Object* parent = gameObject().parent()) machine = parent->GetComponent<MachineController>();
    Refresh();
}

void ProductQueueController::Refresh()
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (machine && i < machine->IDProductQueue.size())
            slots[i]->SetSprite(ProductPicture(machine->IDProductQueue[i].IDProduct));
        else
            slots[i]->SetSprite(FreeSlotPicture());
    }
}

void ProductQueueController::Update()
{
    if (engine::SceneManager::ActiveSceneName() != "Factory") engine::Object::Destroy(&gameObject());
}
