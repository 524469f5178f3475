/*
 * Requests the hint text, then moves the sprites of the whole object tree to the same sorting
 * layer, "12", that the text asks for.
 */
#include "presentation/HandTapHelpController.h"

#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "presentation/FactoryTexts.h"
#include "presentation/New1FontRead.h"

namespace {
// Recurses through the children, so sprites added later keep their own layer until this runs
// again.
void SetLayer(engine::Transform& t, const std::string& layer)
{
    for (auto* r : t.gameObject().GetComponents<engine::SpriteRenderer>()) r->sortingLayerName = layer;
    for (engine::Transform* child : t.children()) SetLayer(*child, layer);
}
} // namespace

void HandTapHelpController::Start()
{
    if (tapAndHoldLabel)
        tapAndHoldLabel->New1Read("12", 1, BitmapFont::Alignment::Center, FactoryTexts::Text("TAPANDHOLD"), 0, 10);
    SetIDLayer(12);
}

void HandTapHelpController::SetIDLayer(int sortingLayerID)
{
    SetLayer(transform(), std::to_string(sortingLayerID));
}
