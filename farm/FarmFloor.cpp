#include "farm/FarmFloor.h"

#include "farm/GuideFarmScript.h"

#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "farm/CameracontrollerScript.h"
#include "farm/FarmCenterScript.h"
#include "farm/FarmUpgradeImageScript.h"
#include "farm/PlantControlScript.h"

using engine::Object;
using engine::Vec2;

namespace {

// The farm is drawn larger than it shows; the panel's scale fits it to the screen.
constexpr float kPanelScale = 0.78f;

// Screen positions of the cells (the panel scales them): fields in the middle, pens on
// the right, ponds on the left.
Vec2 CellScreenPosition(int i)
{
    if (i < 12) return {-200.f + 160.f * static_cast<float>(i % 4), 100.f - 115.f * static_cast<float>(i / 4)};
    if (i < 18) {
        const int k = i - 12;
        return {430.f + 135.f * static_cast<float>(k % 2), 95.f - 120.f * static_cast<float>(k / 2)};
    }
    const int k = i - 18;
    return {-530.f + 150.f * static_cast<float>(k % 2), 110.f - 115.f * static_cast<float>(k / 2)};
}

// The cells follow the background, one template per area.
void BuildCells(Object& panel, PlantControlScript& plant)
{
    static const char* const kCellTemplates[3] = {"Farm/Cells/Field", "Farm/Cells/Pen", "Farm/Cells/Pond"};
    for (int i = 0; i < FarmCenterScript::CellCount; ++i) {
        Object* cell = engine::Templates::Instantiate(kCellTemplates[FarmCenterScript::AreaOfCell(i) - 1], &panel);
        if (!cell) continue;
        cell->SetName("cell" + std::to_string(i));
        cell->transform.SetSiblingIndex(1 + i);
        const Vec2 screen = CellScreenPosition(i);
        const Vec2 local = screen * (1 / kPanelScale);
        cell->transform.localPosition = {local.x, local.y, 0};
        // Cells lower on the screen draw in front of those above them.
        cell->GetComponent<engine::Image>()->depth = 100 + static_cast<int>(300 - screen.y);
        PlantControlScript* target = &plant;
        cell->GetComponent<engine::Button>()->AddOnClick([target, i] { target->Cell_Click(i); });
        plant.listObjects.push_back(cell);
    }
}

} // namespace

void BuildFarmFloor()
{
    if (!FarmCenterScript::Current() && engine::Templates::Has(FarmCenterScript::templatePath))
        engine::Templates::Instantiate(FarmCenterScript::templatePath);
    engine::Templates::Instantiate(GuideFarmScript::templatePath);
    Object* ui = engine::Templates::Instantiate("Farm/FarmFloor");
    engine::Transform* panel = ui ? ui->transform.Find("PanelPlant") : nullptr;
    if (!panel) return;
    auto* plant = panel->gameObject().GetComponent<PlantControlScript>();
    if (plant) BuildCells(panel->gameObject(), *plant);
    // The scenery sits on the background, behind the cells.
    if (Object* scenery = engine::Templates::Instantiate(FarmUpgradeImageScript::templatePath, &panel->gameObject()))
        scenery->transform.SetSiblingIndex(1);
    auto* camera = ui->AddComponent<CameracontrollerScript>();
    camera->panelPlant = panel;
    camera->plant = plant;
    // A plot asks for its area's framing. This floor fits whole between the HUD's rows at
    // (0, 0), frames included, so every area is framed there: a tap after looking around
    // glides the view back rather than pushing plots and frames under the HUD.
    if (plant)
        plant->cameraScript = [](Vec2, int steps) {
            if (CameracontrollerScript* c = CameracontrollerScript::Current()) c->Move({0, 0}, steps);
        };
}
