/*
 * Builds the factory floor in the current scene and connects the machines to it through callback
 * hooks. Registration has to come first, because the layout files name their components by type;
 * BuildFactoryFloor does it itself when it has not happened yet. The build then runs from the
 * camera through the floor scene and the list of places to the UI root and the two dialogs, which
 * need that root as their parent. During play the hooks pass machine events on to the camera's
 * static fields, the product template and the tutorial's step counter.
 */
#include "factory/FactoryFloor.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/VariableSystem.h"
#include "engine/Camera2D.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/UiRoot.h"
#include "engine/World.h"
#include "factory/BackGroundController.h"
#include "factory/ButtonBackGroundController.h"
#include "factory/ButtonInPopupController.h"
#include "factory/ButtonPayController.h"
#include "factory/ButtonSellMachineController.h"
#include "factory/ButtonViewController.h"
#include "factory/CameraController.h"
#include "factory/CicleButtonController.h"
#include "factory/ClickBackGround.h"
#include "factory/CoinsFallController.h"
#include "factory/CountController.h"
#include "factory/DiamondController.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/FactoryRegistration.h"
#include "factory/FullQueuController.h"
#include "factory/MachineController.h"
#include "factory/MaterialFallController.h"
#include "factory/MaterialFrameController.h"
#include "factory/NameMachineController.h"
#include "factory/PanelComfirmController.h"
#include "factory/PanelComfirmUnlockController.h"
#include "factory/ProductController.h"
#include "factory/ViewInforMachineControler.h"

using engine::Color;
using engine::Object;
using engine::Vec3;

