#include "meta/DialogMissionLeft.h"

#include "meta/MetaUi.h"

void DialogMissionLeft::SetData(int level)
{
    MetaUi::SetText(&gameObject(), "Rank", MetaUi::Text("Rank"));
    MetaUi::SetText(&gameObject(), "ButtonLogin/Label", MetaUi::Text("LOGIN"));
    const bool loggedIn = IsLoggedIn();
    MetaUi::SetActive(&gameObject(), "ButtonLogin", !loggedIn);
    if (loggedIn) getRank(1, level);
}

void DialogMissionLeft::Hide()
{
    for (int i = 1; i <= RowCount; i++) MetaUi::SetActive(&gameObject(), "ItemRank" + std::to_string(i), false);
}

// The ranking comes with the leaderboard client; logged out there is nothing to ask.
void DialogMissionLeft::getRank(int, int) {}
