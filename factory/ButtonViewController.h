#pragma once
// The button list of the build popup (one button per machine type of the mission, with
// its price) and of the product popup (one button per product the machine may make).
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine { class Animator; }
class ProductForMachine;

class ButtonViewController : public engine::Component {
public:
    static inline const std::string templatePrefix = "Factory/Button/Prefabs/BTView";
    // From this mission on a machine can be sold from its popup.
    static constexpr int missionSell = 4;

    // The open list's animator: "Collape" closes it.
    static inline engine::Animator* animator = nullptr;

    std::vector<engine::Object*> listButtonView;
    int idMachineTypeForReadProduct = -1;
    std::vector<std::string> listSprite;
    static inline std::vector<std::string> listSpriteBlackWhite;
    int count = 0;
    std::string countPrefabs = "Factory/Button/Prefabs/Count";
    engine::Object* countClone = nullptr;
    engine::Object* buttonSell = nullptr;
    bool isEnoughtMaterial = false;
    int costMachine = 0;

    // Whether this list is the build popup (a place was tapped) rather than a machine's.
    bool isBuildList() const { return isBuild_; }

    void CreatButtonMachine();
    void CreatCountLabel(int cost, engine::Object* parent);
    void CreatButtonProduct(const std::vector<ProductForMachine>& list);
    bool CheckEnoughtCreatProduct(int id);
    void CollapThisObject();
    void FindChildAndDestroy(const std::string& name);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool isBuild_ = true;
};
