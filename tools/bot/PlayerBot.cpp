/*
 * Plays a mission through touches and reads the outcome back from the state registry. Step is the
 * way in: it ends on a shown result, backs out of the survey scene, waits while another scene is
 * loading, lets Overlays and Tutorial answer what covers the screen, and only then asks the plan's
 * Think for a move. The moves mostly share one shape: check the scene, read state by path, tap
 * through hands_, wait for the screen to settle, and read state again to learn whether the touch
 * took effect. Little is remembered between steps beyond the result count at the start and the
 * progress of a tutorial.
 */
#include "tools/bot/PlayerBot.h"

#include <algorithm>
#include <cstdio>

#include "engine/Camera2D.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/StateRegistry.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "factory/ButtonInPopupController.h"
#include "factory/ClickBackGround.h"
#include "factory/MachineController.h"

namespace {

// The cell's index is appended, and it is the same index that farm.cells and farm.open use.
const char* const kCell = "UI Root/PanelPlant/cell";
const char* const kFrameItem = "UI Root/PanelPlant/KhungItem/Item";

// Where a tutorial pointer (circle or hand) sits on the screen.
std::optional<engine::Vec2> PointerAt(const engine::Object& o)
{
    if (o.isDestroyed() || !o.activeInHierarchy()) return std::nullopt;
    engine::Vec2 at;
    // Widgets are placed in UI space and other objects in the world. Both are converted to virtual
    // screen coordinates, which is what TapAt takes.
    if (auto* widget = o.GetComponent<engine::Widget>()) {
        at = engine::Screen::UiToVirtual(widget->Place().centre);
    } else {
        const engine::Vec3 p = o.transform.position();
        at = engine::Camera2D::MainWorldToVirtual({p.x, p.y});
    }
    // A pointer outside the screen cannot be touched, so FirstPointer goes on to the next one of
    // that name.
    if (at.x < 0 || at.y < 0 || at.x > engine::Screen::kVirtualWidth || at.y > engine::Screen::kVirtualHeight)
        return std::nullopt;
    return at;
}

// A circle on a control marks that control (or the button holding its icon): a touch goes
// where a touch reaches it. A circle placed by position ("Circle" holder) marks its spot.
std::optional<engine::Vec2> FirstPointer(const std::string& name)
{
    for (engine::Object* o : engine::World::Get().Named(name)) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        engine::Transform* owner = o->transform.parent();
        // The holder is tried first, then the holder's parent, and the pointer's own position
        // last, because PointOf answers only for a control that a touch really reaches.
        if (owner && owner->gameObject().name() != "Circle") {
            if (auto at = TouchPlayer::PointOf(owner->gameObject())) return at;
            if (owner->parent())
                if (auto at = TouchPlayer::PointOf(owner->parent()->gameObject())) return at;
        }
        if (auto at = PointerAt(*o)) return at;
    }
    return std::nullopt;
}

// Works by exclusion: a statement not listed here counts as trouble and gets a tap from FixStaff.
// The rfind call with position 0 is a starts-with test, so "fix_" followed by anything is left
// alone.
bool Problem(const std::string& statement)
{
    return !statement.empty() && statement != "stand" && statement != "sell" && statement != "training" &&
           statement != "training_stand" && statement.rfind("fix_", 0) != 0;
}

} // namespace

// The baseline is taken once and not moved later, so the bot must be built before its mission's
// result comes up. With 2 results counted here, a count of 3 ends the mission for Step.
PlayerBot::PlayerBot(TouchPlayer& hands, const GameTables& tables)
    : hands_(hands), tables_(tables), resultsBefore_(Int("result.showResultCount"))
{
}

bool PlayerBot::ResultShown() const { return Int("result.showResultCount") > resultsBefore_; }

// An unknown path gives a null Json. Comparing that with true is false, its size is 0 and looping
// over it does nothing, so callers need no check of their own.
PlayerBot::Json PlayerBot::State(const std::string& path)
{
    auto v = engine::StateRegistry::Get(path);
    return v ? *v : Json();
}

// A missing or non-numeric value reads as 0, which callers cannot tell from a real zero.
int PlayerBot::Int(const std::string& path)
{
    const Json v = State(path);
    return v.is_number() ? v.get<int>() : 0;
}

std::string PlayerBot::Scene() { return engine::SceneManager::ActiveSceneName(); }

