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
    void getRank(int retry, int level);
    // Whether the player is logged in to the social network; nobody is until it exists.
    static bool IsLoggedIn() { return false; }
};
