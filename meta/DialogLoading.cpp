#include "meta/DialogLoading.h"

#include "engine/Object.h"
#include "engine/World.h"

void DialogLoading::ShowLoading(bool showLoad)
{
    isShow = true;
    if (engine::Transform* spinner = transform().Find("Loading")) spinner->gameObject().SetActive(showLoad);
    gameObject().SetActive(true);
}

void DialogLoading::HideLoading()
{
    isShow = false;
    gameObject().SetActive(false);
}

DialogLoading* DialogLoading::Current()
{
    // The veil is an inactive scene root until shown, which a find by name would miss.
    for (engine::Object* root : engine::World::Get().roots())
        if (root->name() == "DialogLoading" && !root->isDestroyed())
            if (auto* veil = root->GetComponent<DialogLoading>()) return veil;
    return nullptr;
}

void DialogLoading::HideMapLoading()
{
    if (DialogLoading* veil = Current()) veil->HideLoading();
}
