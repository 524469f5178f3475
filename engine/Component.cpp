/*
 * Connects a component to the services it uses: the world for enabling and routines, the shared
 * HTTP client for requests, and its own list of named handlers. httpRequests_ ties requests to the
 * component's lifetime: a GET adds its id, delivery or CancelHttpGet removes it, and the
 * destructor cancels what is left.
 */
#include "engine/Component.h"

#include <memory>

#include "engine/HttpClient.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace engine {

Component::~Component()
{
    if (httpRequests_.empty()) return;
    HttpClient& client = HttpClient::Shared();
    for (int id : httpRequests_) client.Cancel(id);
}

Transform& Component::transform() const { return owner_->transform; }

void Component::SetEnabled(bool value) { World::Get().SetComponentEnabled(*this, value); }

bool Component::isActiveAndEnabled() const
{
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy() && !owner_->isDestroyed();
}

RoutineId Component::StartCoroutine(Routine routine)
{
    // Like the platform, a routine cannot start on an inactive object.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return 0;
    // Routines are filed under the component's id, by which StopAllCoroutines finds them; the 0
    // above means nothing was started.
    return World::Get().routines().Start(id_, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { World::Get().routines().Stop(id); }

void Component::StopAllCoroutines() { World::Get().routines().StopOwner(id_); }

int Component::HttpGet(const std::string& url, double timeoutSeconds, std::function<void(const HttpResponse&)> callback)
{
    return HttpGet(url, timeoutSeconds, {}, std::move(callback));
}

int Component::HttpGet(const std::string& url, double timeoutSeconds, const std::vector<std::string>& headers,
                       std::function<void(const HttpResponse&)> callback)
{
    // The id is known only once Get returns; the callback never runs before that.
    auto slot = std::make_shared<int>(0);
    // Capturing a bare this relies on the destructor cancelling the ids still listed.
    auto deliver = [this, slot, callback = std::move(callback)](const HttpResponse& response) {
        // Removed before the callback runs, so if the callback destroys this component, the
        // destructor does not cancel a finished request.
        std::erase(httpRequests_, *slot);
        if (callback) callback(response);
    };
    const int id = HttpClient::Shared().Get(url, timeoutSeconds, headers, std::move(deliver));
    *slot = id;
    httpRequests_.push_back(id);
    return id;
}

void Component::CancelHttpGet(int requestId)
{
    // Ids that are not in this component's list, such as finished ones, are ignored.
    if (std::erase(httpRequests_, requestId) > 0) HttpClient::Shared().Cancel(requestId);
}

void Component::AddHandler(const std::string& name, std::function<void()> handler)
{
    handlers_.emplace_back(name, std::move(handler));
}

bool Component::CallHandler(const std::string& name)
{
    // The first handler added under a name wins; a match with an empty function still returns
    // true.
    for (std::size_t i = 0; i < handlers_.size(); i++)
        if (handlers_[i].first == name) {
            auto fn = handlers_[i].second;  // the handler may add handlers
            if (fn) fn();
            return true;
        }
    return false;
}

} // namespace engine