// Expects the result dialog to be up. A missing control or a scene that does not arrive ends the
// attempt with false, leaving the screen where it got to.
bool PlayerBot::PlayAgainFromMap(int mission)
{
    hands_.Wait(2);  // the result's stars come in
    if (!hands_.Tap("DialogResult/Main/Ok") || !hands_.WaitScene("Mission", 10)) return false;
    hands_.Wait(1.5f);
    for (int i = 0; i < 3 && hands_.Tap("DialogDailyGift/Main/Close"); ++i) hands_.Wait(1);
    engine::Object* button = nullptr;
    // There may be several lists of this name, so destroyed and inactive ones are passed over. The
    // mission's button is found by its number as the child's name.
    for (engine::Object* list : engine::World::Get().Named("MissionItem"))
        if (!list->isDestroyed() && list->activeInHierarchy())
            if (engine::Transform* item = list->transform.Find(std::to_string(mission) + "/Button")) button = &item->gameObject();
    if (!button || !hands_.Tap(*button)) return false;
    hands_.Wait(1);
    if (!hands_.Tap("DialogMission/DialogMid/Start")) return false;
    // Up to 40 looks, 0.25 seconds apart, give the mission about 10 seconds to load. It may begin
    // in any of these three areas.
    for (int i = 0; i < 40; ++i) {
        const std::string scene = Scene();
        if (scene == "Farm" || scene == "Factory" || scene == "Store") return true;
        hands_.Wait(0.25f);
    }
    return false;
}

// The order matters: the result and quit checks come before any touch, and overlays come before
// the plan, since a dialog would take or block the plan's taps.
bool PlayerBot::Step()
{
    if (hands_.quit()) return false;
    if (ResultShown()) return false;
    const std::string scene = Scene();
    if (scene == "VilageResearch") {
        // The village survey opens from the town: a tutorial may go on in it, else back.
        if (Overlays()) return true;
        // The outcome of the wait is not needed: if the town has not come up, the next Step sees
        // the scene again and retries.
        if (!hands_.Tap("Vilage/BtnBack")) hands_.Wait(0.25f);
        hands_.WaitScene("Town", 5);
        return !hands_.quit();
    }
    if (scene != "Farm" && scene != "Factory" && scene != "Store" && scene != "Town") {
        hands_.Wait(0.25f);  // the mission's first area is still loading
        return !hands_.quit();
    }
    if (Overlays()) return true;
    if (!Think()) hands_.Wait(0.25f);
    return !hands_.quit();
}

bool PlayerBot::Overlays()
{
    if (State("common.isViewComplete") == true) {
        hands_.Wait(0.6f);  // the question scales in
        // The plan is asked each time the question is found open. A missed tap still ends in true,
        // so the next Step comes back here rather than letting the plan play under the dialog.
        if (!hands_.Tap(TakeEarlyEnd() ? "DialogAskResult/Main/Ok" : "DialogAskResult/Main/Cancel")) hands_.Wait(0.2f);
        hands_.Wait(0.6f);
        return true;
    }
    if (State("common.isEndGame") == true) {
        hands_.Wait(0.5f);
        return true;
    }
    // Tap returns false without running a frame when a button is not within reach, so trying each
    // of these in turn costs no game time.
    for (const char* close : {"CommonObject/NewItemsPopup/Main/BtnClose", "CommonObject/PanelChangeDolar/Main/BtnCancel",
                              "UI Root/TechnogyResult/Main/BtnAgree"})
        if (hands_.Tap(close)) {
            hands_.Wait(0.5f);
            return true;
        }
    // A place offer left open (a tutorial skipped under it) is declined.
    if (State("common.isGuide") != true && State("factory.isHelp") != true && TapUnder("PanelComfirmUnlock", "BtCancel")) {
        hands_.Wait(0.5f);
        return true;
    }
    // Four separate flags can announce a tutorial, and one is enough to hold the plan back.
    const bool guided = State("common.isGuide") == true || State("factory.isHelp") == true ||
                        State("town.isHelp") == true || State("help.shown") == true;
    if (guided) return Tutorial();
    // Outside tutorials the count goes back to zero, so the next one starts with a short tap and
    // not a hold.
    tutorialTries_ = 0;
    return false;
}

