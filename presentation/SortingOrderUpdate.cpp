#include "presentation/SortingOrderUpdate.h"

#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

void SortingOrderUpdate::Start()
{
    cachedRenderer = GetComponent<engine::SpriteRenderer>();
    // Nothing to keep in order: the helper goes.
    if (!cachedRenderer) engine::Object::Destroy(this);
}

void SortingOrderUpdate::Update()
{
    if (cachedRenderer) cachedRenderer->sortingOrder = 0;
}
