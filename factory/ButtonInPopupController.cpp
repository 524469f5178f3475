/*
 * Turns a press on a popup entry into a card shown while held or an action on release.
 * OnPointerDown starts a timer, Update advances it and calls HoldPassed once it exceeds the tap
 * limit, and OnPointerUp applies the same limit to choose between removing the card and acting.
 * Machine buttons act through CreatMachine, product buttons through CreatProduct, which leaves the
 * decision to MachineController. The tutorial's step counter is read and advanced in these same
 * handlers, so it also limits which taps count.
 */
#include "factory/ButtonInPopupController.h"

#include <algorithm>

#include "core/CommonObjectScript.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "factory/ButtonViewController.h"
#include "factory/CameraController.h"
#include "factory/CoinsFallController.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/FactoryFloorObjects.h"
#include "factory/FactoryScenesController.h"
#include "factory/FullQueuController.h"
#include "factory/MachineController.h"
#include "factory/MaterialFallController.h"
#include "factory/MaterialFrameController.h"
#include "factory/ViewInforMachineControler.h"
#include "presentation/AudioControl.h"

using engine::Object;

namespace {
constexpr int kTutorialMission = 1;

bool Alive(Object* o) { return o && Object::FindById(o->id()) && !o->isDestroyed(); }
} // namespace

void ButtonInPopupController::AddCommonObject(int dollar, int diamond)
{
    if (!(dollar < 0 && CommonObjectScript::dollar < dollar))
        CommonObjectScript::AddDollarThrough(CommonObjectScript::Current(), dollar);
    if (diamond != 0) VariableSystem::AddDiamond(diamond);
}

void ButtonInPopupController::Awake()
{
    audioControl = AudioControl::Instance();
    // The button must sit directly under its popup list. In a product popup the list's parent is
    // the machine; under a floor place there is no MachineController, so machineSelected stays
    // null and the product methods return early.
    if (Object* list = popup())
        if (Object* owner = list->parent()) machineSelected = owner->GetComponent<MachineController>();
}

void ButtonInPopupController::OnDestroy()
{
    // Clears the shared pointer only if it still names this button, so a later selection survives
    // and no pointer to a destroyed button remains.
    if (buttonProductSelect == this) buttonProductSelect = nullptr;
}

Object* ButtonInPopupController::popup() const { return gameObject().parent(); }

void ButtonInPopupController::OnPointerDown(const engine::PointerEvent&)
{
    transform().localScale = {1.1f, 1.1f, 1};
    timeClick = 0;
    shown_ = false;
    if (isMachineButton) {
        machinePrefabs = FactoryScenesController::machineTemplatePrefix + std::to_string(IDbutton);
    } else {
        buttonProductSelect = this;
    }
    isClickButton = true;
}

void ButtonInPopupController::Update()
{
    if (FactoryFloorHelp::Active()) ViewHelp();
    if (!isClickButton) return;
    timeClick += engine::Time::deltaTime();
    // shown_ limits the hold action to one per press while the timer keeps running for
    // OnPointerUp. With frames of 1/60 s, nine add up to 0.15 and still count as a tap; the tenth,
    // at about 0.167, calls HoldPassed.
    if (!shown_ && !IsTap(timeClick)) {
        shown_ = true;
        HoldPassed();
    }
}

void ButtonInPopupController::HoldPassed()
{
    const bool tutorial = FactoryFloorHelp::Active() && VariableSystem::mission == kTutorialMission;
    if (isMachineButton) {
        CreatInforMachine();
        if (tutorial && FactoryFloorHelp::Step() == 4) {
            FactoryFloorHelp::Step() = 5;
            FactoryFloorHelp::RemoveAll("HandTapHelp");
        }
        return;
    }
    const ProductInfomation* p = FactoryScenesController::ProductInfo(IDbutton);
    // The machine's current level wins over the button's own levelMachine. At level 1, a product
    // with levelMachineUnlock 3 gives a note ending in 3 instead of the recipe.
    const int level = machineSelected ? machineSelected->levelMachine : levelMachine;
    if (p && level < p->levelMachineUnlock) {
        if (machineSelected)
            CreatNote(&machineSelected->gameObject(), {1.2f, 1.2f, 1}, {0, 0, 0},
                      FactoryScenesController::Text("UNLOCKPRODUCT") + std::to_string(p->levelMachineUnlock));
    } else {
        CreatInforMaterialProduct(IDbutton);
    }
    if (tutorial && FactoryFloorHelp::Step() == 11) {
        FactoryFloorHelp::Step() = 12;
        FactoryFloorHelp::RemoveAll("HandTapHelp");
    }
}

