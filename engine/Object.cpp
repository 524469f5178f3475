#include "engine/Object.h"

#include <cmath>

#include "engine/World.h"

namespace engine {

Object::Object(std::uint64_t id, std::string name) : id_(id), name_(std::move(name)) {}
Object::~Object() = default;

Object* Object::Create(const std::string& name, Object* parent) { return World::Get().CreateObject(name, parent); }

namespace {
Object* FindInTree(Object& o, const std::string& name)
{
    if (!o.activeInHierarchy() || o.isDestroyed()) return nullptr;
    if (o.name() == name) return &o;
    for (Transform* t : o.transform.children())
        if (Object* hit = FindInTree(t->gameObject(), name)) return hit;
    return nullptr;
}

void CollectTag(Object& o, const std::string& tag, std::vector<Object*>& out, bool firstOnly)
{
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    if (o.tag() == tag) {
        out.push_back(&o);
        if (firstOnly) return;
    }
    for (Transform* t : o.transform.children()) {
        CollectTag(t->gameObject(), tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
} // namespace

Object* Object::Find(const std::string& nameOrPath)
{
    const auto& roots = World::Get().roots();
    const auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        const std::string first = nameOrPath.substr(0, slash);
        const std::string rest = nameOrPath.substr(slash + 1);
        for (Object* r : roots) {
            if (r->name() != first || !r->activeInHierarchy() || r->isDestroyed()) continue;
            Transform* t = r->transform.Find(rest);
            if (t && t->gameObject().activeInHierarchy() && !t->gameObject().isDestroyed()) return &t->gameObject();
        }
        return nullptr;
    }
    for (Object* r : roots)
        if (Object* hit = FindInTree(*r, nameOrPath)) return hit;
    return nullptr;
}

Object* Object::FindWithTag(const std::string& tag)
{
    std::vector<Object*> out;
    for (Object* r : World::Get().roots()) {
        CollectTag(*r, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<Object*> Object::FindObjectsWithTag(const std::string& tag)
{
    std::vector<Object*> out;
    for (Object* r : World::Get().roots()) CollectTag(*r, tag, out, false);
    return out;
}

Object* Object::FindById(std::uint64_t id) { return World::Get().FindById(id); }

void Object::Destroy(Object* object, float delaySeconds)
{
    if (!object) return;
    if (delaySeconds > 0)
        World::Get().DestroyLater(*object, delaySeconds);
    else
        World::Get().MarkDestroy(*object);
}

void Object::Destroy(Component* component)
{
    if (component) World::Get().MarkDestroy(*component);
}

void Object::DontDestroyOnLoad(Object* object)
{
    if (!object) return;
    // Only roots survive a scene change, as on the platform: move the object to the top.
    if (object->parent()) World::Get().Reparent(*object, nullptr, -1);
    object->persistent_ = true;
}

bool Object::isPersistent() const
{
    const Object* o = this;
    while (o->parent()) o = o->parent();
    return o->persistent_;
}

void Object::SetActive(bool active) { World::Get().SetActive(*this, active); }

Object* Object::parent() const { return transform.parent() ? &transform.parent()->gameObject() : nullptr; }

Object* Object::FindChild(const std::string& path) const
{
    Transform* t = transform.Find(path);
    return t ? &t->gameObject() : nullptr;
}

void Object::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    components_.push_back(std::move(component));
    World::Get().AttachComponent(*this, raw);
}

bool Object::IsGone(const Component* c) { return c->isDestroyed(); }

bool Object::SendMessage(const std::string& handler)
{
    bool any = false;
    for (std::size_t i = 0; i < components_.size(); i++)
        if (!components_[i]->isDestroyed() && components_[i]->CallHandler(handler)) any = true;
    return any;
}

} // namespace engine