// Returns true even when it found nothing to touch, which keeps the plan from moving while a
// tutorial runs.
bool PlayerBot::Tutorial()
{
    // Progress shows in the steps and the panel's line; a touch that moved nothing is
    // tried again as a hold (some steps ask to keep the finger down).
    const int step = Int("help.farmStep") * 10000 + Int("help.storeStep") * 1000 + Int("help.factoryStep") * 10 +
                     Int("help.townStep");
    // The combined number is only compared for change. Farm step 2, store step 1 and factory step
    // 3 give 20000 + 1000 + 30 = 21030; when the factory step becomes 4 it is 21040, and the tries
    // start over.
    if (step != lastStep_) tutorialTries_ = 0;
    lastStep_ = step;
    if (State("help.skipOffered") == true && hands_.Tap("PanelHelp/Skip")) {
        hands_.Wait(0.5f);
        return true;
    }
    // The panel speaking with its next arrow waits for a touch on it.
    if (hands_.Tap("PanelHelp/BtnNext")) {
        hands_.Wait(0.5f);
        return true;
    }
    // Tries alternate: 0 is a short tap, 1 holds for 0.7 seconds, 2 is a short tap again, until
    // the step changes.
    const float hold = tutorialTries_ % 2 == 1 ? 0.7f : 0.f;
    std::optional<engine::Vec2> at = FirstPointer("CircleHelp");
    if (!at) at = FirstPointer("HandTapHelp");
    if (at) {
        ++tutorialTries_;
        hands_.TapAt(*at, hold);
        hands_.Wait(0.6f);
        return true;
    }
    hands_.Wait(0.3f);
    return true;
}

// Adds the yield of the breed's cells at whatever stage, so ripe cells not yet harvested are
// counted too.
int PlayerBot::Growing(int breed) const
{
    int n = 0;
    const Json cells = State("farm.cells");
    for (const Json& c : cells)
        if (c.value("id", 0) == breed) n += c.value("yield", 0);
    return n;
}

// Each material must cover all copies together: a recipe quantity of 2 for 3 copies needs 6 in
// stock. A product with an empty recipe is refused, as the loop alone would let it through.
bool PlayerBot::CanMake(const ProductRow& product, int copies) const
{
    for (const auto& [material, quantity] : product.recipe)
        if (Material(material) < quantity * copies) return false;
    return !product.recipe.empty();
}

// Being there already costs no frames. Otherwise the tap gets 5 seconds to bring the scene, and
// half a second more lets it settle before the caller's next touch. An area not in the table gives
// false.
bool PlayerBot::GoTo(const std::string& area)
{
    if (Scene() == area) return true;
    static const std::pair<const char*, const char*> buttons[] = {
        {"Farm", "CommonObject/Btn_Farm"},
        {"Factory", "CommonObject/Btn_Factory"},
        {"Store", "CommonObject/Btn_Shop"},
        {"Town", "CommonObject/Btn_City"},
    };
    for (const auto& [scene, button] : buttons) {
        if (area != scene) continue;
        if (!hands_.Tap(button)) return false;
        if (!hands_.WaitScene(area, 5)) return false;
        hands_.Wait(0.5f);
        return true;
    }
    return false;
}

bool PlayerBot::HarvestRipe()
{
    if (Scene() != "Farm") return false;
    const Json cells = State("farm.cells");
    bool any = false;
    // The tap stands left of the || so that it is still made for later cells once any is true. The
    // result says that something was touched, not that the harvest was confirmed.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].value("id", 0) > 0 && cells[i].value("stage", 0) == 3)
            any = hands_.Tap(kCell + std::to_string(i)) || any;
    if (any) hands_.Wait(0.2f);
    return any;
}

bool PlayerBot::CureSick()
{
    if (Scene() != "Farm") return false;
    const Json cells = State("farm.cells");
    bool any = false;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].value("id", 0) > 0 && cells[i].value("status", "") == "sick") {
            // As in HarvestRipe, the tap comes before the || so one success does not skip the
            // remaining sick cells.
            any = hands_.Tap(kCell + std::to_string(i)) || any;
            hands_.Wait(0.2f);
        }
    return any;
}

int PlayerBot::EmptyCell(int area) const
{
    const Json cells = State("farm.cells");
    const Json open = State("farm.open");
    for (std::size_t i = 0; i < cells.size() && i < open.size(); ++i) {
        // Cells 0 to 11 belong to area 1, 12 to 17 to area 2 and the rest to area 3, so cell 14 is
        // in area 2. OpenCell splits them the same way and must change along with this.
        const int a = i < 12 ? 1 : i < 18 ? 2 : 3;
        if (a != area || open[i] != true || cells[i].value("id", 0) != 0) continue;
        // Reach can be tested only while the farm is on screen. From another scene the answer
        // rests on state alone, which lets a plan ask before walking there.
        if (Scene() == "Farm" && !TouchPlayer::PointOf(kCell + std::to_string(i))) continue;
        return static_cast<int>(i);
    }
    return -1;
}

