/*
 * Implements lookups in the scene tree and passes changes of name, tag, activity, parent and
 * lifetime on to the World. Searches by plain name or by tag take candidates from the World, drop
 * those that are inactive or being destroyed, and put the rest in tree order, so the order in
 * which the World lists them does not matter. Destroying only marks or schedules an object, which
 * is why the lookups keep testing isDestroyed.
 */
#include "engine/Object.h"

#include <algorithm>

#include <cmath>

#include "engine/World.h"

namespace engine {

Object::Object(std::uint64_t id, std::string name) : id_(id), name_(std::move(name)) {}
Object::~Object() = default;

Object* Object::Create(const std::string& name, Object* parent) { return World::Get().CreateObject(name, parent); }

namespace {
// Whether o is found by the finders: active, and neither it nor a parent destroyed.
bool Findable(const Object& o)
{
    if (!o.activeInHierarchy()) return false;
    for (const Object* p = &o; p; p = p->transform.parent() ? &p->transform.parent()->gameObject() : nullptr)
        if (p->isDestroyed()) return false;
    return true;
}

// Sibling indices from the root down: comparing two keys gives the tree order.
std::vector<std::size_t> TreeKey(const Object& o)
{
    // Filled from the object up to its root, then reversed so that comparison starts at the root.
    // The second child of the first root gets {0, 1} and that child's first child {0, 1, 0}; a
    // shorter prefix compares as smaller, so a parent comes before its descendants.
    std::vector<std::size_t> key;
    const Object* at = &o;
    while (Transform* parent = at->transform.parent()) {
        const auto& siblings = parent->children();
        key.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), &at->transform) - siblings.begin()));
        at = &parent->gameObject();
    }
    const auto& roots = World::Get().roots();
    key.push_back(static_cast<std::size_t>(std::find(roots.begin(), roots.end(), at) - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// The findable candidates in tree order, as a walk of the whole tree would meet them.
std::vector<Object*> InTreeOrder(const std::vector<Object*>& candidates, bool firstOnly)
{
    std::vector<Object*> found;
    for (Object* o : candidates)
        if (Findable(*o)) found.push_back(o);
    // Building a key costs a climb and a sibling search per level, so a lone match skips it.
    if (found.size() > 1) {
        std::vector<std::pair<std::vector<std::size_t>, Object*>> keyed;
        for (Object* o : found) keyed.emplace_back(TreeKey(*o), o);
        if (firstOnly) {
            // One pass for the smallest key is enough here; a full sort would order matches nobody
            // reads.
            auto first = std::min_element(keyed.begin(), keyed.end(),
                                           [](const auto& a, const auto& b) { return a.first < b.first; });
            return {first->second};
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        found.clear();
        for (auto& [key, o] : keyed) found.push_back(o);
    }
    return found;
}
} // namespace

void Object::SetTag(std::string tag) { World::Get().Retag(*this, std::move(tag)); }

void Object::SetName(std::string name) { World::Get().Rename(*this, std::move(name)); }

Object* Object::Find(const std::string& nameOrPath)
{
    const auto& roots = World::Get().roots();
    const auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        const std::string first = nameOrPath.substr(0, slash);
        const std::string rest = nameOrPath.substr(slash + 1);
        // Several roots may share a name, so one that lacks the rest of the path does not end the
        // search. For "A/B/C", each root named A is asked for "B/C".
        for (Object* r : roots) {
            if (r->name() != first || !r->activeInHierarchy() || r->isDestroyed()) continue;
            Transform* t = r->transform.Find(rest);
            if (t && t->gameObject().activeInHierarchy() && !t->gameObject().isDestroyed()) return &t->gameObject();
        }
        return nullptr;
    }
    std::vector<Object*> found = InTreeOrder(World::Get().Named(nameOrPath), true);
    return found.empty() ? nullptr : found.front();
}

namespace {
void CollectTag(Object& o, const std::string& tag, std::vector<Object*>& out)
{
    // Returning here cuts off the whole subtree, which agrees with Findable. Adding an object
    // before its children leaves out in tree order without any keys.
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    if (o.tag() == tag) out.push_back(&o);
    for (Transform* t : o.transform.children()) CollectTag(t->gameObject(), tag, out);
}
} // namespace

bool Object::KeepOnlyOneTagged(Object& self, const std::string& tag)
{
    // The tag is set before the search, so self can be among the matches and has to be skipped
    // below. Inactive holders are not found, so they do not make self give way.
    self.SetTag(tag);
    for (Object* o : FindObjectsWithTag(tag))
        if (o != &self && !o->isDestroyed()) {
            Destroy(&self);
            return false;
        }
    return true;
}

Object* Object::FindWithTag(const std::string& tag)
{
    // This tag is collected by walking the tree instead of asking Tagged, and the same split
    // stands in FindObjectsWithTag; keep the two in step.
    if (tag == World::untagged) {
        std::vector<Object*> all = FindObjectsWithTag(tag);
        return all.empty() ? nullptr : all.front();
    }
    std::vector<Object*> found = InTreeOrder(World::Get().Tagged(tag), true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Object*> Object::FindObjectsWithTag(const std::string& tag)
{
    if (tag == World::untagged) {
        std::vector<Object*> out;
        for (Object* r : World::Get().roots()) CollectTag(*r, tag, out);
        return out;
    }
    return InTreeOrder(World::Get().Tagged(tag), false);
}

Object* Object::FindById(std::uint64_t id) { return World::Get().FindById(id); }

void Object::Destroy(Object* object, float delaySeconds)
{
    if (!object) return;
    // A zero or negative delay marks the object at once.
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
    // isPersistent reads the flag of the topmost object only, so it has to be set on a root to
    // count.
    object->persistent_ = true;
}

bool Object::isPersistent() const
{
    // Descendants take the answer from their root, so moving an object under another root can
    // change it.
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
    // Taken before the move leaves component empty. The object already owns the component when the
    // World is told of it.
    Component* raw = component.get();
    components_.push_back(std::move(component));
    World::Get().AttachComponent(*this, raw);
}

bool Object::IsGone(const Component* c) { return c->isDestroyed(); }

bool Object::SendMessage(const std::string& handler)
{
    bool any = false;
    // The index and the size read on each turn keep the loop valid if a handler adds components
    // and the vector reallocates; those added are called too. A handled call does not stop the
    // loop.
    for (std::size_t i = 0; i < components_.size(); i++)
        if (!components_[i]->isDestroyed() && components_[i]->CallHandler(handler)) any = true;
    return any;
}

} // namespace engine
