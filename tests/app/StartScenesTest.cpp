// The shell's own start screens, on their own: the first scene hands over to the loading
// bar, which fills and opens the menu with its Play button.
#include <gtest/gtest.h>

#include "app/StartScenes.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

// Plays one step of 1/60 second with no input: the input frame is opened and committed empty
// before time and the world move.
void Frame()
{
    engine::Input::BeginFrame();
    engine::Input::CommitFrame();
    engine::Time::Advance(1.f / 60);
    engine::World::Get().Frame();
}

// Costs no frame when the scene is already active. The name is compared again after the loop
// because the last allowed frame may be the one that switches.
bool RunUntilScene(const std::string& name, int limit)
{
    for (int i = 0; i < limit && engine::SceneManager::ActiveSceneName() != name; i++) Frame();
    return engine::SceneManager::ActiveSceneName() == name;
}

TEST(StartScenes, TheFirstSceneLoadsTheBarWhichFillsAndOpensTheMenu)
{
    engine::Log::SetQuiet(true);
    engine::World::Get().Clear();
    engine::Time::Reset();
    engine::SceneManager::Reset();
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    StartScenes::Register();

    engine::SceneManager::LoadSceneNow(StartScenes::kFirstScene);
    ASSERT_TRUE(RunUntilScene("LoadingScene", 10));
    // 30 frames are half a second, the middle of the bar's one-second fill, so the label has left
    // 0%.
    for (int i = 0; i < 30; i++) Frame();
    engine::Object* label = engine::Object::Find("UI Root/LoadingScene/Main/ProgressBar/Label");
    ASSERT_NE(label, nullptr);
    const std::string half = label->GetComponent<engine::Label>()->text;
    EXPECT_NE(half, "0%") << "the bar fills over a second";
    ASSERT_TRUE(RunUntilScene("Menu", 240));

    engine::Object* play = engine::Object::Find("UI Root/Menu/Play");
    ASSERT_NE(play, nullptr);
    auto* button = play->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->Click();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu") << "nothing to play in the shell alone";

    // World and scene manager are shared by the whole process, so they are emptied again for
    // whatever test runs next.
    engine::World::Get().Clear();
    engine::SceneManager::Reset();
    engine::Log::SetQuiet(false);
}

} // namespace
