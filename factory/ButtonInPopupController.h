#pragma once
// One button of a popup list. In the build popup: hold to see the machine's card, tap to
// buy and place the machine. In the product popup: hold to see the recipe, tap to order.
// A hold of 0.15 s or less is a tap.
#include <string>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

class AudioControl;
class MachineController;
class ProductInfomation;

class ButtonInPopupController : public engine::Component, public engine::PointerHandler {
public:
    static constexpr float holdSeconds = 0.15f;

    bool isMachineButton = true;
    int IDbutton = 0;
    int levelMachine = 1;
    std::string machinePrefabs;
    engine::Object* machineClone = nullptr;
    MachineController* machineSelected = nullptr;
    std::string buttonClickPayPrefabs = "Factory/Queue/ButtonClickPay";
    std::string materialPrefabs;
    engine::Object* materialClone = nullptr;
    std::string materialFallPrefabs;
    std::string machineInforPrefabs = "Factory/Machine/MachineInfor";
    engine::Object* machineInforClone = nullptr;
    static inline ButtonInPopupController* buttonProductSelect = nullptr;
    std::string coinsPrefabs = "Factory/Machine/Coins";
    engine::Object* coinsClone = nullptr;
    std::string fullQueuePrefabs = "Factory/Queue/FullQueue";
    engine::Object* fullQueueClone = nullptr;
    int costMachine = 0;
    std::string nameMachine;
    float timeClick = 0;
    bool isClickButton = false;
    bool isAllowCreatProduct = false;
    int indextInList = 0;
    AudioControl* audioControl = nullptr;

    // Whether a hold of this many seconds is still a tap.
    static bool IsTap(float seconds) { return seconds <= holdSeconds + 1e-4f; }

    // Pays or earns through the common object: money through AddDollar (a payment is
    // skipped when the money is short of it), diamonds through the guarded change.
    static void AddCommonObject(int dollar, int diamond);

    MachineController* CreatMachine();
    void CreatProduct();
    bool CheckAllowCreatProduct();
    void SetDataProductQueue();
    void CreatInforMachine();
    void DestroyInfoMachine();
    void CreatInforMaterialProduct(int id);
    void DestroyInforMaterialProduct();
    void CreateMaterialFall(int id);
    void FindAndSetVisibleSell(bool visible);
    void CreatNote(engine::Object* parent, engine::Vec3 localScale, engine::Vec3 localPosition, const std::string& text);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    void HoldPassed();
    void ViewHelp();
    void SetGrey();
    engine::Object* popup() const;
    bool shown_ = false;
};