// The price is checked before anything is touched, so a breed that cannot be paid for does not
// leave the frame open.
bool PlayerBot::Plant(int cell, int breed)
{
    if (Scene() != "Farm" || cell < 0) return false;
    const BreedRow* row = tables_.Breed(breed);
    if (!row || Money() < row->price) return false;
    // The frame lists the mission's breeds of the cell's kind, in the order of the list.
    int item = -1, k = 0;
    for (const Json& b : State("farm.breeds")) {
        const int id = b.get<int>();
        // Breeds of other areas do not advance k, as they take no place in this frame. If the list
        // holds breeds A, X, B and only X is of another area, B gets k = 1 and is tapped as Item1.
        if (GameTables::AreaOfBreed(id) != GameTables::AreaOfBreed(breed)) continue;
        if (id == breed) item = k;
        ++k;
    }
    // Only Items 0 to 3 are tapped; a breed further down the list is treated as not plantable.
    if (item < 0 || item > 3) return false;
    if (!hands_.Tap(kCell + std::to_string(cell))) return false;
    hands_.Wait(0.35f);
    // The frame must have opened for this very cell, or the tap on an item could plant somewhere
    // else.
    if (Int("farm.panel.indexPopup") != cell) return false;
    const bool planted = hands_.Tap(kFrameItem + std::to_string(item));
    hands_.Wait(0.35f);
    // The tap alone proves nothing; the cell has to hold the breed afterwards.
    return planted && Int("farm.cells." + std::to_string(cell) + ".id") == breed;
}

// Handles one machine per call and skips those already under repair, so several broken machines
// take several calls.
bool PlayerBot::RepairBroken()
{
    if (Scene() != "Factory") return false;
    for (MachineController* m : MachineController::Machines())
        if (m->isFail && !m->isRePairting && hands_.Tap(m->gameObject())) {
            hands_.Wait(0.3f);
            return true;
        }
    return false;
}

int PlayerBot::Machines(int type) const
{
    // The floor lists its machines once the factory has been opened; until then the
    // mission's records say what stands there.
    int n = 0;
    for (const Json& m : State("factory.machines"))
        if (m.value("type", 0) == type) ++n;
    // Once the floor exists its own list is the truth, even when it is empty for this type.
    if (State("factory.isCreat") == true) return n;
    // Before that the larger number wins: none listed and a record of 2 gives 2.
    for (const Json& r : State("mission.factoryDataMission.machinedatas"))
        if (r.value("iDMachine", 0) == type) return std::max(n, r.value("currentNumber", 0));
    return n;
}

int PlayerBot::FreeQueue(int type) const
{
    // Broken machines still count as listed. Otherwise the subtraction below would take them for
    // machines not yet on the floor and credit them with an empty queue.
    int room = 0, listed = 0;
    for (const Json& m : State("factory.machines"))
        if (m.value("type", 0) == type) ++listed;
    // Machines the floor has not listed yet (the factory not opened) stand idle.
    room += (Machines(type) - listed) * MachineController::QueueCapacity(1);
    for (const Json& m : State("factory.machines"))
        if (m.value("type", 0) == type && m.value("broken", false) == false)
            room += std::max(0, MachineController::QueueCapacity(m.value("level", 1)) -
                                    static_cast<int>(m.value("queue", Json::array()).size()));
    return room;
}

