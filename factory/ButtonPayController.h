#pragma once
// The pay button of the queue panel ("ButtonPay"): one diamond finishes the product in
// production.
#include <cstdint>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

class AudioControl;
class MachineController;
class New3FontRead;

class ButtonPayController : public engine::Component, public engine::PointerHandler {
public:
    static constexpr int price = 1;

    engine::Object* iconButon = nullptr;
    New3FontRead* label = nullptr;
    engine::Object* objectController = nullptr;
    MachineController* machineSelected = nullptr;
    const char* dinamondPrefabs = "Factory/Queue/Diamond";
    // A paid diamond effect has ended: the product is finished.
    static inline bool isEfect = false;
    // A payment is under way.
    static inline bool isClick = false;
    static inline std::uint64_t paidMachineId = 0;
    AudioControl* audioControl = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    bool Usable() const;
    bool pressed_ = false;
};
