/*
 * Runs one mission button on the map, from its locked look to opening the briefing. Setup starts
 * it locked, SetData opens it with a saved result, and SetCurrentMission then recolours it as the
 * player's current one. A tap reads the mission's definition and shows the briefing only if that
 * succeeds. The avatar methods fill, clear and fold the grid of players' pictures at the button.
 */
#include "meta/ItemMission.h"

#include "meta/Avatar.h"

#include <string>

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "core/DString.h"
#include "core/DialogTask.h"
#include "core/MissionData.h"
#include "engine/Button.h"
#include "engine/Grid.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "meta/DialogMission.h"
#include "meta/MissionControl.h"
#include "presentation/AudioControl.h"

bool ItemMission::HasDefinition(int mission)
{
    return engine::Resources::Exists(MissionData::ResourcePath(mission), {".xml"});
}

void ItemMission::Awake()
{
    AddHandler("ItemMissionButton", [this] { ItemMissionButton(); });
    AddHandler("AvatarMissionButton", [this] { AvatarMissionButton(); });
    Setup();
}

void ItemMission::Setup()
{
    // stoi throws on a name without a leading number and on one too large for an int; both fall
    // back to mission 1.
    try {
        Level = std::stoi(gameObject().name());
    } catch (...) {
        Level = 1;
    }
    if (engine::Transform* t = transform().Find("Button/Level"))
        if (auto* label = t->gameObject().GetComponent<engine::Label>()) label->SetText(std::to_string(Level));
    // The grid may be missing; the avatar methods then do nothing.
    if (engine::Transform* t = transform().Find("Grid")) gridAvatar = &t->gameObject();
    hasDefinition = HasDefinition(Level);
    if (engine::Transform* t = transform().Find("Button/Soon")) {
        t->gameObject().SetActive(!hasDefinition);
        if (auto* label = t->gameObject().GetComponent<engine::Label>())
            label->SetText(DString::ForLanguage("Soon", "Sắp có", "即将推出"));
    }
    // Locked until the saved results say otherwise.
    ShowOnly("Button/BgBlue", false);
    ShowOnly("Button/BgRed", false);
    ShowOnly("Button/BgCurrent", false);
    ShowStars(0);
    IsOpen = false;
    // Also turns the lock picture on.
    SetButtonEnabled(false);
}

// Switches just the named child and leaves its siblings alone, so callers turn the other
// backgrounds off themselves. A missing child is skipped.
void ItemMission::ShowOnly(const std::string& name, bool on)
{
    if (engine::Transform* t = transform().Find(name)) t->gameObject().SetActive(on);
}

// Each rating has its own object: 2 shows "Star2" alone, not "Star1" with it, and 0 hides all
// three.
void ItemMission::ShowStars(int star)
{
    for (int i = 1; i <= 3; i++) ShowOnly("Star" + std::to_string(i), star == i);
}

// Keeps touch, press effect and lock picture in step: a locked button has a press scale of 1, so
// it does not shrink under the finger.
void ItemMission::SetButtonEnabled(bool on)
{
    if (engine::Transform* t = transform().Find("Button"))
        if (auto* button = t->gameObject().GetComponent<engine::Button>()) {
            button->SetInteractable(on);
            button->pressScale = on ? 0.92f : 1.f;
        }
    ShowOnly("Button/Lock", !on);
}

// Level now comes from the record, while hasDefinition stays as Setup found it for the object's
// name, so the record must be the one for that same mission.
void ItemMission::SetData(const MissionDataSave& d)
{
    ShowStars(0);
    IsOpen = true;
    IsCurrentLevel = false;
    score = d.Score;
    Star = d.Star;
    Level = d.Mission;
    ShowOnly("Button/BgBlue", true);
    ShowOnly("Button/BgRed", false);
    ShowOnly("Button/BgCurrent", false);
    SetButtonEnabled(true);
    ShowStars(Star);
}

// Call it after SetData: it neither sets IsOpen nor enables the button, it reuses the Star stored
// there, and SetData would put the blue background back.
void ItemMission::SetCurrentMission()
{
    IsCurrentLevel = true;
    ShowStars(Star);
    ShowOnly("Button/BgBlue", false);
    ShowOnly("Button/BgRed", true);
    ShowOnly("Button/BgCurrent", true);
}

void ItemMission::AddAvatar(const std::string& mAvatar, const std::string& mUserId)
{
    if (!gridAvatar) return;
    engine::Object* avatar = engine::Templates::Instantiate(mAvatar, gridAvatar);
    if (!avatar) return;
    // The object carries the user's id as its name.
    avatar->SetName(mUserId);
    if (auto* picture = avatar->GetComponent<Avatar>()) picture->SetData(mUserId);
    gridAvatar->SetActive(true);
    // Counted with the new avatar in the grid, so each one gets its own pair of depths: the first
    // has picture 3 and border 4, the second 5 and 6. Borders and pictures of neighbours that
    // overlap then do not mix.
    const int n = static_cast<int>(gridAvatar->transform.children().size());
    if (engine::Transform* picture = avatar->transform.Find("Picture"))
        if (auto* image = picture->gameObject().GetComponent<engine::Image>()) image->depth = 2 * n + 1;
    if (engine::Transform* border = avatar->transform.Find("Border"))
        if (auto* image = border->gameObject().GetComponent<engine::Image>()) image->depth = 2 * n + 2;
    avatar->transform.localScale = {0.8f, 0.8f, 1};
    // Last, once the new avatar has its scale and the grid is active.
    if (auto* grid = gridAvatar->GetComponent<engine::Grid>()) grid->Reposition();
}

void ItemMission::RemoveAllAvatar()
{
    if (!gridAvatar) return;
    for (engine::Transform* child : gridAvatar->transform.children()) engine::Object::Destroy(&child->gameObject());
}

void ItemMission::AvatarMissionButton()
{
    auto* grid = gridAvatar ? gridAvatar->GetComponent<engine::Grid>() : nullptr;
    if (!grid) return;
    // A tap toggles the spacing: 64 becomes 15 and folds the pictures together, the next tap makes
    // it 64 again.
    grid->cellSize.y = grid->cellSize.y > 15 ? 15 : 64;
    grid->Reposition();
}

void ItemMission::ItemMissionButton()
{
    AdvertisingSystem::Control(AD::Native, "101");
    AudioControl::DPlaySound("Click 1");
    // Nothing is spent on a mission that is not shipped yet; its button says so.
    if (!hasDefinition || !IsOpen) {
        engine::Log::Info("map: mission " + std::to_string(Level) + " cannot be opened");
        return;
    }
    // The previous mission's tasks and completed state are cleared before the new definition is
    // read.
    DialogTask::complete = false;
    if (DialogTask* tasks = DialogTask::Current()) tasks->RemoveAllItem();
    // The briefing opens only on a definition that was read. On failure the map stays as it is,
    // though the old tasks are already gone.
    if (!MissionData::READ_XML(Level)) {
        engine::Log::Error("map: mission " + std::to_string(Level) + ": " + MissionData::LastError());
        return;
    }
    if (engine::Object* o = MissionControl::DialogRoot("DialogMission"))
        if (auto* briefing = o->GetComponent<DialogMission>()) briefing->ShowDialogMision(Level);
}
