/*
 * Switches the section's children only when its x position crosses visibleHalfWidth on either side
 * of 0.
 */
#include "meta/BackgroundMission.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/Transform.h"

void BackgroundMission::Update()
{
    isVisible = std::fabs(transform().position().x) < visibleHalfWidth;
    if (isVisible == objVisible) return;
    objVisible = isVisible;
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(isVisible);
}