// Returns what was really ordered, which can be less than count when queues fill, materials run
// out or a tap is not accepted.
int PlayerBot::Order(int product, int count)
{
    if (Scene() != "Factory" || count <= 0) return 0;
    const ProductRow* row = tables_.Product(product);
    if (!row) return 0;
    // The machine with the shortest queue first: a player shares the work out rather
    // than stacking one machine while its twins stand idle.
    std::vector<MachineController*> able;
    // idMachineType counts from 0 and the product's machine from 1, hence the + 1. The machine's
    // level must also have reached the product's unlock level.
    for (MachineController* m : MachineController::Machines())
        if (m->idMachineType + 1 == row->machine && !m->isFail && m->levelMachine >= row->unlockLevel) able.push_back(m);
    // A stable sort keeps machines with equally long queues in floor order, so the choice is
    // repeatable.
    std::stable_sort(able.begin(), able.end(), [](const MachineController* a, const MachineController* b) {
        return a->IDProductQueue.size() < b->IDProductQueue.size();
    });
    int ordered = 0;
    for (MachineController* m : able) {
        if (ordered >= count) break;
        // With count 3 and room for 2 here, two are ordered on this machine and the third goes to
        // the next in line.
        const int room = MachineController::QueueCapacity(m->levelMachine) - static_cast<int>(m->IDProductQueue.size());
        if (room <= 0) continue;
        if (!hands_.Tap(m->gameObject())) continue;
        hands_.Wait(0.4f);
        engine::Object* button = nullptr;
        if (engine::Transform* list = m->gameObject().transform.Find("buttonView"))
            for (engine::Transform* child : list->children())
                if (auto* b = child->gameObject().GetComponent<ButtonInPopupController>())
                    if (!b->isMachineButton && b->IDbutton == product) button = &child->gameObject();
        // Materials are checked again before each copy, since the stock may no longer cover the
        // next one.
        for (int i = 0; button && i < room && ordered < count && CanMake(*row); ++i) {
            const std::size_t before = m->IDProductQueue.size();
            if (!hands_.Tap(*button)) break;
            hands_.Wait(0.1f);
            // A queue that did not grow means the order was not taken, so further taps on this
            // button are given up.
            if (m->IDProductQueue.size() <= before) break;
            ++ordered;
        }
        // Closing the list: a touch on the machine again.
        hands_.Wait(0.2f);
    }
    return ordered;
}

// Success is judged by the number of machines of this type before and after, not by the taps
// having landed.
bool PlayerBot::Build(int machine)
{
    if (Scene() != "Factory") return false;
    const MachineRow* row = tables_.Machine(machine);
    if (!row || Money() < row->price) return false;
    std::vector<int> taken;
    for (const Json& m : State("factory.machines")) taken.push_back(m.value("place", 0));
    const int before = Machines(machine);
    for (int place = 1; place <= 6; ++place) {
        if (std::count(taken.begin(), taken.end(), place)) continue;
        const std::string path = "ButtonBG/" + std::to_string(place);
        engine::Object* tile = engine::Object::Find(path);
        auto* open = tile ? tile->GetComponent<ClickBackGround>() : nullptr;
        // Only unlocked places can take a machine; buying a locked one is left to UnlockPlace.
        if (!open || !open->isUnLock) continue;
        if (!hands_.Tap(path)) continue;
        hands_.Wait(0.5f);
        engine::Object* list = engine::Object::Find(path + "/buttonView");
        if (!list) continue;
        for (engine::Transform* child : list->transform.children()) {
            auto* b = child->gameObject().GetComponent<ButtonInPopupController>();
            // The list's buttons are told apart by isMachineButton as well as by number, because
            // Order looks for product buttons by the same IDbutton field.
            if (!b || !b->isMachineButton || b->IDbutton != machine) continue;
            hands_.Tap(child->gameObject());
            hands_.Wait(1.5f);
            return Machines(machine) > before;
        }
        // The first place whose list opened decides: if the machine is not offered there, the
        // other places are not tried.
        return false;
    }
    return false;
}

namespace {
// Searches depth first and does not enter inactive branches, so whatever it returns is active
// itself, with active holders up to the starting point.
engine::Object* FindUnder(engine::Transform& t, const std::string& name)
{
    for (engine::Transform* c : t.children()) {
        engine::Object& o = c->gameObject();
        if (o.isDestroyed() || !o.activeInHierarchy()) continue;
        if (o.name() == name) return &o;
        if (engine::Object* found = FindUnder(*c, name)) return found;
    }
    return nullptr;
}
} // namespace

bool PlayerBot::TapUnder(const std::string& root, const std::string& name)
{
    for (engine::Object* r : engine::World::Get().Named(root)) {
        if (r->isDestroyed() || !r->activeInHierarchy()) continue;
        // The first root that contains the name settles the result, even if the tap on it fails.
        // Roots without it are passed over.
        if (engine::Object* target = FindUnder(r->transform, name)) return hands_.Tap(*target);
    }
    return false;
}

