/*
 * Feeds the queue of waiting popups to the town screen, trying once per frame. isDenyContinue is
 * the shared lock: showing a popup sets it, and no other is taken until it is cleared.
 */
#include "town/CreatTownScenesController.h"

#include "core/CommonObjectScript.h"
#include "core/LoadingScene.h"
#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "town/TownScenesController.h"

void CreatTownScenesController::Awake()
{
    // The flag is static and outlives the scene, so a lock left from an earlier visit would block
    // the popups.
    isDenyContinue = false;
    TownScenesController::Ensure();
}

void CreatTownScenesController::Start()
{
    if (CommonObjectScript* common = CommonObjectScript::Current()) common->WarningInvisible(CommonObjectScript::Button::City);
}

void CreatTownScenesController::Update() { ShowNextPopup(); }

bool CreatTownScenesController::ShowNextPopup()
{
    if (isDenyContinue || TownScenesController::queuePopup.empty()) return false;
    if (engine::SceneManager::ActiveSceneName() != "Town") return false;
    if (LoadingScene* loading = LoadingScene::Current(); loading && loading->show) return false;
    engine::Object* root = engine::Object::Find("UI Root");
    // The checks above come first, so a refused call leaves the queue untouched.
    engine::Object* popup = TownScenesController::TakePopup();
    if (!popup) return false;
    if (root) popup->transform.SetParent(&root->transform, false);
    popup->transform.localPosition = {0, 0, 0};
    popup->transform.localScale = {1, 1, 1};
    popup->SetActive(true);
    if (auto* animator = popup->GetComponent<engine::Animator>()) animator->Play("Visible");
    isDenyContinue = true;
    return true;
}
