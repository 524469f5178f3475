/*
 * Tags its own object before searching, so the search can find it, then keeps the first match and
 * destroys the others.
 */
#include "presentation/AudioMenuScript.h"

#include "engine/Object.h"

void AudioMenuScript::Awake()
{
    gameObject().SetTag(tag);
    std::vector<engine::Object*> copies = engine::Object::FindObjectsWithTag(tag);
    for (std::size_t i = 1; i < copies.size(); ++i) engine::Object::Destroy(copies[i]);
    if (!gameObject().isDestroyed()) engine::Object::DontDestroyOnLoad(&gameObject());
}