// Tries one purchase per call, on the first locked cell of the area that a touch reaches.
bool PlayerBot::OpenCell(int area)
{
    if (Scene() != "Farm") return false;
    const Json open = State("farm.open");
    for (std::size_t i = 0; i < open.size(); ++i) {
        const int a = i < 12 ? 1 : i < 18 ? 2 : 3;
        if (a != area || open[i] == true) continue;
        if (!hands_.Tap(kCell + std::to_string(i))) continue;
        hands_.Wait(0.6f);
        const bool paid = TapUnder("PopupConfirmFarm", "BtnOK");
        hands_.Wait(0.6f);
        // Both are required: the confirm button was tapped and the state now shows the cell as
        // open. A refused payment therefore gives false.
        return paid && State("farm.open." + std::to_string(i)) == true;
    }
    return false;
}

bool PlayerBot::UnlockPlace()
{
    if (Scene() != "Factory") return false;
    for (int place = 1; place <= 6; ++place) {
        const std::string path = "ButtonBG/" + std::to_string(place);
        engine::Object* tile = engine::Object::Find(path);
        auto* c = tile ? tile->GetComponent<ClickBackGround>() : nullptr;
        if (!c || c->isUnLock) continue;
        if (!hands_.Tap(path)) continue;
        hands_.Wait(0.6f);
        const bool paid = TapUnder("PanelComfirmUnlock", "BtOK");
        hands_.Wait(0.6f);
        // Reads the live component again after the wait, so a confirm that did not unlock the
        // place counts as a failure.
        return paid && c->isUnLock;
    }
    return false;
}

// Uses state only and so can be asked from any scene, while FixStaff needs the store on screen to
// act on it.
bool PlayerBot::StaffInTrouble() const
{
    for (const Json& s : State("store.staff"))
        if (s.value("type", 0) > 0 && Problem(s.value("statement", ""))) return true;
    return false;
}

bool PlayerBot::FixStaff()
{
    if (Scene() != "Store") return false;
    const Json staff = State("store.staff");
    bool any = false;
    // The position in store.staff is also the counter's number, so slots without an employee are
    // skipped in the loop and not removed from the list.
    for (std::size_t i = 0; i < staff.size(); ++i)
        if (staff[i].value("type", 0) > 0 && Problem(staff[i].value("statement", ""))) {
            any = hands_.Tap("UI Root/PanelEmployee/Staffs/Counter" + std::to_string(i) + "/Hit") || any;
            hands_.Wait(0.2f);
        }
    return any;
}

// Gives an empty string as well when the right item is already selected, which keeps
// SetWeatherGift from opening the box again.
std::string PlayerBot::WeatherItemWanted() const
{
    if (State("store.isUsingItemWeather") != true) return {};
    const std::string weather = State("common.weatherDay").is_string() ? State("common.weatherDay").get<std::string>() : "";
    const std::string item = weather == "nang" ? "Kem" : weather == "mua" ? "O" : weather == "tuyet" ? "Gangtay" : "";
    if (item.empty() || State("common.itemSelected") == item) return {};
    return item;
}

bool PlayerBot::SetWeatherGift()
{
    const std::string item = WeatherItemWanted();
    if (item.empty() || Scene() != "Store") return false;
    if (!hands_.Tap("UI Root/PanelEmployee/GiftBox")) return false;
    hands_.Wait(0.5f);
    const bool put = hands_.Tap("UI Root/PanelEmployee/GiftBox/KhungItem/Items/" + item);
    hands_.Wait(0.5f);
    // The selection is read back, so a tap on the item that changed nothing is reported as false.
    return put && State("common.itemSelected") == item;
}

int PlayerBot::MachineLevel(int type) const
{
    for (const Json& r : State("mission.factoryDataMission.machinedatas"))
        if (r.value("iDMachine", 0) == type) return r.value("currentLevel", 1);
    // No record gives 0, while a record without a level counts as level 1, so callers can tell the
    // two apart.
    return 0;
}

