/*
 * Makes a house of the survey answer to touch and keeps its picture in step with the survey. Awake
 * finds the house's number and normal picture, OnClick offers the house to
 * VilageResearchController, and Update picks the picture each frame.
 */
#include "town/OnClickHouse.h"

#include "core/CommonObjectScript.h"
#include "core/VariableSystem.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "presentation/AudioControl.h"
#include "town/TownScenesController.h"
#include "town/VilageResearchController.h"

void OnClickHouse::Awake()
{
    AddHandler("OnClick", [this] { OnClick(); });
    if (auto* image = GetComponent<engine::Image>()) normalSprite = image->sprite();
    // The house's number is the end of its name (House3).
    const std::string& name = gameObject().name();
    const std::size_t digits = name.find_first_of("0123456789");
    // A name without digits keeps house 0.
    if (digits != std::string::npos) iDHouse = std::atoi(name.c_str() + digits);
}

void OnClickHouse::OnClick()
{
    // The survey tutorial asks for houses 0..4 in order, one a step.
    if (TownScenesController::isHelp && VariableSystem::mission == 50) {
        // House 0 answers at step 2 and house 4 at step 6; other touches are dropped.
        if (TownScenesController::countClickHelpPanel != iDHouse + 2) return;
        TownScenesController::countClickHelpPanel++;
    }
    if (VilageResearchController::ChooseHouse(iDHouse)) AudioControl::DPlaySound("Click 1");
}

void OnClickHouse::Update()
{
    auto* image = GetComponent<engine::Image>();
    if (!image || normalSprite.empty()) return;
    // Without a slash, rfind gives npos, adding 1 wraps to 0, and the whole name is kept.
    const std::string name = normalSprite.substr(normalSprite.rfind('/') + 1);
    image->SetSprite(VilageResearchController::IsWaiting(iDHouse) ? "VilageResearch/House/" + name : normalSprite);
}
