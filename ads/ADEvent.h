#pragma once
// The channel buttons: asks the host which the channel offers, then shows or hides the
// more-games button ("MoreGames"), the privacy button ("Privacy") and the support mail
// ("Mail") under its node. The buttons hand their page to the host.
#include "ads/ChannelObj.h"
#include "engine/Component.h"

class ADEvent : public engine::Component {
public:
    static inline const char* const templatePath = "Ads/ChannelButtons";

    void Awake() override;
    void Start() override;
    void Show(const ChannelObj& channel);
    void MoreGames_Click();
    void Privacy_Click();
};
