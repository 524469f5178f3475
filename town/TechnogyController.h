#pragma once
// The technology institute's panel (building 5): the mission's farm fields and the
// factory's machine types, each with its level, the price of the next level and, for a
// machine, the product it unlocks. A purchase starts a research of two game days; its end
// raises the level (TimerController::CreatResult).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "town/TownMarkers.h"

namespace engine { class Label; }
class ItemTechnogyController;
class TownPanel;

class TechnogyController : public engine::Component {
public:
    static constexpr int listSize = 7;
    static constexpr float researchSeconds = 48;
    static constexpr int tutorialMission = 15;

    int iDSelected = 0;
    int levelSelected = 0;
    int maxSelected = 0;
    int cost = 0;
    bool isUpgrade = false;
    std::vector<std::string> listTextture;
    // Technology ids of the list: farm fields (their own id), then machine types + 3.
    std::vector<int> iDChange;
    std::vector<int> levelOfObject;
    std::vector<int> levelMax;
    std::vector<ItemTechnogyController*> listIcon;

    TechnogyController();

    static TechnogyController* Current();

    void ReadID();
    void ChangeID(const std::vector<int>& listFarmTemp, const std::vector<int>& listMachineTemp);
    void CreateIcon();
    void BtnItem_Click();
    void SetDataButtonItem(int iDButton, int level, int maxlevel);
    void Upgrade_Click();
    void Close_Click();
    void Ivisible();

    // The list picture of technology id at a level.
    std::string IconOf(int id, int level) const;
    // "Factory/Button/Images/Product/NN" of a product id.
    static std::string ProductPicture(int productId);
    // The product the next level of a machine unlocks, or −1.
    static int NextProduct(int id, int level);

    static void DeclareState();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The tutorial's circle and hand: the first entry, then Upgrade, then the close button.
    void Update() override;
    // A touch on list entry `index` during the town tutorial: true when the step asks for it
    // (the step moves on); other entries do nothing then.
    static bool TutorialAllowsItem(int index);

private:
    engine::Object* Node(const std::string& path) const;
    void SetLabel(const std::string& path, const std::string& text);
    TownPanel* panel_ = nullptr;
    TownMarkers marked_;
};
