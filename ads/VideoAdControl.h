#pragma once
// The rewarded video (on the object named "VideoAd"): asks the host for a video and
// grants its reward once, when the host answers that the video was watched. A video
// closed early, a failure or a second answer grants nothing.
#include <functional>
#include <string>

#include "engine/Component.h"

class VideoAdControl : public engine::Component {
public:
    static inline const std::string objectName = "VideoAd";
    static constexpr int rewardDiamonds = 2;

    // Shows the reward (the diamond effect) and credits it; filled by the game.
    static inline std::function<void(int diamonds)> grantReward;
    // A video was asked for and its answer has not come yet.
    static inline bool waiting = false;
    static inline int rewardsGranted = 0;

    void ShowVideoAd();
    static VideoAdControl* Create();
    static VideoAdControl* Find();
    static void DeclareState();
    static void Register();

private:
    static void Answered(int id, bool watched);
    static inline int requests_ = 0;
};
