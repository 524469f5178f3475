#pragma once
// The end-early question (object "DialogAskResult"): every target is met, finish now and
// turn the days left into money? Freezes the game while it is up.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine { class Label; }
class ModalPanel;

class DialogAskResult : public engine::Component {
public:
    static inline const std::string templatePath = "Common/DialogAskResult";
    // Money for each day left when the mission is finished early.
    static constexpr int moneyPerDay = 200;

    bool Show = false;
    engine::Object* bgMain = nullptr;
    engine::Object* bgBlack = nullptr;

    static DialogAskResult* Current();
    // Whole days left × moneyPerDay, truncated.
    static int Bonus();

    void ShowDialog(std::function<void()> callback = {});
    void HideDialog(std::function<void()> callback = {});
    void ButtonOk();
    void ButtonCancel();

    void Awake() override;
    void Update() override;

private:
    ModalPanel& Modal();
    ModalPanel* modal_ = nullptr;
};
