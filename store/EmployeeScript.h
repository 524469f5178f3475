#pragma once
// The store floor's employees ("PanelEmployee"): each counter's figure playing its state,
// the touch that fixes a problem or opens the counter's item list with the fire item,
// the fire confirmation, and the weather gift box with its item list.
#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class Image;
class Label;
}  // namespace engine
class CustomerScript;
class ShopCenterScript;

class EmployeeScript : public engine::Component {
public:
    static inline const std::string objectName = "PanelEmployee";
    static constexpr int figureDepth = 10;

    // The store tutorial plugs in here: its current step and its counted tap. Without a
    // tutorial object the common object's step is used and taps count nowhere.
    static inline std::function<int()> guideStep;
    static inline std::function<void()> guideTap;

    std::array<engine::Object*, 3> staffObjects{};
    std::array<engine::Object*, 3> figures{};
    CustomerScript* customerScript = nullptr;
    engine::Object* giftBox = nullptr;
    engine::Object* giftPopup = nullptr;              // the fire confirmation
    std::array<engine::Label*, 4> txtPopupConfirm{};  // title, question, ok, cancel
    std::array<engine::Animator*, 4> khungItemAnimator{};
    std::array<engine::Object*, 3> itemStaff{};
    ShopCenterScript* shopcenter = nullptr;
    engine::Label* txtWarning = nullptr;
    int indexPopupOpen = -1;
    int indexPopupConfirm = -1;

    static engine::Vec3 FigurePosition(int counter, int type);
    static engine::Vec3 FigureScale(int type);
    static std::string GiftBoxPicture(const std::string& item) { return "Shop/ItemWeather/Hop_" + item; }

    void Staff_Click(engine::Object* counter);
    void FireStaff();
    void Popup_Fire(engine::Object* button);
    void GiftBox_Click();
    void ItemWeather_Click(engine::Object* item);
    void BG_Click();
    void NavigateCity();
    void ChangeState(int counter);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    void CreateFigure(int counter);
    void CloseOpenLists();
    void CloseAll();
    void CloseList(int index, const std::string& counterState, const std::string& giftState);
    void ShowMarker(int counter, const std::string& problem);
    void HideMarker(int counter);
    void RefreshNotify();
    static int GuideStep();
    static void GuideTap();
};
