#pragma once
// Diamonds for friends who play: five rewards, each unlocked once the stored friend count
// passes its threshold and paid once. A reward's key moves only forward: absent (locked),
// 0 (waiting), 1 (claimed).
#include <string>

#include "meta/DialogAbs.h"

namespace engine { class Object; }

class DialogEventFriend : public DialogAbs {
public:
    static inline const std::string templatePath = "Meta/DialogEventFriend";
    static inline const std::string key_data_total_friend = "key_data_total_friend";
    // The friend count changed: the rewards are checked again on the next frame.
    static inline bool hasEvent = false;
    static constexpr int RewardCount = 5;
    struct Reward {
        int threshold;
        int diamonds;
    };
    static constexpr Reward Rewards[RewardCount] = {{1, 1}, {30, 5}, {50, 15}, {100, 25}, {150, 50}};

    engine::Object* main = nullptr;
    engine::Object* black = nullptr;

    // "EventFriend1" … "EventFriend5".
    static std::string RewardKey(int n);
    // Unlocks the rewards the stored friend count has passed and shows the map's badge while
    // one waits. True when one waits.
    static bool CheckEvent();

    DialogEventFriend();
    void ShowDialog(CallBackShowDialog callback = {}) override;
    // Reward n (1 … 5): paid only while it waits, so a second tap or a replay pays nothing.
    // True when it paid.
    bool ButtonBuy(int n);
    void AddDiamond(int di, engine::Object* parent);

    // "friendEvent.*": the stored friend count and each reward's state (-1 locked, 0, 1).
    static void DeclareState();

    void Awake() override;
    void Update() override;

protected:
    void OnHidden() override;

private:
    void ShowRows();
};
