#pragma once
// The sale confirmation of a machine ("PanelComfirm" under "UI Root"): sells the selected
// machine for 30 % of its price.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine { class Animator; class Label; }
class AudioControl;
class ModalPanel;

class PanelComfirmController : public engine::Component {
public:
    static inline const std::string objectName = "PanelComfirm";
    static constexpr int sellTutorialMission = 4;

    engine::Animator* animator = nullptr;
    engine::Object* ButtonBG = nullptr;
    engine::Object* buttonOk = nullptr;
    std::string iconUnLockPrefabs = "Factory/Button/Prefabs/UnLock";
    engine::Object* iconUnLockClone = nullptr;
    // Title, agree, cancel, question.
    std::vector<engine::Label*> labelComfirm;
    engine::Label* labelCoin = nullptr;
    AudioControl* audioControl = nullptr;
    engine::Vec2 localPositionCoin;

    // What a machine of this price sells for: 30 %, truncated.
    static int SalePrice(int costMachine) { return costMachine > 0 ? costMachine * 3 / 10 : 0; }
    static engine::Object* Panel();

    PanelComfirmController();

    void OKButton_Click();
    void ControlOKClick();
    void CancelButton_Click();
    void DestroyGameObj();
    void CreatIconUnLockAgain(int place);
    void CreateAnimationAddValue(const std::string& text);
    void CreateAnimationHarvest(int number);
    void ChangeLocalPosition(int place);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    ModalPanel& Modal();
    ModalPanel* modal_ = nullptr;
    bool firstFrame_ = true;
};
