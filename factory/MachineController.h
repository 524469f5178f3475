#pragma once
// One machine of the factory floor: a queue of ordered products, materials taken when
// a product is ordered, production one product after another, random breakdowns and
// repair by a tap. Machines are persistent for the mission: hidden outside the factory,
// still working there, destroyed when the mission map loads.
#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"
#include "factory/ProductInfomation.h"

class MachineController : public engine::Component, public engine::PointerHandler {
public:
    static inline const std::string tag = "Machine";
    static constexpr float timeCheckDefault = 20;
    static constexpr float warningPeriod = 30;
    static constexpr float soundPeriod = 10;
    static constexpr int boosterNoBreak = 11;

    // Why an order was refused (or not).
    enum class OrderResult { Ordered, FullQueue, Broken, Locked, LackOfMaterial };

    int idMachineType = 0;  // machine type id − 1
    int idMachinePosition = 0;
    int sortingLayerID = 0;
    // Position of the machine's record in the mission's (sorted) machine list.
    int indextMachine = 0;
    std::string nameMachine;
    int costMachine = 0;
    int levelMachine = 1;
    std::deque<ProductInfomation> IDProductQueue;
    std::vector<int> listIndext;
    float timeProduct = 0;
    float timeCount = 0;
    float timeLeft = 0;
    int rationFail = 0;
    float countTimeCheck = 0;
    int timeCheck = 20;
    bool isFail = false;
    bool isRePairting = false;
    float timeCheckWarning = warningPeriod, timeCountWarning = 0;
    std::vector<int> listIDMaterialOfMachine;
    float timeCheckWarningLack = warningPeriod, timeCountWarninglack = 0;
    float timeRandomSound = soundPeriod, timeCountSound = 0;

    // Touch (the floor's rules for a machine).
    engine::Vec2 posMouseClick, posMouseUpdate;
    std::string buttonViewPrefabs, queuePrefabs;
    std::string machineClonePrefabs = "Factory/Button/Prefabs/MachineClone";
    std::string factoryTextPrefabs = "Factory/Queue/TimeLeftMachine";
    std::string nameMachinePrefabs = "Factory/Queue/NameMachine";
    std::string buttonClickPayPrefabs = "Factory/Queue/ButtonClickPay";
    std::string productPrefabs = "Factory/Product/Product";
    std::string rePairPrefabs = "Factory/Machine/RePair";

    // The machine last touched (the popups and the pay button read it).
    static inline MachineController* machineSelect = nullptr;

    // What the floor, the belt and the tutorial add to a machine's life, set by their
    // registration; each may stay unset.
    struct Hooks {
        // The finished product's picture at position (world) on its way to the belt.
        void (*spawnProduct)(MachineController& machine, int idProduct, engine::Vec3 position, int sortingLayer) = nullptr;
        // A tap on a machine frames its place; a drag hands the camera to the finger.
        void (*tapped)(int place) = nullptr;
        void (*dragged)() = nullptr;
        // While the factory tutorial runs, a touch is the tutorial's (press or release).
        void (*tutorialTouch)(MachineController& machine, bool press) = nullptr;
        // The tutorial step (8.3's counter); -1 when none runs.
        int (*helpStep)() = nullptr;
        // Tutorial pointers on the machine, every frame while the tutorial runs.
        void (*viewHelp)(MachineController& machine) = nullptr;
    };
    static Hooks hooks;

    // Every live machine, in creation order.
    static const std::vector<MachineController*>& Machines();
    // "factory.machines": every machine of the mission, in the order they were built.
    static void DeclareState();

    // Creates a machine from "Factory/Machine/Machine" + iDMachine at its place.
    // recordPosition is the position of its record in the mission's machine list.
    static MachineController* Creat(int iDMachine, int place, int cost, int level, int recordPosition,
                                    const std::string& name, bool isFail);

    // Queue capacity at a level: 2 · L + 3.
    static int QueueCapacity(int level) { return 2 * level + 3; }
    // One failure roll: true (breaks) with probability (101 · (rationFail + 1) + 1) / 10 000.
    static bool RollFail(int rationFail);
    // Applies the levels of ListQueue to the machines and closes their popups (the floor
    // calls it on the frame after isChangeLevel was raised, then clears the flag).
    static void UpdateLevel();
    // The note a refused order shows (empty for an accepted one).
    static std::string NoteFor(OrderResult result, const ProductInfomation& product);

    // Orders one product (the product button's tap): sound, capacity, broken machine,
    // unlock level, then the recipe check that takes the materials or nothing.
    OrderResult OrderProduct(const ProductInfomation& product, int indextInList);

    void ReadMaterialForMachine();
    void AddIDMaterial(int id);
    void CreatRePair();
    void CreatIconFail();
    // Plays nameSound when a draw r in 0–9999 gives r mod 99 ≤ ratation.
    void RandomSound(int ratation, const std::string& nameSound);
    void DestroyPopup();
    void DestroyPopupPre();
    void InvisibleInforMachine();
    // Opens the product popup, the selection ring and the queue panel.
    void OpenMachinePopup();
    // Redraws the open queue panel, if any.
    void RefreshQueue();
    // Applies sortingLayerID to every sprite of the machine (children included).
    void ApplySortingLayer();

    // Per-frame steps, in the order Update runs them.
    void CreatProduct();
    void RandomFail();
    void SetStatusMachine();
    void SetStatusImageMachine();
    void ControlViewHelp();
    void CheckStatusLackOfMaterial();

    // Animation state the machine should be in now.
    std::string StatusState() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    OrderResult TryOrder(const ProductInfomation& product, int indextInList);
    void SetVisible(bool visible);
    void ProductFinished();
    bool warnedButton_ = false;
    int visibleState_ = -1;  // -1 unknown, 0 hidden, 1 shown
    bool setUp_ = false;
};
