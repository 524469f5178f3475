/*
 * Turns one raised event mask into two passes: the state registry resets its fields first, then
 * the matching hooks run in registration order, so a hook sees values that are already reset.
 */
#include "core/Lifecycle.h"

#include <utility>
#include <vector>

namespace {
struct Hook {
    std::string name;
    Lifecycle::Events events;
    std::function<void()> run;
};

std::vector<Hook>& Hooks()
{
    static std::vector<Hook> hooks;
    return hooks;
}
} // namespace

void Lifecycle::Raise(Events events)
{
    engine::StateRegistry::Raise(events);
    // A hook may register hooks: run over a copy.
    const std::vector<Hook> hooks = Hooks();
    for (const Hook& hook : hooks)
        if ((hook.events & events) != 0) hook.run();
}

void Lifecycle::OnRaise(const std::string& name, Events events, std::function<void()> hook)
{
    for (Hook& h : Hooks())
        if (h.name == name) {
            // A replaced hook keeps its place in the running order.
            h = {name, events, std::move(hook)};
            return;
        }
    Hooks().push_back({name, events, std::move(hook)});
}

void Lifecycle::ClearHooks() { Hooks().clear(); }
