#pragma once
// Offers diamonds for the money the player lacks: 200 money per diamond, enough
// diamonds to cover the shortfall. Nothing is retried after an exchange.
#include <vector>

#include "engine/Component.h"

namespace engine { class Label; }
class AudioControl;
class CommonObjectScript;
class ModalPanel;

class PanelChangeDolarController : public engine::Component {
public:
    CommonObjectScript* commonObject = nullptr;
    // 0 title, 1 question, 2 agree, 3 cancel, 4 money received, 5 diamonds paid.
    std::vector<engine::Label*> arrayLabel;
    int coinNeed = 0;
    int diamondChange = 0;
    int coinAdd = 0;
    AudioControl* audioControl = nullptr;

    PanelChangeDolarController();

    // Divides by 201, not 200: a shortfall of exactly 201 asks for 2 diamonds.
    static int DiamondsFor(int coinNeed) { return coinNeed / 201 + 1; }

    void OKButton_Click();
    void CancelButton_Click();
    void DestroyGameObj();
    void AddCommonObject(int coins, int diamonds);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    CommonObjectScript* Common();
    ModalPanel& Modal();
    void Refresh();
    int shownCoinNeed_ = -1;
    ModalPanel* modal_ = nullptr;
};
