// Every test runs in the program the game ships as: the SDL and headless backends linked.
#include <gtest/gtest.h>

#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlBackends.h"

namespace {

class LinkedProgram : public ::testing::Environment {
public:
    void SetUp() override
    {
        engine::RegisterSdlBackends();
        engine::RegisterHeadlessBackend();
    }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new LinkedProgram);

} // namespace