namespace {
const std::string kFloorScene = "Scenes/Factory/Floor";
const std::string kUnlockOffer = "Factory/Popup/" + PanelComfirmUnlockController::objectName;
const std::string kSaleConfirm = "Factory/Popup/" + PanelComfirmController::objectName;
// Set only by RegisterFactoryFloor. Registering the components alone leaves it false, so the first
// build still installs the machine hooks.
bool registered = false;

// ---------------------------------------------------------------- machine hooks

void SpawnProduct(MachineController& machine, int idProduct, Vec3 position, int layer)
{
    Object* o = engine::Templates::Instantiate(ProductController::templatePath);
    if (!o) return;
    // Only x and y of the given position are used; a product's depth is fixed at -1.
    o->transform.localPosition = {position.x, position.y, -1};
    if (auto* p = o->GetComponent<ProductController>()) {
        p->IDProduct = idProduct;
        p->countPosition = machine.idMachinePosition;
        p->sortingLayerID = layer;
    }
}

// Tells the camera which place was tapped through its static fields, and clears the drag state
// that Dragged sets.
void Tapped(int place)
{
    CameraController::IDPosition = place;
    CameraController::isDrag = false;
}

void Dragged() { CameraController::isDrag = true; }

int HelpStep() { return FactoryFloorHelp::Step(); }

// Moves the tutorial on when a machine is released at the step that waits for it; a press changes
// nothing. Mission 13 step 1 starts a repair, while mission 4 step 1 and mission 1 step 10 open
// the machine's popup. At any other step the touch has no effect here.
void MachineTutorialTouch(MachineController& machine, bool press)
{
    if (press) return;
    if (FactoryFloorHelp::At(13, 1)) {
        // Only a broken machine still waiting for its repair is the touch asked for.
        if (!machine.isFail || machine.isRePairting) return;
        FactoryFloorHelp::RemovePointers();
        if (engine::Transform* icon = machine.transform().Find("IconFail")) Object::Destroy(&icon->gameObject());
        machine.CreatRePair();
        // Once every machine is being repaired the lesson is learnt: the tutorial moves on.
        bool waiting = false;
        // With two broken machines the step stays at 1 while either still has isFail set and
        // isRePairting clear; it becomes 2 once neither does.
        for (const MachineController* m : MachineController::Machines()) waiting = waiting || (m->isFail && !m->isRePairting);
        if (!waiting) FactoryFloorHelp::Step() = 2;
    } else if (FactoryFloorHelp::At(4, 1)) {
        // The step changes before the popup opens, so whatever the opening runs already reads 2.
        // The branch for mission 1 keeps the same order with 11.
        FactoryFloorHelp::Step() = 2;
        FactoryFloorHelp::RemovePointers();
        machine.OpenMachinePopup();
    } else if (FactoryFloorHelp::At(1, 10)) {
        FactoryFloorHelp::Step() = 11;
        FactoryFloorHelp::RemovePointers();
        machine.OpenMachinePopup();
    }
}

// Keeps the ring and the hand on a machine while the tutorial waits for a touch on it. Repeated
// calls add no second pair, since ShowPointer returns a live pointer of the same name instead of
// making another.
void MachineViewHelp(MachineController& machine)
{
    const int mission = VariableSystem::mission;
    const int step = FactoryFloorHelp::Step();
    // The repair lesson marks only the machines still waiting for their repair.
    if (mission == 13 && step == 1 && (!machine.isFail || machine.isRePairting)) {
        FactoryFloorHelp::RemovePointer(&machine.gameObject(), "CircleHelp");
        FactoryFloorHelp::RemovePointer(&machine.gameObject(), "HandHelp");
        return;
    }
    if (((mission == 4 || mission == 13) && step == 1) || (mission == 1 && step == 10)) {
        FactoryFloorHelp::ShowPointer(&machine.gameObject(), "CircleHelp", {1, 1, 1});
        FactoryFloorHelp::ShowPointer(&machine.gameObject(), "HandHelp", {1, 1, 1});
    }
}

// ---------------------------------------------------------------- scene

engine::Label* LabelAt(Object& root, const std::string& path)
{
    engine::Transform* t = root.transform.Find(path);
    return t ? t->gameObject().GetComponent<engine::Label>() : nullptr;
}

// The newest live root of that name: the floor just built, not one of a scene being left.
Object* NewestRoot(const std::string& name)
{
    const auto& roots = engine::World::Get().roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if ((*it)->name() == name && !(*it)->isDestroyed()) return *it;
    return nullptr;
}

// The order of the paths fixes the indices in arrayLabel: title 0, question 1, OK 2, cancel 3. A
// label that is not found is stored as null, so the ones after it keep their index.
void AddUnlockOffer(Object& ui)
{
    Object* root = engine::Templates::Instantiate(kUnlockOffer, &ui);
    auto* offer = root ? root->GetComponent<PanelComfirmUnlockController>() : nullptr;
    if (!offer) return;
    for (const char* path : {"Main/Title", "Main/Question", "Main/BtOK/Label", "Main/BtCancel/Label"})
        offer->arrayLabel.push_back(LabelAt(*root, path));
}

// The label order differs from the unlock offer's: here the question comes last, at index 3, and
// the buttons are at 1 and 2. The amount has its own field, labelCoin, outside the list.
void AddSaleConfirm(Object& ui, Object* places)
{
    Object* root = engine::Templates::Instantiate(kSaleConfirm, &ui);
    auto* sale = root ? root->GetComponent<PanelComfirmController>() : nullptr;
    if (!sale) return;
    for (const char* path : {"Main/Title", "Main/BtOK/Label", "Main/BtCancel/Label", "Main/Question"})
        sale->labelComfirm.push_back(LabelAt(*root, path));
    if (engine::Transform* ok = root->transform.Find("Main/BtOK")) sale->buttonOk = &ok->gameObject();
    sale->labelCoin = LabelAt(*root, "Main/Value");
    sale->ButtonBG = places;
}
} // namespace

