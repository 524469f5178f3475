#pragma once
// The store floor's queues ("PanelCustomer"): customer figures, the speech bubble of each
// counter's front customer and the money and star effects of a sale. It draws what the
// store controller holds; the controller calls it while the store scene is shown.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class CommonObjectScript;
class ShopCenterScript;

class CustomerScript : public engine::Component {
public:
    static inline const std::string objectName = "PanelCustomer";
    // Local offset of the bubbles' layer from the figures' layer.
    static constexpr engine::Vec2 bubbleLayerOffset{245, -670};
    static constexpr float figureScale = 450;
    static constexpr int figureDepth = 20;
    static constexpr int bubbleDepth = 42;
    // Coins and stars flying to the heads-up display, and the value rising over a queue.
    static inline const std::string flyIconPrefab = "Shop/Effect/FlyIcon";
    static inline const std::string addValuePrefab = "Shop/Effect/AddValue";
    static inline const std::string valueIconPrefab = "Shop/Effect/ValueIcon";

    ShopCenterScript* shopcenter = nullptr;
    CommonObjectScript* common = nullptr;
    engine::Object* queueLayer = nullptr;   // child "Queue"
    engine::Object* bubbleLayer = nullptr;  // child "Bubbles"
    std::array<std::array<engine::Object*, 5>, 3> figures{};
    std::array<engine::Object*, 3> popupServices{};
    std::string harvestPrefabs = "Farm/HarvestPlant";
    float countTimeTalk = 0;

    static CustomerScript* Current();

    void CreateCustomer(int row, int column, int type, int product, bool isNew);
    void UpdatedRow(int row, int star, int money, bool isBonus);
    void deleteColum(int row);
    void UpdatePositionPopupService(int row, int type);
    // Shows the bubble with the product's picture and the patience left (0–1).
    void UpdatePopupService(int row, int product, float time, const std::vector<std::string>& sprites);
    void CreateAnimationHarvest(int row, const std::string& name, int number);
    void CreateAnimationAddValue(int row, const std::string& name, const std::string& text);

    static engine::Vec3 FigurePosition(int row, int column);
    static int FigureLayer(int row, int column);
    static engine::Vec3 PopupPosition(int row, int type);
    // Picture of a product in the bubble: the factory's icon when loaded, else the store's.
    static std::string ProductPicture(int product, const std::vector<std::string>& sprites);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DrawAllCustomers();
    void RefreshBubbles();
    engine::Vec2 FrontInUi(int row) const;
    void FlyIcons(engine::Vec2 from, engine::Vec2 to, const std::string& picture, int count);
    void FloatingLabel(engine::Vec2 at, const std::string& text, const std::string& icon, engine::Vec2 iconOffset);
};
