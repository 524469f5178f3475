#pragma once
// The result of a finished campaign: the customer increase obtained, in percent, which
// the store's customer allowance gains for the rest of the mission.
#include <string>

#include "engine/Component.h"

class MultimediaResultController : public engine::Component {
public:
    static inline const std::string templatePath = "Town/PrefabsConmon/MutilmediaResult";
    // The increase of the mission's last finished campaign (0: none yet), for the state dump.
    static inline int lastResult = 0;
    int minRation = 0;
    int maxRation = 0;
    int result = 0;
    std::string resultString;

    // Roughly a third of draws give the maximum; the rest fall in [min, max − 2]. A range too
    // narrow to draw from gives its minimum.
    static int Result(int minRation, int maxRation);
    std::string SetResult() const;

    void Close_Click();
    void Closed();

    void Awake() override;
    void Start() override;

private:
    bool applied_ = false;
};
