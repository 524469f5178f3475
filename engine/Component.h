#pragma once
// Behaviour attached to an object. The engine calls the hooks in a fixed order:
// Awake and OnEnable when the object first becomes active (parent first, children in
// order), Start before the component's first Update (a component added during a frame
// starts next frame), Update and LateUpdate every frame while active and enabled,
// OnDisable when it stops being active, OnDestroy at the end of the frame it is destroyed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;
class Transform;
class Routine;
struct HttpResponse;
struct PointerEvent;

using RoutineId = std::uint64_t;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& gameObject() const { return *owner_; }
    Transform& transform() const;
    std::uint64_t id() const { return id_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    // Step-wise routines; they die with the component and stop when its object is deactivated.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // A GET on the shared client whose callback runs only while this component lives:
    // destroying it cancels what is still in flight. Returns the request id.
    int HttpGet(const std::string& url, double timeoutSeconds, std::function<void(const HttpResponse&)> callback);
    // With extra request headers ("Name: value").
    int HttpGet(const std::string& url, double timeoutSeconds, const std::vector<std::string>& headers,
                std::function<void(const HttpResponse&)> callback);
    // Drops one of this component's requests without calling it back.
    void CancelHttpGet(int requestId);

    // Named handlers called by animation events and Object::SendMessage.
    void AddHandler(const std::string& name, std::function<void()> handler);
    bool CallHandler(const std::string& name);

    template <class T> T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}

    // Pointer hooks, called on the components of the front-most hit object.
    virtual void OnPointerDown(const PointerEvent& e) {}
    virtual void OnPointerUp(const PointerEvent& e) {}
    virtual void OnPointerClick(const PointerEvent& e) {}
    virtual void OnBeginDrag(const PointerEvent& e) {}
    virtual void OnDrag(const PointerEvent& e) {}
    virtual void OnEndDrag(const PointerEvent& e) {}

private:
    friend class World;
    friend class Object;
    Object* owner_ = nullptr;
    std::uint64_t id_ = 0;
    std::size_t slot_ = 0;  // index in the world's update list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    std::vector<std::pair<std::string, std::function<void()>>> handlers_;
    std::vector<int> httpRequests_;  // in flight, cancelled by the destructor
};

} // namespace engine

// Components always need the object they live on.
#include "engine/Object.h"
