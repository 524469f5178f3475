/*
 * Draws one achievement group's row and pays out its level when claimed. SetData and UpdateData
 * store the level and progress and hand over to Fill, which works out finish, the flag that
 * ButtonGet needs before it pays. A claim moves the group on, then redraws the row through
 * UpdateData, so the next level shows at once. Update hides the row's children while it is
 * scrolled away and calls Fill when they return.
 */
#include "meta/ItemAchievement.h"

#include <algorithm>

#include "core/AchievementCache.h"
#include "core/VariableSystem.h"
#include "engine/Object.h"
#include "engine/Panel.h"
#include "engine/ProgressBar.h"
#include "engine/ScrollView.h"
#include "meta/DiamondEffect.h"
#include "meta/DialogAchievement.h"
#include "meta/MetaUi.h"
#include "presentation/AudioControl.h"
#include "social/DataCache.h"

void ItemAchievement::SetData(int group, const std::vector<Achievement>& levels, int level, int value)
{
    groupAchievement = group;
    achievementGroup = levels;
    currentLevelAchievement = level;
    currentValue = value;
    Fill();
}

// Keeps the group and its levels; SetData must have given them before.
void ItemAchievement::UpdateData(int level, int value)
{
    currentLevelAchievement = level;
    currentValue = value;
    Fill();
    MetaUi::SetText(&gameObject(), "Incomplete/Label", MetaUi::Text("Incomplete"));
    MetaUi::SetText(&gameObject(), "ButtonGet/Label", MetaUi::Text("Get"));
}

void ItemAchievement::Fill()
{
    engine::Object* self = &gameObject();
    // An empty group draws nothing. Its level 1 is already above the size 0, so complete() keeps
    // ButtonGet from paying.
    if (achievementGroup.empty()) return;
    // A completed group has a level one past its last, so the row goes on showing the last one:
    // with 3 levels, level 4 is shown as 3, index 2.
    const int shown = std::clamp(currentLevelAchievement, 1, static_cast<int>(achievementGroup.size()));
    const Achievement& a = achievementGroup[static_cast<size_t>(shown - 1)];
    targetValue = a.Target;
    MetaUi::SetText(self, "Title", a.TitleFor(VariableSystem::language));
    MetaUi::SetText(self, "Detail", a.DetailFor(VariableSystem::language));
    MetaUi::SetText(self, "lbDiamond", std::to_string(a.Reward));
    MetaUi::SetText(self, "ProgressBar/lbProgress", std::to_string(currentValue) + "/" + std::to_string(a.Target));
    // 30 of 40 fills 0.75 and 50 of 40 stops at 1. A target of 0 counts as reached, which also
    // avoids the division.
    const float fill = a.Target > 0 ? std::min(static_cast<float>(currentValue) / static_cast<float>(a.Target), 1.f) : 1.f;
    if (engine::Object* bar = MetaUi::Child(self, "ProgressBar"))
        if (auto* progress = bar->GetComponent<engine::ProgressBar>()) progress->SetValue(fill);
    // The claim button and the "Incomplete" mark are never on together, and a completed group
    // shows neither.
    finish = fill >= 1.f && !complete();
    MetaUi::SetActive(self, "Incomplete", !finish && !complete());
    MetaUi::SetActive(self, "ButtonGet", finish);
}

void ItemAchievement::Update()
{
    engine::Object* grid = gameObject().parent();
    engine::Object* window = grid ? grid->parent() : nullptr;
    auto* scroll = window ? window->GetComponent<engine::ScrollView>() : nullptr;
    auto* panel = window ? window->GetComponent<engine::Panel>() : nullptr;
    if (!scroll || !panel) return;
    // How far below the window's first row this row sits, in rows' pixels.
    const float below = -transform().localPosition.y - scroll->scrollOffset().y;
    const float rowHeight = 120;
    // One row of margin on both sides: with a clip height of 600, a row is on while below lies
    // between -120 and 720, so it is ready before it scrolls in.
    isVisible = below > -rowHeight && below < panel->clipSize.y + rowHeight;
    // The children are touched only when the state changes, not on each frame.
    if (isVisible == objVisible) return;
    objVisible = isVisible;
    // Only the children are switched. The row's own object stays as it is, so this check can bring
    // them back.
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(isVisible);
    // Back on: the claim and the marker follow the row's state again.
    if (isVisible) Fill();
}

void ItemAchievement::ButtonGet()
{
    // Only a reached level pays, and only once: a second tap, also while the dialog
    // closes, finds the row moved on.
    if (complete() || !finish) return;
    finish = false;
    // Levels count from 1 and the vector from 0, so level 2 reads index 1.
    const Achievement& reached = achievementGroup[static_cast<size_t>(currentLevelAchievement - 1)];
    if (reached.Reward > 0) VariableSystem::AddDiamond(reached.Reward);
    AudioControl::DPlaySound("Kim cuong roi xuong");
    // Paid above, at once, so a kill during the effect keeps the diamonds.
    if (engine::Object* button = MetaUi::Child(&gameObject(), "ButtonGet"))
        DiamondEffect::Spawn(&gameObject(), button->transform.localPosition.x, button->transform.localPosition.y, reached.Reward,
                             true, false);
    DataCache::AddAchievementCache(groupAchievement, 0, 1);
    // Read after the call above, so the row takes the level and progress the cache now holds.
    // Without an entry the row steps up by one itself and keeps its progress.
    if (AchievementCache* entry = DataCache::AchievementEntry(groupAchievement)) {
        entry->Notify = 0;
        UpdateData(entry->Level, entry->Value);
    } else {
        UpdateData(currentLevelAchievement + 1, currentValue);
    }
    // Comes last, when this row's finish already belongs to the next level.
    if (DialogAchievement* dialog = DialogAchievement::Current()) dialog->CountAchievementFinish();
}
