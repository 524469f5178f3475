/*
 * Plugs the meta game's functions into callback slots that core, ads and social code call, so that
 * those modules need not include meta headers. After the slots are filled it registers the meta
 * components for the layout files.
 */
#include "meta/MetaHooks.h"

#include "ads/Analytics.h"
#include "ads/VideoAdControl.h"
#include "core/AchievementCounters.h"
#include "core/ConfirmBox.h"
#include "core/MissionModifiers.h"
#include "core/MissionTexts.h"
#include "engine/Layout.h"
#include "engine/Object.h"
#include "meta/DiamondEffect.h"
#include "meta/DialogRefill.h"
#include "meta/DialogAchievement.h"
#include "meta/DialogConfirm.h"
#include "meta/MetaComponents.h"
#include "meta/DialogPickUser.h"
#include "meta/MissionControl.h"
#include "social/DFB.h"

void RegisterMetaHooks()
{
    AchievementCounters::addDataAchievement = &DialogAchievement::AddDataAchievement;
    MissionTexts::loadLanguage = &MissionControl::LoadLanguage;
    // Language is followed at each call, so a later switch of dictionary reaches callers without
    // setting the hook again.
    MissionTexts::text = [](const std::string& key) { return (*MissionControl::Language)[key]; };
    // The rewarded video's diamonds, shown and credited by the reward effect.
    VideoAdControl::grantReward = [](int diamonds) {
        Analytics::LogEvent("Ads", "Rewarded video", std::to_string(diamonds));
        DiamondEffect::Spawn(nullptr, 0, 0, diamonds, true);
    };
    MissionModifiers::resetAllItem = &MissionControl::ResetAllItem;
    DFB::showUserPicker = &DialogPickUser::Show;
    // The concrete DialogConfirm is handed back as a ConfirmBox, the only type the caller has to
    // know.
    ConfirmBox::attach = [](engine::Object& root) -> ConfirmBox* { return root.AddComponent<DialogConfirm>(); };
    // The meta game's components by name for layout files.
    engine::Layout::RegisterComponent<DialogRefill>("DialogRefill");
    engine::Layout::RegisterComponent<DiamondEffect>("DiamondEffect");
    RegisterMetaComponents();
}
