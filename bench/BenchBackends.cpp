// The benchmarks open the application themselves: give them the backends the game links.
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlBackends.h"

namespace {
[[maybe_unused]] const bool registered = [] {
    engine::RegisterSdlBackends();
    engine::RegisterHeadlessBackend();
    return true;
}();
} // namespace
