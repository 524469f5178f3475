#pragma once
// The staff house panel (building 0): the store's four staff types, their figures and the
// price of hiring or training one. It works on the store's staff through StoreStaff; the
// store keeps the employees and runs the training countdown.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "town/TownMarkers.h"
#include "engine/Xml.h"

namespace engine {
class Image;
class Label;
}
class CommonObjectScript;
class StaffTimerScript;
class TownPanel;

class StaffHouseControllScript : public engine::Component {
public:
    static constexpr int maxStaffLevel = 4;

    int index = 0;  // selected staff type 1–4, 0 when none
    int oldIndex = 0;
    int level = 0, speed = 0, health = 0, mental = 0, percent = 0, cost = 0;
    int speedTrain = 0, healthTrain = 0, mentalTrain = 0, percentTrain = 0;
    std::string language;
    std::array<engine::Object*, 4> staffIcons{};
    std::array<float, 4> posiStaffIcon{};
    int numberMove = 20;
    StaffTimerScript* staffTimer = nullptr;

    StaffHouseControllScript();

    static StaffHouseControllScript* Current();

    // A touched icon (its name from position 5 on gives the type), or `id` when no icon is
    // given; −1 keeps the selection and refreshes it.
    void staff_Click(engine::Object* indexStaff, int id);
    void HireOrTrain_Click();
    void getBonusTraining();
    void Exit_Click();
    void Destroy();
    bool isOpen() const;
    // The action button's caption means hiring.
    bool isHireCaption() const;
    const std::string& caption() const { return caption_; }
    bool isActionEnabled() const { return actionEnabled_; }

    // Texts of the panel in the player's language.
    static std::string HireText();
    static std::string TrainText();
    static std::string LockedText(int type);
    static std::string NoSlotText();
    static std::string TrainingRunningText();
    static std::string MaxLevelText();

    static void DeclareState();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Object* Node(const std::string& path) const;
    void SetLabel(const std::string& path, const std::string& text);
    void SetAction(const std::string& text, bool enabled);
    void ShowFigures();
    void ShowMessage(const std::string& text);
    void SetTexts();
    int MaxLevel() const;
    void Refresh();
    // Takes the price of the hire or the training, or offers the exchange (false).
    bool Pay(CommonObjectScript* common, engine::Object* action);

    engine::XmlDocument staffTable_;
    std::string caption_;
    TownMarkers markers_;
    bool actionEnabled_ = true;
    TownPanel* panel_ = nullptr;
};
