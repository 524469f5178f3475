/*
 * Finds objects by name or tag by walking the tree under each root, then collects them, destroys
 * them or triggers their animators. Each such search visits the whole world, so its cost grows
 * with the number of objects.
 */
#include "factory/FactoryFloorObjects.h"

#include <functional>

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "factory/ButtonViewController.h"

namespace {
// Handles the object before its children and does not test for activity, which is why inactive
// objects are found too.
void Walk(engine::Object& o, const std::function<void(engine::Object&)>& fn)
{
    fn(o);
    for (engine::Transform* child : o.transform.children()) Walk(child->gameObject(), fn);
}
} // namespace

std::vector<engine::Object*> FactoryFloorObjects::AllNamed(const std::string& name)
{
    std::vector<engine::Object*> out;
    for (engine::Object* root : engine::World::Get().roots())
        Walk(*root, [&](engine::Object& o) {
            if (o.name() == name && !o.isDestroyed()) out.push_back(&o);
        });
    return out;
}

int FactoryFloorObjects::DestroyNamed(const std::string& name)
{
    // The matches are gathered first, so nothing is destroyed while the tree is being walked.
    auto all = AllNamed(name);
    for (engine::Object* o : all) engine::Object::Destroy(o);
    return static_cast<int>(all.size());
}

int FactoryFloorObjects::DestroyTagged(const std::string& tag)
{
    int n = 0;
    for (engine::Object* root : engine::World::Get().roots())
        Walk(*root, [&](engine::Object& o) {
            if (o.tag() == tag && !o.isDestroyed()) {
                engine::Object::Destroy(&o);
                n++;
            }
        });
    return n;
}

void FactoryFloorObjects::DestroyChild(engine::Object* parent, const std::string& name)
{
    if (!parent) return;
    // Compares direct children only; a match deeper down stays.
    for (engine::Transform* child : parent->transform.children())
        if (child->gameObject().name() == name) engine::Object::Destroy(&child->gameObject());
}

void FactoryFloorObjects::CollapseOpenPopups()
{
    // The button list is reached through its shared animator pointer, the queue panels by name,
    // since several may exist.
    if (ButtonViewController::animator) ButtonViewController::animator->SetTrigger("Collape");
    for (engine::Object* queue : AllNamed("ProductQueue"))
        if (auto* a = queue->GetComponent<engine::Animator>()) a->SetTrigger("Collape");
}

bool FactoryFloorObjects::InFactory() { return engine::SceneManager::ActiveSceneName() == "Factory"; }
