#pragma once
// The offer to buy a locked place for one diamond ("PanelComfirmUnlock" under "UI Root").
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine { class Label; }
class AudioControl;
class ModalPanel;

class PanelComfirmUnlockController : public engine::Component {
public:
    static inline const std::string objectName = "PanelComfirmUnlock";
    static constexpr int price = 1;

    engine::Object* tempClick = nullptr;
    // Title, question, agree, cancel.
    std::vector<engine::Label*> arrayLabel;
    std::string dinamondPrefabs = "Factory/Queue/Diamond";
    AudioControl* audioControl = nullptr;

    // The offer panel of the scene (inactive ones too), or null.
    static engine::Object* Panel();

    PanelComfirmUnlockController();

    void OKButton_Click();
    void ControlOKClick();
    void CancelButton_Click();
    void DestroyGameObj();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    ModalPanel& Modal();
    ModalPanel* modal_ = nullptr;
    bool firstFrame_ = true;
};
