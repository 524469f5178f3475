#pragma once
// The host of desktop runs. It answers the bridge's methods from one fixed table (any
// other name is logged and dropped) and draws its placeholders above the game: a banner,
// an interstitial with a close button, a rewarded video that counts down its length and
// answers the reward only when it played to the end, a toast and the exit question.
// Channel, links and the video's length come from "Ads/Channel".
#include <string>

#include "ads/AdHost.h"
#include "engine/Component.h"

namespace engine {
class Object;
}

class DesktopAdHost : public engine::Component, public AdHost {
public:
    static inline const std::string templatePath = "Ads/AdHost";
    static inline const std::string settingsPath = "Ads/Channel";

    // Banner and interstitial are drawn only when set; a scripted run keeps them off so
    // that no ad it did not ask for covers what it taps. The video always shows.
    static inline bool adsOnScreen = true;
    static inline float videoSeconds = 15;
    // What the host shows: "" nothing, "interstitial", "video", "confirm".
    static inline std::string overlay;
    // The native placement last shown ("101", ...), "" after it was hidden.
    static inline std::string shownPlacement;
    static inline bool banner = false;
    // The rewarded video: "idle", "playing", "rewarded" (played to the end), "closed" (early).
    static inline std::string videoState = "idle";
    static inline float videoTimeLeft = 0;
    static inline std::string lastToast;
    static inline int dropped = 0;

    static DesktopAdHost* Create(bool onScreen);
    static DesktopAdHost* Current();
    static void DeclareState();
    static void Register();

    void Call(const std::string& method, const std::string& parameter) override;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void CloseInterstitial();
    void ShowVideo();
    // The player closes the video before its end: no reward.
    void CloseVideo();
    void ShowToast(const std::string& text, float seconds);
    void ShowExitConfirm(const std::string& title, const std::string& message, const std::string& ok,
                         const std::string& cancel);
    void ConfirmOk();
    void ConfirmCancel();
    // Opens the channel's link of that setting ("moreGamesUrl", "privacyUrl").
    void OpenLink(const std::string& key);
    // Tells the bridge the channel this host stands for.
    void AnswerChannel();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Shown(const std::string& node, bool active);
    void SetText(const std::string& path, const std::string& text);
    std::string ChannelAnswer() const;
    std::string Text(const std::string& key) const;
    void Redraw();

    float toastLeft_ = 0;
};
