/*
 * Owns the objects and takes their components through creation, activation, frames and
 * destruction. Frame runs Start and Update, then routines, systems and LateUpdate, and destroys at
 * its end what was marked. A build scope holds back Awake and OnEnable until a whole tree stands.
 * Destruction has two steps: marking hides an object from FindById at once, and ProcessDestroys
 * later runs its hooks and frees it. Hooks may create, move or mark things, so much of the code
 * walks indices, copies or ids, and sets a flag before calling the hook it stands for.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace engine {

World& World::Get()
{
    static World world;
    return world;
}

void World::Frame()
{
    RunUpdate();
    RunRoutines();
    RunSystems();
    RunLateUpdate();
    EndFrame();
}

namespace {
bool Runnable(const Component* c)
{
    return c && !c->isDestroyed() && c->enabled() && c->gameObject().activeInHierarchy() &&
           !c->gameObject().isDestroyed();
}
} // namespace

void World::RunUpdate()
{
    // Components added from here on belong to the next frame.
    const std::size_t count = components_.size();
    // Two passes, so that the Starts of this frame run before the first Update.
    for (std::size_t i = 0; i < count; i++) {
        Component* c = components_[i];
        if (!Runnable(c) || c->started_ || !c->awoken_) continue;
        c->started_ = true;
        c->Start();
    }
    for (std::size_t i = 0; i < count; i++) {
        Component* c = components_[i];
        if (Runnable(c) && c->started_) c->Update();
    }
}

void World::RunRoutines() { routines_.Tick(); }

void World::RunSystems()
{
    const std::size_t count = systems_.size();
    // A system added now waits for the next frame; the second bound covers a list that got
    // shorter.
    for (std::size_t i = 0; i < count && i < systems_.size(); i++) {
        auto fn = systems_[i].second;  // a system may remove itself
        if (fn) fn();
    }
}

void World::RunLateUpdate()
{
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; i++) {
        Component* c = components_[i];
        if (Runnable(c) && c->started_) c->LateUpdate();
    }
}

void World::EndFrame()
{
    if (!delayed_.empty()) {
        for (auto& d : delayed_) {
            d.remaining -= Time::deltaTime();
            if (d.remaining <= 0)
                if (Object* o = FindById(d.id)) MarkDestroy(*o);
        }
        std::erase_if(delayed_, [](const Delayed& d) { return d.remaining <= 0; });
    }
    // The hooks below run with the marked objects already gone; the second call takes what the
    // hooks marked.
    ProcessDestroys();
    for (std::size_t i = 0; i < endHooks_.size(); i++) {
        auto fn = endHooks_[i].second;
        if (fn) fn();
    }
    ProcessDestroys();
    // Compacting costs a full pass, so it waits until over a quarter of the slots are empty: 65 of
    // 200 compacts, 65 of 300 does not. The frame's loops over components_ are done by now, so
    // slots may move.
    if (nullComponents_ > 64 && nullComponents_ * 4 > components_.size()) Compact();
}

int World::AddSystem(std::function<void()> system)
{
    systems_.emplace_back(nextHandle_, std::move(system));
    return nextHandle_++;
}

// One counter numbers systems and end hooks alike, so a handle matches in at most one of the
// lists.
void World::RemoveSystem(int handle)
{
    std::erase_if(systems_, [handle](auto& s) { return s.first == handle; });
    std::erase_if(endHooks_, [handle](auto& s) { return s.first == handle; });
}

int World::AddEndOfFrameHook(std::function<void()> hook)
{
    endHooks_.emplace_back(nextHandle_, std::move(hook));
    return nextHandle_++;
}

// ---- objects ----

Object* World::CreateObject(const std::string& name, Object* parent)
{
    const std::uint64_t id = nextId_++;
    std::unique_ptr<Object> owned(new Object(id, name));
    Object* obj = owned.get();
    objects_.emplace(id, std::move(owned));
    Index(byName_, obj->name_, *obj, &Object::nameSlot_);
    if (Indexed(obj->tag_)) Index(byTag_, obj->tag_, *obj, &Object::tagSlot_);
    if (parent) {
        obj->transform.parent_ = &parent->transform;
        parent->transform.children_.push_back(&obj->transform);
        obj->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(obj);
    }
    if (buildDepth_ > 0) {
        // A child of an object in the build is not listed, since FlushBuild walks down to it from
        // the top.
        obj->inBuild_ = true;
        if (!parent || !parent->inBuild_) buildRoots_.push_back(obj);
    }
    return obj;
}

bool World::Indexed(const std::string& tag) { return tag != untagged; }

void World::Index(std::unordered_map<std::string, std::vector<Object*>>& index, const std::string& key, Object& o,
                  std::size_t Object::*slot)
{
    std::vector<Object*>& list = index[key];
    o.*slot = list.size();
    list.push_back(&o);
}

// Uses the place stored by Index, so no search is needed. Removing A from A, B, C gives C, B, with
// C's slot set to 0; the order of a list therefore says nothing about age.
void World::Unindex(std::unordered_map<std::string, std::vector<Object*>>& index, const std::string& key, Object& o,
                    std::size_t Object::*slot)
{
    auto it = index.find(key);
    if (it == index.end()) return;
    std::vector<Object*>& list = it->second;
    const std::size_t at = o.*slot;
    if (at >= list.size() || list[at] != &o) return;
    // The last one takes the leaving one's place.
    list[at] = list.back();
    list[at]->*slot = at;
    list.pop_back();
    if (list.empty()) index.erase(it);
}

void World::Rename(Object& o, std::string name)
{
    Unindex(byName_, o.name_, o, &Object::nameSlot_);
    o.name_ = std::move(name);
    Index(byName_, o.name_, o, &Object::nameSlot_);
}

void World::Retag(Object& o, std::string tag)
{
    if (Indexed(o.tag_)) Unindex(byTag_, o.tag_, o, &Object::tagSlot_);
    o.tag_ = std::move(tag);
    if (Indexed(o.tag_)) Index(byTag_, o.tag_, o, &Object::tagSlot_);
}

// The list is live: creating, renaming or destroying an object of this name changes it, and it is
// freed when its last object leaves. Marked objects stay in it until they are destroyed.
const std::vector<Object*>& World::Named(const std::string& name) const
{
    static const std::vector<Object*> none;
    auto it = byName_.find(name);
    return it == byName_.end() ? none : it->second;
}

const std::vector<Object*>& World::Tagged(const std::string& tag) const
{
    static const std::vector<Object*> none;
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? none : it->second;
}

// A marked object counts as gone here, although its hooks have yet to run.
Object* World::FindById(std::uint64_t id) const
{
    auto it = objects_.find(id);
    if (it == objects_.end() || it->second->destroyPending_) return nullptr;
    return it->second.get();
}

void World::RemoveFromParent(Object& child)
{
    if (Transform* p = child.transform.parent_) {
        std::erase(p->children_, &child.transform);
        child.transform.parent_ = nullptr;
    } else {
        std::erase(roots_, &child);
    }
}

// Refuses a new parent that is the child itself or lies below it, which would close a loop; the
// tree then stays as it was. Hooks run when the active state changes, so a move between two active
// parents is silent.
void World::Reparent(Object& child, Object* newParent, int index)
{
    for (Transform* t = newParent ? &newParent->transform : nullptr; t; t = t->parent_)
        if (t == &child.transform) {
            Log::Warning("an object cannot become its own descendant: " + child.name());
            return;
        }
    const bool wasActive = child.activeInHierarchy_;
    RemoveFromParent(child);
    std::vector<Transform*>* list = nullptr;
    if (newParent) {
        child.transform.parent_ = &newParent->transform;
        list = &newParent->transform.children_;
        const int at = index < 0 || index > static_cast<int>(list->size()) ? static_cast<int>(list->size()) : index;
        list->insert(list->begin() + at, &child.transform);
    } else {
        const int at = index < 0 || index > static_cast<int>(roots_.size()) ? static_cast<int>(roots_.size()) : index;
        roots_.insert(roots_.begin() + at, &child);
    }
    const bool nowActive = child.activeSelf_ && (!newParent || newParent->activeInHierarchy_);
    if (wasActive && !nowActive) Deactivate(child);
    if (!wasActive && nowActive) Activate(child);
}

void World::AttachComponent(Object& owner, Component* component)
{
    static std::uint64_t nextComponentId = 1;
    component->owner_ = &owner;
    component->id_ = nextComponentId++;
    component->slot_ = components_.size();
    components_.push_back(component);
    if (buildDepth_ > 0) {
        // An existing object that gains a component in a build scope joins the build, so the
        // component wakes in FlushBuild.
        if (!owner.inBuild_) {
            owner.inBuild_ = true;
            buildRoots_.push_back(&owner);
        }
        return;
    }
    if (owner.activeInHierarchy_) AwakeAndEnable(*component);
}

// Awake runs once, even for a disabled component; OnEnable waits until the component is enabled
// and its object active. These conditions are tested after Awake because it may have changed them.
void World::AwakeAndEnable(Component& c)
{
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && c.owner_->activeInHierarchy_ && !c.destroyed_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

void World::SetActive(Object& object, bool active)
{
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    Object* parent = object.parent();
    const bool parentActive = !parent || parent->activeInHierarchy_;
    if (active && parentActive && !object.activeInHierarchy_) Activate(object);
    if (!active && object.activeInHierarchy_) Deactivate(object);
}

void World::Activate(Object& object)
{
    object.activeInHierarchy_ = true;
    // Objects still in a build are just marked active here and get their hooks in FlushBuild.
    if (buildDepth_ == 0 || !object.inBuild_) {
        // Index loop: a hook may add components to this very object.
        for (std::size_t i = 0; i < object.components_.size(); i++) AwakeAndEnable(*object.components_[i]);
    }
    // A copy, since hooks may re-parent children. A child switched off by its own flag stays off,
    // with its subtree.
    const auto children = object.transform.children_;
    for (Transform* child : children)
        if (child->gameObject().activeSelf_ && !child->gameObject().activeInHierarchy_) Activate(child->gameObject());
}

// Stops the routines of each component, even a disabled one; Activate does not start them again.
void World::Deactivate(Object& object)
{
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); i++) {
        Component& c = *object.components_[i];
        routines_.StopOwner(c.id_);
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
    }
    const auto children = object.transform.children_;
    for (Transform* child : children)
        if (child->gameObject().activeInHierarchy_) Deactivate(child->gameObject());
}

// Unlike Deactivate, this does not stop the component's routines. On an inactive object, or one
// still in a build, the flag is just stored for AwakeAndEnable to read later.
void World::SetComponentEnabled(Component& c, bool enabled)
{
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (!c.owner_ || !c.owner_->activeInHierarchy_ || (buildDepth_ > 0 && c.owner_->inBuild_)) return;
    if (enabled) {
        AwakeAndEnable(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

World::BuildScope::BuildScope() { World::Get().buildDepth_++; }

World::BuildScope::~BuildScope()
{
    World& w = World::Get();
    if (--w.buildDepth_ == 0) w.FlushBuild();
}

// Collects the listed trees, parents first, then wakes them. inBuild_ is cleared throughout before
// the first hook runs, so a hook that calls SetActive on one of these objects takes the normal
// path. Ids carry over to the last loop because a hook may mark an object that has yet to wake.
void World::FlushBuild()
{
    // Hooks may create objects (outside any scope now), so take the list first.
    std::vector<std::uint64_t> ids;
    for (Object* o : buildRoots_) ids.push_back(o->id_);
    buildRoots_.clear();
    std::vector<Object*> order;
    for (std::uint64_t id : ids) {
        Object* root = FindById(id);
        if (!root) continue;
        std::vector<Object*> stack{root};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if (!o->inBuild_) continue;
            o->inBuild_ = false;
            order.push_back(o);
            const auto& ch = o->transform.children_;
            // Pushed in reverse so that siblings pop in order: A with children B and C, and D
            // under B, wakes as A, B, D, C.
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
        }
    }
    std::vector<std::uint64_t> orderIds;
    for (Object* o : order) orderIds.push_back(o->id_);
    for (std::uint64_t id : orderIds) {
        Object* o = FindById(id);
        if (!o || !o->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < o->components_.size(); i++) AwakeAndEnable(*o->components_[i]);
    }
}

// Flags the whole subtree but queues its top alone, as DestroyNow takes the children along.
void World::MarkDestroy(Object& object)
{
    if (object.destroyPending_) return;
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (Transform* t : o->transform.children_) stack.push_back(&t->gameObject());
    }
    destroyQueue_.push_back(object.id_);
}

void World::MarkDestroy(Component& component)
{
    if (component.destroyed_) return;
    component.destroyed_ = true;
    componentDestroyQueue_.push_back(&component);
}

void World::DestroyLater(Object& object, float delaySeconds) { delayed_.push_back({object.id_, delaySeconds}); }

void World::ProcessDestroys()
{
    // Repeats until both queues stay empty, because destroy hooks may mark more.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (std::uint64_t id : queue) {
            auto it = objects_.find(id);
            if (it != objects_.end()) DestroyNow(*it->second);
        }
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) DestroyComponentNow(*c);
    }
}

// A component that never woke gets no OnDestroy. The slot is released before the erase, which
// frees c.
void World::DestroyComponentNow(Component& c)
{
    Object& owner = *c.owner_;
    routines_.StopOwner(c.id_);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    ReleaseSlot(c);
    std::erase_if(owner.components_, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::DestroyNow(Object& object)
{
    // Children go first, last child first; the object's own hooks run last.
    std::vector<Object*> post;
    // The flag says that the children were already pushed: P with children A and B yields B, A, P.
    std::vector<std::pair<Object*, bool>> stack{{&object, false}};
    while (!stack.empty()) {
        auto [o, expanded] = stack.back();
        stack.pop_back();
        if (expanded) {
            post.push_back(o);
            continue;
        }
        stack.push_back({o, true});
        for (Transform* t : o->transform.children_) stack.push_back({&t->gameObject(), false});
    }
    // Hooks of the whole tree run before any of its objects is freed, so they can still reach
    // parents and siblings. Within an object, OnDisable calls come before the first OnDestroy.
    for (Object* o : post) {
        for (auto& up : o->components_) {
            Component& c = *up;
            routines_.StopOwner(c.id_);
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.OnDisable();
            }
        }
        for (auto& up : o->components_) {
            Component& c = *up;
            if (c.awoken_) c.OnDestroy();
            c.destroyed_ = true;
        }
    }
    RemoveFromParent(object);
    for (Object* o : post) {
        for (auto& up : o->components_) ReleaseSlot(*up);
        o->transform.children_.clear();
        Unindex(byName_, o->name_, *o, &Object::nameSlot_);
        if (Indexed(o->tag_)) Unindex(byTag_, o->tag_, *o, &Object::tagSlot_);
        objects_.erase(o->id_);
    }
}

// Leaves a null instead of closing the gap, so a running index loop and the slots of other
// components stay valid.
void World::ReleaseSlot(Component& c)
{
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
        components_[c.slot_] = nullptr;
        nullComponents_++;
    }
}

void World::Compact()
{
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); i++) components_[i]->slot_ = i;
    nullComponents_ = 0;
}

// Destroys at once rather than at the end of the frame. The persistent flag is read on roots
// alone, so a child stays or goes with its root.
void World::DestroySceneObjects()
{
    for (Object* root : roots_)
        if (!root->persistent_) MarkDestroy(*root);
    ProcessDestroys();
}

// Persistent objects go too. Systems and end hooks stay, which TweenSystem relies on because it
// registers itself just once.
void World::Clear()
{
    for (Object* root : roots_) MarkDestroy(*root);
    ProcessDestroys();
    routines_.Clear();
    delayed_.clear();
    Compact();
}

// Also reaches components whose Start has not run yet.
void World::ApplicationPause(bool paused)
{
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; i++)
        if (Component* c = components_[i]; Runnable(c)) c->OnApplicationPause(paused);
}

} // namespace engine