void ButtonInPopupController::OnPointerUp(const engine::PointerEvent&)
{
    if (!isClickButton) return;
    transform().localScale = {1, 1, 1};
    isClickButton = false;
    // Must be read before timeClick is zeroed, or every release would look like a tap.
    const bool tap = IsTap(timeClick);
    timeClick = 0;
    const bool help = FactoryFloorHelp::Active() && VariableSystem::mission == kTutorialMission;
    const bool helpAny = FactoryFloorHelp::Active();
    if (isMachineButton) {
        if (!tap) {
            DestroyInfoMachine();
            if (help && FactoryFloorHelp::Step() == 5) FactoryFloorHelp::Step() = 6;
            return;
        }
        // Without help a tap buys at once. In the first mission's tutorial it counts only at step
        // 6, and during help in another mission it does nothing. Product taps below follow the
        // same pattern with step 15.
        if (!helpAny) {
            CreatMachine();
        } else if (help && FactoryFloorHelp::Step() == 6) {
            CreatMachine();
            FactoryFloorHelp::Step() = 7;
        }
        return;
    }
    if (!tap) {
        DestroyInforMaterialProduct();
        if (help && FactoryFloorHelp::Step() == 12) FactoryFloorHelp::Step() = 13;
        return;
    }
    if (!helpAny) {
        CreatProduct();
    } else if (help && FactoryFloorHelp::Step() == 15) {
        FactoryFloorHelp::Step() = 16;
        CreatProduct();
        FactoryFloorHelp::RemovePointers();
    }
}

void ButtonInPopupController::ViewHelp()
{
    if (VariableSystem::mission != kTutorialMission) return;
    // Steps 4 and 11 prompt a hold, which HoldPassed answers; steps 6 and 15 prompt a tap, which
    // OnPointerUp answers.
    const int step = FactoryFloorHelp::Step();
    Object* self = &gameObject();
    if (isMachineButton) {
        if (step == 4) FactoryFloorHelp::ShowPointer(self, "HandTapHelp", {1, 1, 1});
        if (step == 6) {
            FactoryFloorHelp::ShowPointer(self, "CircleHelp", {0.3f, 0.3f, 1});
            FactoryFloorHelp::ShowPointer(self, "HandHelp", {1, 1, 1});
        }
    } else {
        if (step == 11) FactoryFloorHelp::ShowPointer(self, "HandTapHelp", {1, 1, 1});
        if (step == 15) {
            FactoryFloorHelp::ShowPointer(self, "CircleHelp", {0.3f, 0.3f, 1});
            FactoryFloorHelp::ShowPointer(self, "HandHelp", {1, 1, 1});
        }
    }
}

