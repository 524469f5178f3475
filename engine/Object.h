#pragma once
// A node of the scene tree: name, tag, layer, active flag, transform and components.
// Objects are owned by the World; destruction is deferred to the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Object {
public:
    // Creates an active object (a root when parent is null) in the current scene.
    static Object* Create(const std::string& name, Object* parent = nullptr);
    // Active object by name, or by a path from a root ("UI Root/PanelPlant/cell0").
    static Object* Find(const std::string& nameOrPath);
    static Object* FindWithTag(const std::string& tag);
    static std::vector<Object*> FindObjectsWithTag(const std::string& tag);
    // Any live object (active or not) by id; null once destroyed.
    static Object* FindById(std::uint64_t id);
    // Deferred to the end of the frame (or after delaySeconds of scaled time).
    static void Destroy(Object* object, float delaySeconds = 0);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(Object* object);
    // Tags self; when a live object already carries the tag, self goes instead and false
    // comes back: one object of its kind, the first one made.
    static bool KeepOnlyOneTagged(Object& self, const std::string& tag);

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    const std::string& layer() const { return layer_; }
    void SetLayer(std::string layer) { layer_ = std::move(layer); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroyed() const { return destroyPending_; }
    bool isPersistent() const;

    Transform transform{*this};
    Object* parent() const;
    Object* FindChild(const std::string& path) const;  // via transform.Find

    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T> T* GetComponent() const
    {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform.children()) {
            Object& o = child->gameObject();
            if (!includeInactive && !o.activeSelf()) continue;
            if (auto* t = o.GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named handler on every component of this object; true if any had it.
    bool SendMessage(const std::string& handler);

private:
    friend class World;
    Object(std::uint64_t id, std::string name);
    void Attach(std::unique_ptr<Component> component);
    static bool IsGone(const Component* c);

    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    // Places in the world's name and tag indices, so leaving them is constant time.
    std::size_t nameSlot_ = 0, tagSlot_ = 0;
    std::string layer_ = "Default";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;
    bool inBuild_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }

} // namespace engine
