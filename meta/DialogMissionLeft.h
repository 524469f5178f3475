#pragma once
// The briefing's ranking panel: the best three friends on this mission. Logged out it
// shows the login button and no rows.
#include "engine/Component.h"

class DialogMissionLeft : public engine::Component {
public:
    static constexpr int RowCount = 3;

    void SetData(int level);
    // Hides the ranking rows ("ItemRank1" to "ItemRank3").
    void Hide();
    // The rows of the player and friends on this mission; a failure is asked again once.
    void getRank(int retry, int level);
    static bool IsLoggedIn();
};
