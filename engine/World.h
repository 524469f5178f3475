#pragma once
// Owner of every object and the runner of one frame:
// Start/Update, routines, systems (tweens, animators), LateUpdate, deferred destroys,
// pending scene load. Rendering and input are the application's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/RoutineScheduler.h"

namespace engine {

class Object;
class Component;

class World {
public:
    static World& Get();

    // One frame of game logic, in the fixed order.
    void Frame();
    void RunUpdate();
    void RunRoutines();
    void RunSystems();
    void RunLateUpdate();
    void EndFrame();

    // Systems run after routines each frame (tweens, animators); returns a handle.
    int AddSystem(std::function<void()> system);
    void RemoveSystem(int handle);
    // Hooks run at the end of every frame after destroys (settings flush, scene load).
    int AddEndOfFrameHook(std::function<void()> hook);

    // Destroys every object now, persistent ones too (shutdown and tests).
    void Clear();
    // Destroys every root not kept by DontDestroyOnLoad (a scene change).
    void DestroySceneObjects();
    void ApplicationPause(bool paused);

    const std::vector<Object*>& roots() const { return roots_; }
    // Live objects of that name or tag (any state, no order); Object's finders filter them.
    const std::vector<Object*>& Named(const std::string& name) const;
    const std::vector<Object*>& Tagged(const std::string& tag) const;
    std::size_t objectCount() const { return objects_.size(); }
    RoutineScheduler& routines() { return routines_; }

    // While a scope is open, Awake/OnEnable wait until it closes, then run over the
    // built trees parent first, children in order (used by scene and template builders).
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

private:
    friend class Object;
    friend class Component;
    friend class Transform;
    World() = default;

    Object* CreateObject(const std::string& name, Object* parent);
    Object* FindById(std::uint64_t id) const;
    void Reparent(Object& child, Object* newParent, int index);
    void RemoveFromParent(Object& child);
    void AttachComponent(Object& owner, Component* component);
    void MarkDestroy(Object& object);
    void MarkDestroy(Component& component);
    void DestroyLater(Object& object, float delaySeconds);
    void SetActive(Object& object, bool active);
    void SetComponentEnabled(Component& component, bool enabled);
    void Activate(Object& object);     // false → true in hierarchy, subtree
    void Deactivate(Object& object);   // true → false in hierarchy, subtree
    void AwakeAndEnable(Component& component);
    void DestroyNow(Object& object);
    void DestroyComponentNow(Component& component);
    void FlushBuild();
    void ReleaseSlot(Component& component);
    void Compact();
    void ProcessDestroys();

    std::unordered_map<std::uint64_t, std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    // Objects by name and by tag, so finding one costs the few of that name, not the tree.
    std::unordered_map<std::string, std::vector<Object*>> byName_, byTag_;
    void Index(std::unordered_map<std::string, std::vector<Object*>>& index, const std::string& key, Object& o,
               std::size_t Object::*slot);
    void Unindex(std::unordered_map<std::string, std::vector<Object*>>& index, const std::string& key, Object& o,
                 std::size_t Object::*slot);
    // Every object starts "Untagged": that tag is not indexed (the finders walk the tree for it).
    static constexpr const char* untagged = "Untagged";
    static bool Indexed(const std::string& tag);
    void Rename(Object& o, std::string name);
    void Retag(Object& o, std::string tag);
    std::vector<Component*> components_;  // creation order, null slots compacted at frame end
    std::size_t nullComponents_ = 0;
    std::vector<std::uint64_t> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct Delayed { std::uint64_t id; float remaining; };
    std::vector<Delayed> delayed_;
    std::vector<std::pair<int, std::function<void()>>> systems_;
    std::vector<std::pair<int, std::function<void()>>> endHooks_;
    int nextHandle_ = 1;
    std::uint64_t nextId_ = 1;
    int buildDepth_ = 0;
    std::vector<Object*> buildRoots_;
    RoutineScheduler routines_;
};

} // namespace engine
