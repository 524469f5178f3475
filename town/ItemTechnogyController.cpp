/*
 * Turns a click on a list entry into the panel's selection, if the tutorial allows that entry's
 * position in the list.
 */
#include "town/ItemTechnogyController.h"

#include <algorithm>

#include "presentation/AudioControl.h"
#include "town/TechnogyController.h"

ItemTechnogyController::ItemTechnogyController()
{
    AddHandler("OnClick", [this] { OnClick(); });
}

void ItemTechnogyController::OnClick()
{
    if (!panel) return;
    const auto& icons = panel->listIcon;
    const int index = static_cast<int>(std::find(icons.begin(), icons.end(), this) - icons.begin());
    if (!TechnogyController::TutorialAllowsItem(index)) return;
    AudioControl::DPlaySound("Click 1");
    // BtnItem_Click takes no arguments, so the selection has to be stored before the call.
    panel->iDSelected = iDButton;
    panel->levelSelected = levelObject;
    panel->maxSelected = maxLevel;
    panel->BtnItem_Click();
}
