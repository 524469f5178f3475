#pragma once
// The exit confirmation of the pause panel: leaving abandons the mission without a
// result and goes back to the mission map; cancelling returns to the frozen pause panel.
#include <vector>

#include "engine/Component.h"

namespace engine { class Label; }
class AudioControl;
class ModalPanel;

class PanelComfirmExitController : public engine::Component {
public:
    // Title, question, cancel, agree.
    std::vector<engine::Label*> arrayLabel;
    AudioControl* audioControl = nullptr;

    PanelComfirmExitController();

    void BtnOK_Click();
    void BtnCancel_Click();
    void StopTime();
    void Invisible();

    void Awake() override;
    void Start() override;

private:
    ModalPanel& Modal();
    void Closed();
    ModalPanel* modal_ = nullptr;
};
