#pragma once
// The common object of a running mission ("CommonObject", named and tagged so): money,
// customer-rating stars, stock, the day clock with weekday and weather, the heads-up
// display with the area buttons and their warning blink, the tutorial state and the
// power-ups bought in the briefing. It comes with the first area scene, survives every
// area change and is destroyed when the mission map loads. Areas never talk to each
// other; they meet through these statics and operations.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class Label;
struct Color;
}
class AudioControl;
class DialogTask;

class CommonObjectScript : public engine::Component {
public:
    // The area buttons, in the order of arrayButton.
    enum class Button { Farm = 0, Factory = 1, Shop = 2, City = 3, Store = 4, Result = 5 };

    static inline const std::string tag = "CommonObject";
    static inline const std::string templatePath = "Common/CommonObject";
    static constexpr float secondsPerDay = 24;

    static inline int dollar = 0;
    static inline float maxTimeOfMission = 0;  // days left, whole numbers only
    static inline int idDay = 1;               // 1 Monday .. 7 Sunday
    static inline int indexGuide = 1;
    static inline bool isGuide = false;
    static inline bool isChangedDollar = false;
    static inline int rewardCustomerRate = 0;
    static inline std::array<int, 9> arrayMaterials{};   // entry = material id − 1
    static inline std::array<int, 16> arrayProducts{};   // entry = product id − 7
    static inline bool isEndGame = false;
    static inline bool isLeavedFarm = false;
    static inline bool isViewPoppup = false;
    static inline bool isViewComplete = false;
    static inline AudioControl* audioControl = nullptr;

    bool isOpenStorage = false;
    bool isOpennew = false;
    int currentStar = 0;
    int targetStar = 0;
    std::string weatherDay = "may";
    float storageActiveTime = 0, starActiveTime = 0, coinActiveTime = 0;
    static const std::array<std::array<std::string, 2>, 7> nameOfDays;
    // The same weekdays for players who chose English.
    static const std::array<std::string, 7> nameOfDaysEnglish;
    float countTimeOneDay = 0;
    std::vector<std::string> spriteProducts, spriteMaterials;
    engine::Image* btnStorage = nullptr;
    engine::Image* starBar = nullptr;
    engine::Image* starIcon = nullptr;
    engine::Image* coinIcon = nullptr;
    engine::Image* clockBar = nullptr;
    engine::Image* iconWeather = nullptr;
    std::vector<engine::Label*> labelsInCommon;
    engine::Object* panelPause = nullptr;
    engine::Object* panelChangeDolar = nullptr;
    DialogTask* dialogTask = nullptr;
    std::string itemSelected;
    std::string newItemPrefabs = "Common/PanelNewItem";
    std::array<engine::Object*, 6> arrayButton{};
    engine::Object* maketResearchResult = nullptr;
    int typeReasearch = 0;
    std::vector<engine::Button*> buttonsCommon;
    bool isPlayHetGio = false;

    // The one common object of the mission, or null.
    static CommonObjectScript* Current();
    // A touch the farm tutorial asks for (the task and storage buttons, closing the task list).
    void AdvanceFarmGuideText();
    // The common object's fields in the state dump, with their resets.
    static void DeclareState();

    static void AddDollarStatic(int dola);
    // A payment (negative) or an earning of an area: through its common object when there
    // is one, so the display follows, else straight into the mission's money.
    static void AddDollarThrough(CommonObjectScript* common, int dola);
    static void CompleteGuide();

    void AddDollar(int dola);
    void AddDiamond(int diamon);
    void AddStar(int star);
    void ChangeDolar(int coinNedd);

    void WarningVisible(Button b);
    void WarningInvisible(Button b);
    void ResultButtonVisible();
    void setActiveButton(bool farm, bool factory, bool shop, bool city, bool storage, bool task, bool pause,
                         bool diamond);
    void Storage_Active();
    void Star_Active();
    void Coin_Active();

    std::string getNameDay(int id) const;
    std::string getNextDay() const;
    int getMaxCustomer(int maxDay) const;

    void Nextday();
    void CallNewItem();
    void CheckItemPowerUp();

    void Farm_Click();
    void Factory_Click();
    void Shop_Click();
    void City_Click();
    void Task_Click();
    void Storage_Click();
    void Pause_Click();
    void Result_Click();
    void Diamond_Click();
    void BackButton();

    // Weather icon place along its path at t seconds into the day (frame coordinates).
    static engine::Vec3 WeatherIconPosition(float t);
    // MoreTime: 5 days → 8, 6 → 9, 7 → 11.
    static float MoreTimeDays(float days);
    // The weather icon is drawn larger on a day of real weather.
    bool isBigWeather() const { return isBigWeather_; }
    // Whether this copy was the one kept (a copy brought by a later scene is discarded).
    bool isDiscarded() const { return discarded_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void FindHud();
    void SetLabel(int index, const std::string& text);
    void SetLabelColor(int index, const engine::Color& color);
    void RedrawMoney();
    void RedrawDiamond();
    void SetWeatherIcon();
    void PlaceWeatherIcon();
    void RunClock();
    void RunPulses();
    void AreaClick(const std::string& scene, bool farm, bool shop);
    void ClosePlotPopupInFarm();
    void CloseStorage();
    bool ConfirmNewItems();
    void ShowPanel(engine::Object* panel);
    std::string DaysLeftText(const std::string& chineseTail) const;

    bool discarded_ = false;
    bool isBigWeather_ = false;
};
