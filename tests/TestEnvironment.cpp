// Every test runs in the program the game ships as: the SDL and headless backends linked,
// and the routes between the layers filled, whatever scenes a fixture builds itself.
#include <gtest/gtest.h>

#include "app/GameRegistry.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlBackends.h"

namespace {

class LinkedProgram : public ::testing::Environment {
public:
    void SetUp() override
    {
        engine::RegisterSdlBackends();
        engine::RegisterHeadlessBackend();
        GameRegistry::RegisterHooks();
    }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new LinkedProgram);

} // namespace
