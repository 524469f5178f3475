#pragma once
// The supermarket board (building 1): single units of the mission's products bought for
// money at their market price, straight into the stock the store sells from.
#include <string>
#include <vector>

#include "engine/Component.h"

class ContainerItemProductController;

class MaketController : public engine::Component {
public:
    static inline const std::string templatePath = "Town/Panels/PanelSupperMarket";
    static inline const std::string productTable = "Factory/XMLFile/ProductInfomation";

    std::vector<ContainerItemProductController*> listContainerItemProduct;
    // Market price of product id p at entry p - 7.
    std::vector<int> listProductInformation;
    int count = 0;
    bool built = false;

    // The market prices of the factory's product table, by product id − 7.
    static std::vector<int> ReadMarketPrices(const std::string& resourcePath);
    // The price charged: 85 % (truncated) with the discount booster.
    static int ChargedPrice(int marketPrice, bool discount);
    // "town.board" in the state dump.
    static void DeclareState();
    static MaketController* Current();

    void Build();
    void Buy(ContainerItemProductController& cell);
    void ButtonCloseClick();
    void Invisible();
    void AddCommonObject(int dollar, int diamond);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