// Each string is the type name under which a layout file asks for the component, so renaming one
// here means changing the layout files as well.
void RegisterFactoryFloorComponents()
{
    using engine::Layout;
    Layout::RegisterComponent<CicleButtonController>("CicleButtonController");
    Layout::RegisterComponent<ButtonViewController>("ButtonViewController");
    Layout::RegisterComponent<ButtonInPopupController>("ButtonInPopupController");
    Layout::RegisterComponent<ButtonSellMachineController>("ButtonSellMachineController");
    Layout::RegisterComponent<CountController>("CountController");
    Layout::RegisterComponent<FullQueuController>("FullQueuController");
    Layout::RegisterComponent<DiamondController>("DiamondController");
    Layout::RegisterComponent<CoinsFallController>("CoinsFallController");
    Layout::RegisterComponent<ButtonPayController>("ButtonPayController");
    Layout::RegisterComponent<NameMachineController>("NameMachineController");
    Layout::RegisterComponent<ViewInforMachineControler>("ViewInforMachineControler");
    Layout::RegisterComponent<MaterialFrameController>("MaterialFrameController");
    Layout::RegisterComponent<MaterialFallController>("MaterialFallController");
    Layout::RegisterComponent<ProductController>("ProductController");
    Layout::RegisterComponent<BackGroundController>("BackGroundController");
    Layout::RegisterComponent<ButtonBackGroundController>("ButtonBackGroundController");
    Layout::RegisterComponent<PanelComfirmController>("PanelComfirmController");
    Layout::RegisterComponent<PanelComfirmUnlockController>("PanelComfirmUnlockController");
    // A place knows its number (1-6).
    Layout::RegisterComponent("ClickBackGround", [](Object& o, const nlohmann::json& entry, std::string& error) {
        auto* click = o.AddComponent<ClickBackGround>();
        // Each member of the entry is checked, so a misspelt one is reported and not ignored:
        // "buttonBGID": 2.5 fails with the whole-number message, "place": 2 with the
        // unknown-member one. An entry without buttonBGID is accepted and leaves the number at 0.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() != "buttonBGID" || !it.value().is_number_integer()) {
                error = it.key() == "buttonBGID" ? "\"buttonBGID\" is a whole number" : "unknown member \"" + it.key() + "\"";
                return false;
            }
            click->buttonBGID = it.value().get<int>();
        }
        return true;
    });
    RegisterFactoryFonts();
}

void RegisterFactoryFloor()
{
    RegisterFactoryFloorComponents();
    // The hooks are static on MachineController, so one assignment serves all machines, and
    // assigning them again just writes the same functions.
    MachineController::hooks.spawnProduct = SpawnProduct;
    MachineController::hooks.tapped = Tapped;
    MachineController::hooks.dragged = Dragged;
    MachineController::hooks.tutorialTouch = MachineTutorialTouch;
    MachineController::hooks.helpStep = HelpStep;
    MachineController::hooks.viewHelp = MachineViewHelp;
    registered = true;
}

void BuildFactoryFloor()
{
    if (!registered) RegisterFactoryFloor();
    // The places and dialogs are wired below before any of them wakes.
    engine::World::BuildScope scope;

    engine::Camera2D* camera = engine::Camera2D::main();
    Object* cameraObject = camera ? &camera->gameObject() : Object::Create("Main Camera");
    if (!camera) camera = cameraObject->AddComponent<engine::Camera2D>();
    camera->backgroundColor = Color::Rgb255(120, 96, 70);
    cameraObject->transform.localPosition = {0, 0, CameraController::depth};
    cameraObject->AddComponent<CameraController>();

    // If the floor does not load, or has no "ButtonBG" with its controller, the build ends early:
    // the camera stays set up, but no place is wired and no dialog is added.
    if (!engine::Layout::BuildScene(kFloorScene)) return;
    Object* places = NewestRoot("ButtonBG");
    auto* manager = places ? places->GetComponent<ButtonBackGroundController>() : nullptr;
    if (!manager) return;
    // Six null entries come first, so a place missing from the layout leaves a gap and does not
    // shift the others. EntryOf then gives the slot: place 6 goes to entry 0, place 4 to entry 2
    // and place 1 to entry 5.
    manager->buttonBackGroundClick.assign(6, nullptr);
    for (engine::Transform* child : places->transform.children())
        if (auto* click = child->gameObject().GetComponent<ClickBackGround>())
            manager->buttonBackGroundClick[static_cast<std::size_t>(ClickBackGround::EntryOf(click->buttonBGID))] =
                &child->gameObject();

    // An existing root is taken as it is; the sorting order of 20 is set only on a root made here.
    Object* ui = Object::Find("UI Root");
    if (!ui) {
        ui = Object::Create("UI Root");
        // The factory's dialogs cover the heads-up display.
        ui->AddComponent<engine::UiRoot>()->sortingOrder = 20;
    }
    // The places get their root only now, because it may have been created just above. Entries
    // left null are skipped.
    for (Object* o : manager->buttonBackGroundClick)
        if (auto* c = o ? o->GetComponent<ClickBackGround>() : nullptr) c->UIRoot = &ui->transform;
    AddUnlockOffer(*ui);
    AddSaleConfirm(*ui, places);
}