// Returns null if the money is short or no machine could be made, and both exits come before any
// record, list or balance changes.
MachineController* ButtonInPopupController::CreatMachine()
{
    CommonObjectScript* common = CommonObjectScript::Current();
    if (CommonObjectScript::dollar < costMachine) {
        FactoryFloorObjects::CollapseOpenPopups();
        // Passes on the missing amount: a cost of 500 with 320 in hand gives 180.
        if (common) common->ChangeDolar(costMachine - CommonObjectScript::dollar);
        return nullptr;
    }
    const int place = FactoryScenesController::IDBackGroundButton;
    auto& records = MissionData::factoryDataMission.machinedatas;
    // The list is sorted by machine id while indextInList is the record's file index: find
    // the record by that index instead of using it as a position.
    auto record = std::find_if(records.begin(), records.end(), [&](const MachineInData& r) { return r.index == indextInList; });
    // Turns the record into its place in the sorted list: a record with index 7 stored third gives
    // position 2. If none matches, indextInList itself is passed and the record updates below are
    // skipped.
    const int position = record == records.end() ? indextInList : static_cast<int>(record - records.begin());
    MachineController* machine =
        MachineController::Creat(IDbutton, place, costMachine, levelMachine, position, nameMachine, false);
    if (!machine) {
        engine::Log::Warning("ButtonInPopup: no machine template " + machinePrefabs);
        return nullptr;
    }
    machineClone = &machine->gameObject();
    if (record != records.end()) record->currentNumber += 1;
    if (Object* coins = engine::Templates::Instantiate(coinsPrefabs, machineClone)) {
        coins->transform.localPosition = {0, 0, -1};
        if (auto* c = coins->GetComponent<CoinsFallController>()) c->value = costMachine;
        coinsClone = coins;
    }
    const std::string placeName = std::to_string(place);
    Object* placeObject = popup() ? popup()->parent() : nullptr;
    if (placeObject) {
        FactoryFloorObjects::DestroyChild(placeObject, "buttonView");
        FactoryFloorObjects::DestroyChild(placeObject, "Lock");
        FactoryFloorObjects::DestroyChild(placeObject, "Cicle");
    }
    if (record != records.end() && record->startLevel < record->maxLevel)
        FactoryScenesController::ListMachineHaved.push_back(record->iDMachine);
    // ButtonBackGroundController::SetStatusLock reads this list to remove the locks of occupied
    // places.
    FactoryScenesController::IDCreatMachine.push_back(place);
    // Charged last, so a missing machine template costs nothing.
    AddCommonObject(-costMachine, 0);
    return machine;
}

void ButtonInPopupController::CreatProduct()
{
    if (!machineSelected) return;
    const ProductInfomation* p = FactoryScenesController::ProductInfo(IDbutton);
    if (!p) return;
    // OrderProduct decides whether the order is accepted. Only Ordered starts the falling
    // materials and refreshes the queue; other results may show a note, and a lack of material
    // also greys the icon.
    const MachineController::OrderResult result = machineSelected->OrderProduct(*p, indextInList);
    isAllowCreatProduct = result == MachineController::OrderResult::Ordered;
    if (isAllowCreatProduct) {
        CreateMaterialFall(IDbutton);
        SetDataProductQueue();
        return;
    }
    if (result == MachineController::OrderResult::LackOfMaterial) SetGrey();
    const std::string note = MachineController::NoteFor(result, *p);
    if (!note.empty()) CreatNote(&machineSelected->gameObject(), {1.2f, 1.2f, 1}, {0, 0, 0}, note);
}

// Only tests the stock and orders nothing, but a failed test has the side effect of greying the
// icon. An unknown product counts as failed.
bool ButtonInPopupController::CheckAllowCreatProduct()
{
    const ProductInfomation* p = FactoryScenesController::ProductInfo(IDbutton);
    const auto& stock = CommonObjectScript::arrayMaterials;
    const bool ok = p && p->HasMaterials(stock.data(), static_cast<int>(stock.size()));
    if (!ok) SetGrey();
    return ok;
}

void ButtonInPopupController::SetGrey()
{
    const auto& grey = ButtonViewController::listSpriteBlackWhite;
    // The grey sprites start at button id 7: id 7 takes entry 0 and id 10 takes entry 3. Ids
    // outside the list keep their sprite.
    const int at = IDbutton - 7;
    if (at < 0 || at >= static_cast<int>(grey.size())) return;
    if (auto* s = GetComponent<engine::SpriteRenderer>()) s->SetSprite(grey[static_cast<std::size_t>(at)]);
}

void ButtonInPopupController::SetDataProductQueue()
{
    if (machineSelected) machineSelected->RefreshQueue();
}