// A busy flag already set returns false before the walk to the town.
bool PlayerBot::Research(int technology, int budget, int* cost)
{
    if (State("town.townsBusy.5") == true || !GoTo("Town")) return false;
    bool started = false;
    if (hands_.Tap("Town/Buildings/Technology")) {
        hands_.Wait(0.5f);
        const Json list = State("town.technogy.iDChange");
        // The position in iDChange is the number of the item on the panel, so the technology is
        // looked up by value and tapped by index.
        for (std::size_t i = 0; list.is_array() && i < list.size() && !started; ++i) {
            if (list[i] != technology) continue;
            if (!hands_.Tap("UI Root/PanelTechnogy/Main/List/Item" + std::to_string(i))) break;
            hands_.Wait(0.3f);
            // The price is passed on only when the panel shows the technology asked for, and
            // before the budget test, so the caller learns it even when it is too high. Otherwise
            // cost keeps its old value.
            if (cost && Int("town.technogy.iDSelected") == technology) *cost = Int("town.technogy.cost");
            if (Int("town.technogy.iDSelected") != technology ||
                Int("town.technogy.levelSelected") >= Int("town.technogy.maxSelected") ||
                Int("town.technogy.cost") > budget)
                break;
            hands_.Tap("UI Root/PanelTechnogy/Main/Info/BtnUpgrade");
            hands_.Wait(0.3f);
            started = State("town.townsBusy.5") == true;
        }
    }
    // The breaks above leave only the loop, so the panel is closed whether or not the research
    // started.
    CloseHouse();
    return started;
}

// Closes at most one panel per call, the first whose button a touch reaches, and returns false
// when none was open.
bool PlayerBot::CloseHouse()
{
    for (const char* close : {"UI Root/PanelStaffHouse/Main/BtnClose", "UI Root/PanelLottery/Main/BtnClose",
                              "UI Root/PanelTechnogy/Main/BtnClose"})
        if (hands_.Tap(close)) {
            hands_.Wait(0.5f);
            return true;
        }
    return false;
}

bool PlayerBot::Hire(int type)
{
    if (!GoTo("Town")) return false;
    bool hired = false;
    if (hands_.Tap("Town/Buildings/StaffHouse")) {
        hands_.Wait(0.5f);
        if (hands_.Tap("UI Root/PanelStaffHouse/Main/Staffs/staff" + std::to_string(type))) {
            hands_.Wait(0.3f);
            const int staff = Int("store.numberOfStaff");
            // The same action button serves hiring and training, so the caption is checked first
            // to be sure the tap hires.
            if (State("town.staffHouse.caption") == "Hire" && Int("town.staffHouse.cost") <= Money() &&
                hands_.Tap("UI Root/PanelStaffHouse/Main/BtnAction")) {
                hands_.Wait(0.3f);
                hired = Int("store.numberOfStaff") > staff;
            }
        }
    }
    CloseHouse();
    return hired;
}

bool PlayerBot::Train()
{
    if (!GoTo("Town")) return false;
    bool started = false;
    if (hands_.Tap("Town/Buildings/StaffHouse")) {
        hands_.Wait(0.5f);
        for (const Json& s : State("store.staff")) {
            const int type = s.value("type", 0);
            // Once a training has started the remaining employees are passed over, so a call
            // starts at most one.
            if (type <= 0 || started) continue;
            if (!hands_.Tap("UI Root/PanelStaffHouse/Main/Staffs/staff" + std::to_string(type))) continue;
            hands_.Wait(0.3f);
            // Leaves at least 300 in hand: a training that costs 200 is started only with 500 or
            // more.
            if (State("town.staffHouse.caption") == "Train" && State("town.staffHouse.actionEnabled") != false &&
                Int("town.staffHouse.cost") + 300 <= Money() && hands_.Tap("UI Root/PanelStaffHouse/Main/BtnAction")) {
                hands_.Wait(0.3f);
                started = Int("town.staffHouse.indexTraining") >= 0;
            }
        }
    }
    CloseHouse();
    return started;
}

bool PlayerBot::SpinLottery()
{
    if (!GoTo("Town")) return false;
    bool spun = false;
    if (hands_.Tap("Town/Buildings/Lottery")) {
        hands_.Wait(0.5f);
        const int diamonds = Int("player.diamond");
        if (hands_.Tap("UI Root/PanelLottery/Main/BtnSpin")) {
            // Either sign proves the spin: the diamonds went down, or the wheel is already
            // turning.
            spun = Int("player.diamond") < diamonds || State("town.lottery.isSpinning") == true;
            // Waits up to 40 rounds of 0.25 seconds for the wheel, taking the award as soon as it
            // can be touched, so that the panel is closed after the spin and not during it.
            for (int i = 0; i < 40 && State("town.lottery.isSpinning") == true; ++i) {
                hands_.Wait(0.25f);
                if (hands_.Tap("UI Root/PanelLottery/Award")) hands_.Wait(0.5f);
            }
        }
    }
    CloseHouse();
    return spun;
}
