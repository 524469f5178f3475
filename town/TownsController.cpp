/*
 * Paints the town's buildings, greys the locked ones and turns a click into a panel, a note or
 * nothing. Awake finds the buildings and the note; Start finds the panels, locks everything and
 * then opens what the mission lists. From then on clicks go through OpenBuilding, which consults
 * the shared flags isDenyContinue, isHelp and townsBusy. Update follows the shared tutorial step
 * countClickHelpPanel to end the tutorial and place the markers, and it times the note out. The
 * lock has no field of its own: it is read back from the button's colour.
 */
#include "town/TownsController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StateTable.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "presentation/AudioControl.h"
#include "town/CreatTownScenesController.h"
#include "town/TownMarkers.h"
#include "town/TownPanel.h"
#include "town/TownScenesController.h"

using Json = nlohmann::json;

namespace {

// A null parent or an unknown path gives null, so lookups can be chained without a check between
// them.
engine::Object* Child(engine::Object* parent, const std::string& path)
{
    engine::Transform* t = parent ? parent->transform.Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

engine::Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

// Doubles as the lock mark: isLocked compares a button's normal colour with it, so an open
// building must never be painted in this grey.
const engine::Color grey = Rgb(70, 70, 70);

TownsController* current = nullptr;

// The tutorial steps at which a building opens: mission, building, step before, step after.
struct HelpOpen {
    int mission, building, before, after;
};
// Row {11, 3, 3, 4}: in mission 11 a click on building 3 is accepted only at step 3 and moves the
// step to 4.
constexpr HelpOpen helpOpens[] = {{2, 0, 1, 2},  {26, 0, 2, 3}, {21, 1, 2, 3}, {18, 2, 2, 3},
                                  {50, 3, 1, 2}, {11, 3, 3, 4}, {7, 4, 2, 3},  {15, 5, 2, 3}};

// Where the markers stand on a building: mission, building, shown from step, removed at step.
struct HelpMarker {
    int mission, building, shown, removed;
};
// The range is half open: {2, 0, 1, 3} marks building 0 at steps 1 and 2 and no longer at 3.
constexpr HelpMarker helpMarkers[] = {{2, 0, 1, 3},  {7, 4, 2, 3},   {11, 3, 3, 4},  {15, 5, 2, 3},
                                      {18, 2, 2, 3}, {21, 1, 2, 3},  {26, 0, 2, 3},  {50, 3, 1, 2}};

// Steps at which the town tutorial ends, where the town itself ends it (mission 2 ends in
// the staff house, mission 50 in the village survey).
struct HelpEnd {
    int mission, step;
};
constexpr HelpEnd helpEnds[] = {{7, 3}, {11, 12}, {15, 7}, {18, 3}, {21, 3}, {26, 7}};

} // namespace

TownsController::TownsController()
{
    AddHandler("StaffHouse_Click", [this] { StaffHouse_Click(); });
    AddHandler("SupperMarket_Click", [this] { SupperMarket_Click(); });
    AddHandler("Mutilmedia_Click", [this] { Mutilmedia_Click(); });
    AddHandler("MaketResearch_Click", [this] { MaketResearch_Click(); });
    AddHandler("Lottery_Click", [this] { Lottery_Click(); });
    AddHandler("Technology_Click", [this] { Technology_Click(); });
}

TownsController* TownsController::Current() { return current; }

void TownsController::OnDestroy()
{
    // The HUD outlives the town: its marker goes with the scene.
    hudMarked_.Clear();
    // If another town has already put itself here in its Awake, its pointer must survive the end
    // of this one.
    if (current == this) current = nullptr;
}

void TownsController::Awake()
{
    current = this;
    // Buildings and note are looked up from the parent, as siblings of this object; without a
    // parent the search starts at the object itself.
    engine::Object* root = gameObject().transform.parent() ? &gameObject().transform.parent()->gameObject() : &gameObject();
    for (std::size_t i = 0; i < listTowns.size(); ++i) {
        listTowns[i] = Child(root, "Buildings/" + buildingNames[i]);
    }
    panelNote = Child(root, "Note");
    if (engine::Object* label = Child(panelNote, "Label")) labelNote = label->GetComponent<engine::Label>();
    if (panelNote) panelNote->SetActive(false);
}

void TownsController::Start()
{
    // The panels live on the layer above the buildings, built after them.
    engine::Object* panels = engine::Object::Find("UI Root");
    for (std::size_t i = 0; i < arrayPoppup.size(); ++i) arrayPoppup[i] = Child(panels, panelNames[i]);
    // The pictures are static and emptied for each mission, so the first visit chooses them and
    // later visits in the mission keep them, even if max_mission has changed since.
    if (arrayTexttureTown[0].empty()) SetImageTown(max_mission);
    // Locking comes first because it greys every building; run after the loop, it would close the
    // ones just opened. The loop skips indexes outside 0 to 5, since Unlock does not check its
    // index.
    LockAll();
    for (int index : MissionData::townDataMission.buildingsOpen)
        if (index >= 0 && index < TownScenesController::buildingCount) Unlock(index);
}

engine::Vec3 TownsController::TimerPosition(int index)
{
    TownsController* town = Current();
    engine::Object* building = town && index >= 0 && index < 6 ? town->listTowns[static_cast<std::size_t>(index)] : nullptr;
    if (!building) return {};
    const engine::Vec3 at = building->transform.localPosition;
    // A building at (-200, 50) gets its timer at (-55, 90).
    return {at.x + 145, at.y + 40, 0};
}

// The threshold itself counts as reached: the lottery (index 4, from 9) has version 1 at 8 and
// version 2 at 9. The index is not checked and must be 0 to 5.
int TownsController::VersionOf(int index, int curentLevel)
{
    return curentLevel >= versionTwoFrom[static_cast<std::size_t>(index)] ? 2 : 1;
}

void TownsController::SetImageTown(int curentLevel)
{
    // The arguments follow the parameter order of LoadArrayTextureTown, not the building index.
    // All are ints, so a swapped pair would compile and show wrong pictures.
    LoadArrayTextureTown(VersionOf(0, curentLevel), VersionOf(4, curentLevel), VersionOf(3, curentLevel),
                         VersionOf(5, curentLevel), VersionOf(2, curentLevel), VersionOf(1, curentLevel));
}

void TownsController::LoadArrayTextureTown(int levelStaff, int levelLotery, int levelMaketResearch, int levelTechnogy,
                                           int levelMutilmedia, int levelSupermarket)
{
    // Puts the versions back into building index order, to match pictureFolders. Version 2 of
    // index 0 becomes "Town/Deco/staff/2".
    const std::array<int, 6> versions{levelStaff, levelSupermarket, levelMutilmedia, levelMaketResearch, levelLotery,
                                      levelTechnogy};
    for (std::size_t i = 0; i < versions.size(); ++i)
        arrayTexttureTown[i] = "Town/Deco/" + pictureFolders[i] + std::to_string(versions[i]);
}

// Sets the picture as well as the lock colours. The button is only recoloured, not switched off,
// because a click on a locked building must still arrive to bring up its note.
void TownsController::LockAll()
{
    for (std::size_t i = 0; i < listTowns.size(); ++i) {
        engine::Object* b = listTowns[i];
        if (!b) continue;
        if (auto* image = b->GetComponent<engine::Image>()) image->SetSprite(arrayTexttureTown[i]);
        if (auto* button = b->GetComponent<engine::Button>()) {
            button->normalColor = button->hoverColor = button->pressedColor = button->disabledColor = grey;
            button->pressScale = 1;
        }
    }
}

void TownsController::Unlock(int index)
{
    engine::Object* b = listTowns[static_cast<std::size_t>(index)];
    auto* button = b ? b->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->hoverColor = Rgb(225, 200, 150);
    button->pressedColor = Rgb(183, 163, 123);
    button->disabledColor = Rgb(128, 128, 128);
    // This is the line that opens the building, as isLocked looks at normalColor alone.
    button->normalColor = {1, 1, 1, 1};
    button->pressScale = 0.95f;
}

// A building that was not found, or has no button, counts as locked. Comparing floats exactly
// works because LockAll copies the same constant; alpha is left out.
bool TownsController::isLocked(int index) const
{
    engine::Object* b = listTowns[static_cast<std::size_t>(index)];
    auto* button = b ? b->GetComponent<engine::Button>() : nullptr;
    if (!button) return true;
    const engine::Color c = button->normalColor;
    return c.r == grey.r && c.g == grey.g && c.b == grey.b;
}

void TownsController::StaffHouse_Click() { OpenBuilding(0); }
void TownsController::SupperMarket_Click() { OpenBuilding(1); }
void TownsController::Mutilmedia_Click() { OpenBuilding(2); }
void TownsController::MaketResearch_Click() { OpenBuilding(3); }
void TownsController::Lottery_Click() { OpenBuilding(4); }
void TownsController::Technology_Click() { OpenBuilding(5); }

void TownsController::OpenBuilding(int index)
{
    if (index < 0 || index >= TownScenesController::buildingCount) return;
    // Something of the town is already open over the buildings.
    if (CreatTownScenesController::isDenyContinue) return;
    // Multimedia, market research and technology stay shut while their activity runs; the other
    // three open even when busy.
    const bool busyRefuses = index == 2 || index == 3 || index == 5;
    if (TownScenesController::isHelp) {
        if (busyRefuses && TownScenesController::townsBusy[static_cast<std::size_t>(index)]) return;
        // TutorialAllows has to come last: it advances the step, and a locked building must not do
        // that. During the tutorial a refused click shows no note.
        if (isLocked(index) || !TutorialAllows(index)) return;
        OpenPanel(index);
        return;
    }
    if (isLocked(index)) {
        CreatNote(listTowns[static_cast<std::size_t>(index)], missionUnlock[static_cast<std::size_t>(index)]);
        return;
    }
    if (busyRefuses && TownScenesController::townsBusy[static_cast<std::size_t>(index)]) return;
    OpenPanel(index);
}

void TownsController::OpenPanel(int index)
{
    engine::Object* panel = arrayPoppup[static_cast<std::size_t>(index)];
    // A building whose activity has no panel yet opens nothing rather than a screen
    // that cannot be closed.
    if (!panel || !TownPanel::Of(panel)) {
        engine::Log::Warning("TownsController: building " + std::to_string(index) + " has no panel");
        return;
    }
    AudioControl::DPlaySound("Click 1");
    if (panelNote) panelNote->SetActive(false);
    panel->SetActive(true);
    // Makes OpenBuilding ignore further clicks while a panel is up. This class only sets the flag,
    // so whatever closes the panel has to clear it.
    CreatTownScenesController::isDenyContinue = true;
}

bool TownsController::TutorialAllows(int index)
{
    for (const HelpOpen& h : helpOpens) {
        if (h.mission != VariableSystem::mission || h.building != index) continue;
        if (TownScenesController::countClickHelpPanel != h.before) continue;
        // Moved before the panel opens; the same row then no longer matches, so a repeated click
        // is refused.
        TownScenesController::countClickHelpPanel = h.after;
        return true;
    }
    return false;
}

void TownsController::CreatNote(engine::Object* parent, int missionUnlockNumber)
{
    // One note object serves all the buildings. While it shows, a click on another locked building
    // neither moves it nor restarts its time.
    if (!panelNote || !parent || panelNote->activeSelf()) return;
    if (labelNote) labelNote->SetText(TownScenesController::Text("Unlock") + std::to_string(missionUnlockNumber));
    // The note hangs under the building, so zero local position puts it at that building's origin
    // wherever the building stands.
    panelNote->transform.SetParent(&parent->transform, false);
    panelNote->transform.localPosition = {0, 0, 0};
    panelNote->transform.localScale = {1, 1, 1};
    panelNote->SetActive(true);
    if (auto* animator = panelNote->GetComponent<engine::Animator>()) animator->Play("Active");
}

void TownsController::EndHelp(bool guideGoesOnInStore)
{
    // Static so that it can be called with no town present; only the marker cleanup needs one.
    if (TownsController* town = Current()) {
        town->hudMarked_.Clear();
        town->markers_.Clear();
        // Must agree with the cleared markers, or UpdateMarkers would take the building as still
        // marked and not show it again.
        town->markerBuilding_ = -1;
    }
    TownScenesController::isHelp = false;
    CommonObjectScript* common = CommonObjectScript::Current();
    if (guideGoesOnInStore) {
        // Only the third of the eight flags is on, and the return skips CompleteGuide, so the
        // guide is not completed here.
        if (common) common->setActiveButton(false, false, true, false, false, false, false, false);
        return;
    }
    CommonObjectScript::CompleteGuide();
    if (common) common->setActiveButton(true, true, true, true, true, true, true, true);
}

void TownsController::UpdateMarkers()
{
    int wanted = -1;
    if (TownScenesController::isHelp)
        for (const HelpMarker& m : helpMarkers)
            if (m.mission == VariableSystem::mission && TownScenesController::countClickHelpPanel >= m.shown &&
                TownScenesController::countClickHelpPanel < m.removed)
                wanted = m.building;
    // Runs every frame, so markers are touched only when the wanted building changes; -1 stands
    // for none.
    if (wanted == markerBuilding_) return;
    markerBuilding_ = wanted;
    if (wanted < 0) markers_.Clear();
    else markers_.Show(listTowns[static_cast<std::size_t>(wanted)]);
}

void TownsController::FollowHudStep()
{
    // Mission 11 ends on the common object's result button, which counts the step in the
    // common object's own guide step: it is told the step it stands at and read back.
    engine::Object* wanted = nullptr;
    CommonObjectScript* common = CommonObjectScript::Current();
    int& s = TownScenesController::countClickHelpPanel;
    if (TownScenesController::isHelp && VariableSystem::mission == 11 && s == 11) {
        // While the step is 11, indexGuide is set to 11 each frame until the result button has
        // raised it to 12. The town's step then follows to 12, and wanted stays null.
        if (CommonObjectScript::indexGuide == 12) s = 12;
        else CommonObjectScript::indexGuide = 11;
        if (s == 11 && common) wanted = common->arrayButton[static_cast<std::size_t>(CommonObjectScript::Button::Result)];
    }
    hudMarked_.Show(wanted, 0.6f);
}

void TownsController::Update()
{
    // Goes first so that a step raised to 12 here meets the row {11, 12} below and ends the
    // tutorial in the same frame. UpdateMarkers follows the loop so that it sees isHelp already
    // cleared.
    FollowHudStep();
    if (TownScenesController::isHelp)
        for (const HelpEnd& h : helpEnds)
            if (h.mission == VariableSystem::mission && TownScenesController::countClickHelpPanel >= h.step) EndHelp();
    UpdateMarkers();
    // The note goes once the player has read it.
    if (panelNote && panelNote->activeSelf()) {
        noteSeconds_ += engine::Time::deltaTime();
        if (noteSeconds_ > 2) {
            panelNote->SetActive(false);
            noteSeconds_ = 0;
        }
    } else {
        // OpenPanel can hide the note early; zeroing the time here gives the next note its full
        // two seconds.
        noteSeconds_ = 0;
    }
}

void TownsController::DeclareState()
{
    engine::StateTable t("town");
    t.Int("max_mission", TownsController::max_mission, 0, 100);
    // Emptying the pictures with each mission is what makes Start choose them again.
    t.Array("arrayTexttureTown", TownsController::arrayTexttureTown).ReadOnly().ResetOn(Lifecycle::Mission, {});
    t.Computed("buildings", [] {
        Json out = Json::array();
        TownsController* town = Current();
        for (int i = 0; i < TownScenesController::buildingCount; ++i) {
            Json b = {{"name", buildingNames[static_cast<std::size_t>(i)]},
                      {"busy", TownScenesController::townsBusy[static_cast<std::size_t>(i)]}};
            // The lock is read from the buttons, so it is reported only while a town exists.
            if (town) b["locked"] = town->isLocked(i);
            out.push_back(b);
        }
        return out;
    });
}