void ButtonInPopupController::CreatInforMachine()
{
    if (Alive(machineInforClone) || !popup()) return;
    Object* card = engine::Templates::Instantiate(machineInforPrefabs, popup());
    if (!card) return;
    card->SetName("MachineInfor");
    card->transform.localPosition = {1.1f, 1.6f, -1};
    if (auto* c = card->GetComponent<ViewInforMachineControler>()) {
        // The card counts machines from 0, so button 3 passes 2.
        c->iDMachine = IDbutton - 1;
        c->levelMachine = levelMachine;
    }
    machineInforClone = card;
}

void ButtonInPopupController::DestroyInfoMachine()
{
    if (Alive(machineInforClone)) Object::Destroy(machineInforClone);
    machineInforClone = nullptr;
    // The lookup by name also removes a card under this popup that machineInforClone does not
    // point to.
    if (popup()) FactoryFloorObjects::DestroyChild(popup(), "MachineInfor");
}

void ButtonInPopupController::CreatInforMaterialProduct(int id)
{
    if (!machineSelected) return;
    const ProductInfomation* p = FactoryScenesController::ProductInfo(id);
    if (!p) return;
    // Sell is hidden while the recipe is up; DestroyInforMaterialProduct brings it back on
    // release.
    FindAndSetVisibleSell(false);
    Object* machine = &machineSelected->gameObject();
    FactoryFloorObjects::DestroyChild(machine, "Material");
    // The template depends on the number of materials: two give "Factory/Material/Material02".
    materialPrefabs = "Factory/Material/Material0" + std::to_string(p->MaterialCount());
    Object* frame = engine::Templates::Instantiate(materialPrefabs, machine);
    if (!frame) return;
    frame->SetName("Material");
    frame->transform.localPosition = {0, 0.2f, -3};
    if (auto* c = frame->GetComponent<MaterialFrameController>()) {
        c->listIDMaterialTemp = p->listIDMaterial;
        c->nameProduct = FactoryScenesController::Text(p->productionName);
    }
    materialClone = frame;
}

void ButtonInPopupController::DestroyInforMaterialProduct()
{
    if (machineSelected) FactoryFloorObjects::DestroyChild(&machineSelected->gameObject(), "Material");
    materialClone = nullptr;
    // The mission test keeps a hold from revealing Sell before missionSell is reached.
    if (VariableSystem::mission >= ButtonViewController::missionSell) FindAndSetVisibleSell(true);
}

void ButtonInPopupController::CreateMaterialFall(int id)
{
    if (!machineSelected) return;
    const ProductInfomation* p = FactoryScenesController::ProductInfo(id);
    if (!p) return;
    materialFallPrefabs = "Factory/Material/MaterialFall0" + std::to_string(p->MaterialCount());
    Object* fall = engine::Templates::Instantiate(materialFallPrefabs);
    if (!fall) return;
    // The fall has no parent, so it is placed from the machine's world position: a machine at (2,
    // 1, 0) puts it at (2, 1.3, -4).
    fall->transform.localPosition = machineSelected->transform().position() + engine::Vec3{0, 0.3f, -4};
    if (auto* c = fall->GetComponent<MaterialFallController>()) c->listIDMaterial = p->listIDMaterial;
}

void ButtonInPopupController::FindAndSetVisibleSell(bool visible)
{
    if (!popup()) return;
    if (engine::Transform* sell = popup()->transform.Find("Sell")) sell->gameObject().SetActive(visible);
}

void ButtonInPopupController::CreatNote(engine::Object* parent, engine::Vec3 localScale, engine::Vec3 localPosition,
                                        const std::string& text)
{
    // Each button keeps one note at a time, so repeated failed taps do not stack them.
    if (!parent || Alive(fullQueueClone)) return;
    Object* note = engine::Templates::Instantiate(fullQueuePrefabs, parent);
    if (!note) return;
    note->transform.localScale = localScale;
    note->transform.localPosition = localPosition;
    if (auto* c = note->GetComponent<FullQueuController>()) c->SetText(text);
    fullQueueClone = note;
    CameraController::KeepNoteInView(note);
}
