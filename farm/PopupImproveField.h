#pragma once
// The confirmation that opens a locked farm cell for diamonds ("PopupConfirmFarm").
// Its close animation ends with DeActive, which clears the popup flag and hides it. The
// planting panel answers the back key and the resume for it, before its own frames.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine { class Label; }
class ModalPanel;
class PlantControlScript;

class PopupImproveField : public engine::Component {
public:
    static inline const std::string objectName = "PopupConfirmFarm";

    int index = -1;
    int price = 1;
    PlantControlScript* plant = nullptr;
    // 0 title, 1 question, 2 price, 3 agree, 4 cancel.
    std::vector<engine::Label*> labels;

    void setPrice(int index, int price, PlantControlScript* plant);
    // Shows the popup at a local position of its container.
    void Show(engine::Vec3 position);
    bool isShown() const;

    void OK_Click();
    void Cancel_Click();
    // Closing without the cancel sound (the panel closes it on back key and resume).
    void Close(bool withClick);
    void DeActive();

    void Awake() override;

private:
    ModalPanel& Modal();
    ModalPanel* modal_ = nullptr;
};
