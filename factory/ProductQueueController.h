#pragma once
// The queue panel of the selected machine ("Factory/Queue/ProductQueueLevel" + level):
// one slot per place in the queue, the queued products first, then free slots.
#include <string>
#include <vector>

#include "engine/Component.h"

class MachineController;
namespace engine { class SpriteRenderer; }

class ProductQueueController : public engine::Component {
public:
    static inline const std::string productSheet = "Factory/Button/Images/Product";

    MachineController* machine = nullptr;
    std::vector<engine::SpriteRenderer*> slots;

    // Picture of a slot: the product's (id − 7) or the free-slot one (17 Vietnamese, 16 otherwise).
    static std::string ProductPicture(int productId);
    static std::string FreeSlotPicture();

    void Refresh();
    void Awake() override;
    void Start() override;
    void Update() override;
};
