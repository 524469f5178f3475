#pragma once
// The lottery wheel (building 4), paid with diamonds: the first spin of a mission costs 1,
// each further paid spin one more, and the seventh weekday makes the next spin free. The
// wheel holds five of the store's products and seven fixed prizes; the pointer reads the
// slot under it when the wheel stops.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {
class Image;
class Label;
class Button;
}
class ItemWheelController;

class LotteryController : public engine::Component {
public:
    static inline const std::string templatePath = "Town/Panels/PanelLottery";
    static inline const std::string productPictures = "Factory/Button/Images/Product/";
    static inline const std::string prizePictures = "Town/ImageLoteryItem/";
    static constexpr int productSlots = 5;
    static constexpr int idNothing = 28;
    static constexpr int idAgain = 29;
    static constexpr float spinSeconds = 5;

    // Price of the next paid spin in diamonds; 0 means the next spin is free.
    static inline int countSpin = 1;
    static inline bool isSpinning = false;
    static inline bool isCompleteSpin = false;

    bool isLight = false;
    bool isAgain = false;  // the next spin is free
    int iDItemAward = 0;
    int countAward = 0;
    std::vector<ItemWheelController*> itemProduct;

    // Prize amount of a fixed slot (23..27), 0 for any other id.
    static int FixedAmount(int iDItem);
    // Two-digit picture of a product id (7 → "00").
    static std::string ProductPicture(int idProduct);
    // The state dump's "town.lottery" and its resets.
    static void DeclareState();
    static void Register();

    // Up to five products drawn from the store's list, each at most once.
    static std::vector<int> RandomProduct(std::vector<int> candidates);

    void SpinWheelLuck();
    void ViewAward(int iDItem);
    void ItemAward_Click();
    void UpdateAward(int iDItem);
    void BtnClose_Click();
    void InVisible();
    void EndGame();
    void AddCommonObject(int dollar, int diamond);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FindParts();
    void RefreshSpinButton();
    void RestoreSpin();
    void HideAward();
    void ReadPointer();
    void CancelSpin();

    bool found_ = false;
    bool collecting_ = false;
    float lightTime_ = 0;
    int lightFrame_ = 0;
    engine::Object* wheel_ = nullptr;
    engine::Object* pointer_ = nullptr;
    engine::Object* award_ = nullptr;
    engine::Image* lights_ = nullptr;
    engine::Image* awardIcon_ = nullptr;
    engine::Label* awardLabel_ = nullptr;
    engine::Label* priceLabel_ = nullptr;
    engine::Label* freeLabel_ = nullptr;
    engine::Object* priceIcon_ = nullptr;
    engine::Button* spinButton_ = nullptr;
    engine::TweenId spinTween_ = 0;
    std::vector<ItemWheelController*> slots_;
};
