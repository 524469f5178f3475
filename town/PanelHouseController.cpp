/*
 * Runs the survey scene's frame: it sets the texts, makes sure the survey exists and leads back to
 * the previous screen. The close button and the back key share Close_Click, which resets the
 * shared popup flags before the scene loads.
 */
#include "town/PanelHouseController.h"

#include "core/CommonObjectScript.h"
#include "core/LoadingScene.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "presentation/AudioControl.h"
#include "town/CreatTownScenesController.h"
#include "town/TownLabel.h"
#include "town/TownScenesController.h"
#include "town/VilageResearchController.h"

void PanelHouseController::Awake()
{
    AddHandler("Close_Click", [this] { Close_Click(); });
}

void PanelHouseController::Start()
{
    if (CommonObjectScript* common = CommonObjectScript::Current()) common->WarningInvisible(CommonObjectScript::Button::Result);
    VilageResearchController::Ensure();
    for (const auto& [path, key] : {std::pair{"Title/Label", "VILAGE"}, std::pair{"Note", "VilageNote"}})
        TownLabel::Set(gameObject(), path, TownScenesController::Text(key));
}

void PanelHouseController::Update()
{
    // Polled every frame, so a second press can arrive while the scene is already on its way out.
    if (engine::Input::BackPressed()) Close_Click();
}

void PanelHouseController::Close_Click()
{
    // closing_ is never reset here, so one instance starts the way back just once; during the
    // tutorial there is no way out.
    if (TownScenesController::isHelp || closing_) return;
    AudioControl::DPlaySound("Click 1");
    closing_ = true;
    CreatTownScenesController::isDenyContinue = false;
    // Nothing covers the game once the player is back in an area, and the result button
    // leads back to the survey while its answers are kept.
    CommonObjectScript::isViewPoppup = false;
    if (CommonObjectScript* common = CommonObjectScript::Current()) common->ResultButtonVisible();
    // nameScreenPre must hold the area to return to by now.
    LoadingScene::ShowLoadingScene(VilageResearchController::nameScreenPre, true);
}
