/*
 * Builds and closes the popup that announces a finished research. Creat instantiates the template,
 * fills picture and texts from the id and the new level, and hands the object back for the caller
 * to show. Awake ties the popup's closing to freeing the institute, which Upgrade_Click of
 * TechnogyController marked busy. The agree button only asks the panel to close, so the release
 * happens in one place.
 */
#include "town/TechnogyResultController.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "presentation/AudioControl.h"
#include "town/TownPanel.h"
#include "town/TownScenesController.h"

TechnogyResultController::TechnogyResultController()
{
    AddHandler("Agree_Click", [this] { Agree_Click(); });
}

std::string TechnogyResultController::PictureOf(int id, int level)
{
    // The zero is a fixed prefix, not padding: id 4 at level 2 gives the name 04_2.
    return "Town/TechnogyItemResult/0" + std::to_string(id) + "_" + std::to_string(level);
}

engine::Object* TechnogyResultController::Creat(int id, int level)
{
    engine::Object* popup = engine::Templates::Instantiate(templatePath);
    auto* result = popup ? popup->GetComponent<TechnogyResultController>() : nullptr;
    // A missing template or component yields null, which the caller must check.
    if (!result) return nullptr;
    popup->SetName("TechnogyResult");
    result->IDObject = id;
    result->levelObject = level;
    auto find = [popup](const char* path) -> engine::Object* {
        engine::Transform* t = popup->transform.Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    if (engine::Object* picture = find("Main/Picture")) picture->GetComponent<engine::Image>()->SetSprite(PictureOf(id, level));
    if (engine::Object* text = find("Main/Text")) text->GetComponent<engine::Label>()->SetText(TownScenesController::Text("UpgradeTechnogy"));
    if (engine::Object* name = find("Main/Name")) {
        const Technogy* tech = TownScenesController::TechnogyOf(id);
        name->GetComponent<engine::Label>()->SetText((tech ? TownScenesController::Text(tech->name) : std::string()) + " " +
                                                     TownScenesController::Text("Level") + std::to_string(level));
    }
    if (engine::Object* agree = find("Main/BtnAgree/Label")) agree->GetComponent<engine::Label>()->SetText(TownScenesController::Text("AGREE"));
    return popup;
}

void TechnogyResultController::Awake()
{
    if (TownPanel* panel = TownPanel::Of(&gameObject())) {
        panel->destroyOnClose = true;
        panel->onClosed = [] { TownScenesController::townsBusy[5] = false; };
    }
}

void TechnogyResultController::Agree_Click()
{
    // During the tutorial the button does nothing, not even a sound.
    if (TownScenesController::isHelp) return;
    AudioControl::DPlaySound("Click 1");
    if (TownPanel* panel = TownPanel::Of(&gameObject())) panel->Close();
}
