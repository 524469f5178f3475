#include "town/ItemTechnogyController.h"

#include "presentation/AudioControl.h"
#include "town/TechnogyController.h"

ItemTechnogyController::ItemTechnogyController()
{
    AddHandler("OnClick", [this] { OnClick(); });
}

void ItemTechnogyController::OnClick()
{
    if (!panel) return;
    AudioControl::DPlaySound("Click 1");
    panel->iDSelected = iDButton;
    panel->levelSelected = levelObject;
    panel->maxSelected = maxLevel;
    panel->BtnItem_Click();
}
