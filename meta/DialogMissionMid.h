#pragma once
// The briefing's targets panel: the player's stars and score on this mission, the star
// thresholds, day limit, starting money and one row per target with its daily pace.
#include <vector>

#include "engine/Component.h"

class ItemRequireMission;

class DialogMissionMid : public engine::Component {
public:
    engine::Object* star1 = nullptr;
    engine::Object* star2 = nullptr;
    engine::Object* star3 = nullptr;
    engine::Object* tableRequire = nullptr;

    void Awake() override;
    void setData(int level);
    void ChangeLanguage(int level);
    // Stars and score of the current mission; the panel's scale-in is the briefing's.
    void ShowDialog();
    // Destroys every row.
    void Hide();
    // Shows or hides the rows without destroying them.
    void SetRowsActive(bool active);

    const std::vector<ItemRequireMission*>& rows() const { return rows_; }
    // What a target of amount asks for each day of days, rounded up; 0 without days.
    static long long PerDay(long long amount, int days);

private:
    std::vector<ItemRequireMission*> rows_;
};
