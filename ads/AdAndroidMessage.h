#pragma once
// The one receiver of the host's answers. A host answers by naming one of three methods
// (callMsg, callFail, callChannel); any other name is logged and dropped. Each stored
// callback runs at most once.
#include <functional>
#include <string>

#include "ads/ChannelObj.h"
#include "engine/Component.h"

class AdAndroidMessage : public engine::Component {
public:
    static inline const std::string objectName = "AdAndroidMessage";

    static inline AdAndroidMessage* Instance = nullptr;
    static inline std::function<void(bool)> Action;
    static inline std::function<void(const ChannelObj&)> ActionCh;
    static inline Channel initChannel = Channel::Null;
    static inline std::string mail;
    static inline bool moreGames = false, ysclBtn = false, showMail = false, showAdIcon = false;

    // The host's answer by method name; false when the name is not one of the three.
    static bool Receive(const std::string& method, const std::string& info);
    static void callMsg(const std::string& info);
    static void callFail(const std::string& info);
    static void callChannel(const std::string& info);
    static ChannelObj GetChannel();
    // Answers that named no method we have.
    static inline int dropped = 0;

    // The persistent receiver, made once per run (a second one goes at once).
    static AdAndroidMessage* Create();

    void Awake() override;
    void OnDestroy() override;

private:
    static void ClearChannel();
};
