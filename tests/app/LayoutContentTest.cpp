// Every shipped layout file builds with the game's components registered.
#include <gtest/gtest.h>

#include <string>

#include "app/GameRegistry.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

TEST(LayoutContent, EveryTemplateAndSceneFileBuilds)
{
    engine::Log::SetQuiet(true);
    engine::World::Get().Clear();
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    // Registration comes before any check because the layouts are built from the game's own
    // components.
    GameRegistry::RegisterGame();
    for (const std::string& file : engine::Layout::Files()) {
        // A fresh string for each file keeps one file's error out of another's message, and
        // expecting lets the loop reach every file.
        std::string error;
        EXPECT_TRUE(engine::Layout::Check(file, &error)) << error;
    }
    engine::World::Get().Clear();
    engine::Log::SetQuiet(false);
}
