/*
 * Covers the screen while one scene is exchanged for another. ShowLoading raises the cover and
 * notes the scene name; Update counts some calls, starts the asynchronous load and leaves it in
 * handOver. When the new scene's overlay wakes under the expected name it takes the operation
 * over, follows its progress and lowers the cover a short count after completion. Current looks
 * the overlay up by object name on each call, so the static entry points and the state table act
 * on the overlay that exists now.
 */
#include "core/LoadingScene.h"

#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ProgressBar.h"
#include "engine/SceneManager.h"
#include "engine/StateTable.h"
#include "engine/Time.h"
#include "engine/Widget.h"

namespace {
// A load started by one scene's overlay finishes after that overlay is gone: the next
// scene's overlay takes it over, so the cover stays up until the new scene has run its
// first updates and the popup flag is cleared by a HideLoading.
struct HandOver {
    // Null means that no load is waiting to be taken over. Sharing the pointer keeps the operation
    // alive when the overlay that started it is destroyed.
    std::shared_ptr<engine::AsyncOperation> async;
    std::string scene;
    bool inGame = true;
};
HandOver handOver;

// The cover's picture and its touch blocker; a blocker left on would swallow every touch.
void SetPictureEnabled(engine::Transform* t, bool enabled)
{
    if (!t) return;
    for (auto* widget : t->gameObject().GetComponents<engine::Widget>()) widget->SetEnabled(enabled);
}
} // namespace

LoadingScene* LoadingScene::Current()
{
    engine::Object* o = engine::Object::Find("LoadingScene");
    return o ? o->GetComponent<LoadingScene>() : nullptr;
}

void LoadingScene::ShowLoadingScene(const std::string& scene, bool inGame)
{
    if (LoadingScene* overlay = Current()) {
        overlay->ShowLoading(scene, inGame);
        return;
    }
    if (scene.empty()) {
        engine::Log::Error("Level scene is empty!");
        return;
    }
    engine::Log::Warning("no loading overlay in scene \"" + engine::SceneManager::ActiveSceneName() +
                         "\"; loading \"" + scene + "\" directly");
    engine::SceneManager::LoadScene(scene);
}

void LoadingScene::HideLoadingScene()
{
    // HideLoading also clears isViewPoppup, so the test of show keeps a call with no cover up from
    // touching that flag.
    if (LoadingScene* overlay = Current(); overlay && overlay->show) overlay->HideLoading();
}

void LoadingScene::Awake()
{
    time_delay = 0;
    show = false;
    if (!main) main = transform().Find("Main");
    if (!black) black = transform().Find("Black");
    if (main) {
        if (engine::Transform* bar = main->Find("ProgressBar")) {
            if (!progressBar) progressBar = bar->gameObject().GetComponent<engine::ProgressBar>();
            if (engine::Transform* label = bar->Find("Label"); label && !lbPercent)
                lbPercent = label->gameObject().GetComponent<engine::Label>();
        }
    }
    // The name must match, so an overlay waking in another scene leaves the hand-over in place for
    // the scene it was meant for.
    if (handOver.async && handOver.scene == engine::SceneManager::ActiveSceneName()) {
        async = std::move(handOver.async);
        bool coverInGame = handOver.inGame;
        // Emptied so that a later overlay of the same scene does not raise its cover for a load
        // already taken over.
        handOver = {};
        show = true;
        SetCover(coverInGame);
        CommonObjectScript::isViewPoppup = true;
    } else {
        if (main) main->localScale = {0, 0, 1};
        if (black) black->localScale = {0, 0, 1};
        SetPictureEnabled(main, false);
        SetPictureEnabled(black, false);
    }
}

void LoadingScene::SetCover(bool inGameCover)
{
    inGame_ = inGameCover;
    if (black) black->localScale = inGameCover ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 1};
    if (main) main->localScale = inGameCover ? engine::Vec3{0, 0, 1} : engine::Vec3{1, 1, 1};
    // Scale alone picks which picture is seen. The widgets of both are enabled, because Awake and
    // HideLoading disable both.
    SetPictureEnabled(main, true);
    SetPictureEnabled(black, true);
}

void LoadingScene::ShowLoading(const std::string& newScene, bool inGame)
{
    time_delay = 0;
    // Stops Update from following an earlier load, whose completion would otherwise lower the
    // cover just raised.
    async.reset();
    show = true;
    SetCover(inGame);
    if (newScene.empty())
        engine::Log::Error("Level scene is empty!");
    else
        scene = newScene;
    CommonObjectScript::isViewPoppup = true;
}

void LoadingScene::HideLoading()
{
    CommonObjectScript::isViewPoppup = false;
    // async stays set after the load; the cleared flag is what keeps Update from polling it again.
    show = false;
    if (main) main->localScale = {0, 0, 1};
    if (black) black->localScale = {0, 0, 1};
    SetPictureEnabled(main, false);
    SetPictureEnabled(black, false);
    if (progressBar) progressBar->SetValue(0);
    if (lbPercent) lbPercent->SetText("0%");
}

void LoadingScene::Update()
{
    if (show && async) {
        float progress = async->progress;
        // The cast cuts the fraction off: progress 0.995 gives 99 and still waits, while 1.0 gives
        // 100 and lets the closing count run.
        int percent = static_cast<int>(progress * 100);
        if (progressBar) progressBar->SetValue(progress);
        if (lbPercent) lbPercent->SetText(std::to_string(percent) + "%");
        if (percent > 99) {
            // A fixed step per call, not elapsed time, so the count goes on while the game's delta
            // time is 0.
            time_delay += 0.01f;
            if (time_delay >= 0.2f) {
                time_delay = 0;
                HideLoading();
            }
            // A game frozen by the pause panel must not arrive frozen on the map.
            if (engine::Time::deltaTime() == 0 && engine::SceneManager::ActiveSceneName() == "Mission")
                engine::Time::SetTimeScale(1);
        }
    }
    // Does not depend on show: a name placed in scene starts a load after the count, and clearing
    // it makes that happen once.
    if (!scene.empty()) {
        time_delay += 0.01f;
        if (time_delay > 0.2f) {
            time_delay = 0;
            async = engine::SceneManager::LoadSceneAsync(scene);
            // Must come before scene is cleared, since the next overlay compares this name with
            // the active scene's.
            handOver = {async, scene, inGame_};
            scene.clear();
        }
    }
}

void LoadingScene::DeclareState()
{
    using Json = nlohmann::json;
    engine::StateTable t("loading");
    t.Computed("present", [] { return Json(Current() != nullptr); });
    // Without an overlay the dump reads "not showing, no scene"; writes need one.
    auto field = [&t](const std::string& name, auto member, Json none) {
        using T = std::remove_reference_t<decltype(std::declval<LoadingScene&>().*member)>;
        t.Custom(
            name,
            [member, none] {
                // Looked up afresh on each read, because a captured pointer would dangle once the
                // overlay's scene is gone.
                LoadingScene* o = Current();
                return o ? Json(o->*member) : none;
            },
            [member](const std::string& sub, const Json& v, std::string& e) {
                LoadingScene* o = Current();
                if (!o) {
                    e = "the current scene has no loading overlay";
                    return false;
                }
                return engine::StateCodec<T>{}.Write(sub, v, o->*member, e);
            });
    };
    field("show", &LoadingScene::show, Json(false));
    field("scene", &LoadingScene::scene, Json(std::string()));
    field("time_delay", &LoadingScene::time_delay, Json(0.f));
    t.Computed("inGame", [] {
        LoadingScene* o = Current();
        return Json(o ? o->inGame() : false);
    });
}
