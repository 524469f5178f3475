#pragma once
// The market research office (building 3): four research forms. The specialist and the
// city survey sell a demand estimate (five options each, money or diamonds); the village
// trip opens the survey scene; testing opens a small panel of its own.
#include <array>
#include <string>

#include "engine/Component.h"
#include "town/TownMarkers.h"
#include "engine/Math.h"

class MaketResearchItem;

class MaketResearchController : public engine::Component {
public:
    static inline const std::string templatePath = "Town/Panels/PanelMaketResearch";
    static inline const std::string confirmPath = "Town/Panels/PanelComfirmApply";
    static inline const std::string popupPath = "Town/Panels/MaketPopup";
    static inline const std::string optionPictures = "Town/ImageMaketReseach/";
    static constexpr int formCount = 4;
    static constexpr int optionsPerForm = 5;
    static constexpr std::array<int, formCount> missionUnlock{11, 35, 50, 73};

    int idButton = 0;
    int idButtonItem = 0;
    bool isApply = false;
    bool isCloseClick = false;
    int iDButtonComfirmApply = 0;

    static bool IsOpen(int form);
    // Days then hours of an option's duration; "Immediately" when it has none.
    static std::string DurationText(int seconds);
    static MaketResearchController* Current();
    // "town.research" in the state dump.
    static void DeclareState();

    void SetDataClickEven(int id);
    void SetDataEvenClickButtonItem(int k);
    void Apply_Click();
    void EndEvenAnimation();
    void OKComfirm_ClickComfirm();
    void CancelComfirm_Click();
    void EndAnimationComrfirm();
    void Colse_Click();
    // Buys the selected option of form 0 or 1; false when nothing was bought.
    bool Purchase();
    void CreateTimer(int time);
    void AddCommonObject(int dollar, int diamond);

    void Awake() override;
    void OnEnable() override;
    // The tutorial's circle and hand on the control its step asks for.
    void Update() override;
    void OnDestroy() override;

private:
    engine::Object* Node(const std::string& path);
    void SetLabel(const std::string& path, const std::string& text);
    engine::Object* Sibling(const std::string& path);
    void ShowConfirm();
    void OpenMaketPopup();
    void OpenVilage();
    const MaketResearchItem* SelectedItem() const;
    // A touch on the control at `path` during the town tutorial: true when it is the one the
    // step asks for (the step moves on) or the tutorial leaves the panel free.
    bool TutorialTouch(const std::string& path);
    bool started_ = false;
    TownMarkers marked_;
};
