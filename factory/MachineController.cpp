/*
 * Runs the machines of the factory floor from order to finished product. An accepted order takes
 * its materials from the shared stock and joins IDProductQueue and listIndext, which must stay in
 * step; Update then times the front product, and finishing it credits the mission record and the
 * product store. Update also rolls for breakdowns, picks the animation and hides the machine
 * outside the factory scene, where production goes on. Pointer events open the popups or start a
 * repair. Live machines register in a list that UpdateLevel and the state table walk.
 */
#include "factory/MachineController.h"

#include <nlohmann/json.hpp>

#include "engine/StateTable.h"

#include <algorithm>
#include <cmath>

#include "core/CommonObjectScript.h"
#include "core/LoadingScene.h"
#include "core/MissionData.h"
#include "core/WarningTextView.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "factory/CameraController.h"
#include "factory/FactoryScenesController.h"
#include "factory/ProductQueueController.h"
#include "factory/StorageController.h"
#include "meta/DialogShop.h"
#include "presentation/AudioControl.h"

using engine::Object;

namespace {
// Non-owning pointers, added in Awake and removed in OnDestroy.
std::vector<MachineController*> liveMachines;

const std::string kFactory = "Factory";
constexpr int kWarningBroken = 4;
constexpr int kWarningLack = 7;

bool InFactory() { return engine::SceneManager::ActiveSceneName() == kFactory; }

bool SceneLoading()
{
    LoadingScene* overlay = LoadingScene::Current();
    return overlay && overlay->async && !overlay->async->isDone;
}

void DestroyChild(Object& parent, const std::string& name)
{
    if (engine::Transform* t = parent.transform.Find(name)) Object::Destroy(&t->gameObject());
}

// Returns null when the template is missing, so callers must check before using the result. An
// empty name keeps the template's own.
Object* Spawn(const std::string& path, Object* parent, const std::string& name, engine::Vec3 localPosition)
{
    if (!engine::Templates::Has(path)) return nullptr;
    Object* o = engine::Templates::Instantiate(path, parent);
    if (!o) return nullptr;
    if (!name.empty()) o->SetName(name);
    o->transform.localPosition = localPosition;
    return o;
}

void Collapse(Object* o)
{
    if (!o) return;
    if (auto* a = o->GetComponent<engine::Animator>(); a && a->HasState("Collape"))
        a->SetTrigger("Collape");
    else
        Object::Destroy(o);
}
} // namespace

MachineController::Hooks MachineController::hooks;

const std::vector<MachineController*>& MachineController::Machines() { return liveMachines; }

// The fields are filled in after instantiation, and Start relies on them for the failure ration
// and the broken icon. Ids count from 1 while idMachineType counts from 0, so machine 3 is stored
// as 2; place 2 gives sorting layer 5. Returns null when the template can't be instantiated.
MachineController* MachineController::Creat(int iDMachine, int place, int cost, int level, int recordPosition,
                                            const std::string& name, bool isFail)
{
    const std::string path = FactoryScenesController::machineTemplatePrefix + std::to_string(iDMachine);
    Object* o = engine::Templates::Instantiate(path);
    if (!o) return nullptr;
    const engine::Vec2 p = FactoryScenesController::PlacePosition(iDMachine, place);
    o->transform.localPosition = {p.x, p.y, 7};
    auto* machine = o->GetComponent<MachineController>();
    if (!machine) machine = o->AddComponent<MachineController>();
    machine->idMachineType = iDMachine - 1;
    machine->IDProductQueue.clear();
    machine->listIndext.clear();
    machine->sortingLayerID = place + 3;
    machine->idMachinePosition = place;
    machine->costMachine = cost;
    machine->levelMachine = level;
    machine->isFail = isFail;
    machine->indextMachine = recordPosition;
    machine->nameMachine = name;
    machine->ApplySortingLayer();
    return machine;
}

// 10,000 draws over 99 remainders give remainder 0 102 times and each other one 101 times. A
// ration of 4 therefore breaks on 102 + 4 · 101 = 506 draws, about 5%.
bool MachineController::RollFail(int ration)
{
    const int r = engine::Random::Range(0, 10000) % 99;
    engine::Log::Info(std::to_string(r) + "_" + std::to_string(ration));
    return r <= ration;
}

// An indextMachine outside ListQueue leaves the machine as it is. Popups are closed only on a real
// change, because an open queue panel was built from the template of the old level.
void MachineController::UpdateLevel()
{
    const std::vector<int>& levels = FactoryScenesController::ListQueue;
    for (MachineController* m : liveMachines) {
        if (m->indextMachine < 0 || m->indextMachine >= static_cast<int>(levels.size())) continue;
        const int level = levels[static_cast<std::size_t>(m->indextMachine)];
        if (m->levelMachine == level) continue;
        m->levelMachine = level;
        m->DestroyPopup();
    }
}

std::string MachineController::NoteFor(OrderResult result, const ProductInfomation& product)
{
    switch (result) {
    case OrderResult::FullQueue: return FactoryScenesController::Text("FULLQUEU");
    case OrderResult::Locked:
        return FactoryScenesController::Text("UNLOCKPRODUCT") + std::to_string(product.levelMachineUnlock);
    case OrderResult::LackOfMaterial: return FactoryScenesController::Text("LACKOFMATERIAL");
    default: return {};
    }
}

MachineController::OrderResult MachineController::OrderProduct(const ProductInfomation& product, int indextInList)
{
    AudioControl::DPlaySound("Chon sp");
    const OrderResult result = TryOrder(product, indextInList);
    // The panel is redrawn after every attempt, refused ones too.
    RefreshQueue();
    return result;
}

// The checks all come before the first change, so a refused order leaves stock and queue
// untouched. Their order decides which reason is given: a full queue hides a locked product. A
// level 1 machine holds 2 · 1 + 3 = 5 products, the one in production included.
MachineController::OrderResult MachineController::TryOrder(const ProductInfomation& product, int indextInList)
{
    if (static_cast<int>(IDProductQueue.size()) >= QueueCapacity(levelMachine)) return OrderResult::FullQueue;
    if (isFail) return OrderResult::Broken;
    if (levelMachine < product.levelMachineUnlock) return OrderResult::Locked;
    auto& stock = CommonObjectScript::arrayMaterials;
    if (!product.HasMaterials(stock.data(), static_cast<int>(stock.size()))) return OrderResult::LackOfMaterial;
    // Material ids count from 1 and stock slots from 0: a recipe with 3 of material 2 takes 3 from
    // slot 1. HasMaterials must pass first, as the subtraction has no lower limit.
    for (int k = 0; k < product.MaterialCount(); ++k)
        stock[static_cast<std::size_t>(product.MaterialId(k) - 1)] -= product.MaterialQuantity(k);
    // listIndext remembers which shop record to credit when the product at the same position is
    // finished.
    IDProductQueue.push_back(product);
    listIndext.push_back(indextInList);
    return OrderResult::Ordered;
}

void MachineController::Awake()
{
    gameObject().SetTag(tag);
    liveMachines.push_back(this);
    Object::DontDestroyOnLoad(&gameObject());
}

// machineSelect is static and outlives the machine, so it is cleared here rather than left
// pointing to a destroyed object.
void MachineController::OnDestroy()
{
    liveMachines.erase(std::remove(liveMachines.begin(), liveMachines.end(), this), liveMachines.end());
    if (machineSelect == this) machineSelect = nullptr;
}

void MachineController::Start()
{
    AudioControl::DPlaySound("May moc chay");
    timeRandomSound = soundPeriod;
    timeCheck = static_cast<int>(timeCheckDefault);
    timeCheckWarning = timeCheckWarningLack = warningPeriod;
    listIDMaterialOfMachine.clear();
    ApplySortingLayer();
    if (const MachineInfomation* info = FactoryScenesController::MachineInfo(idMachineType + 1))
        rationFail = info->RationFailAt(levelMachine);
    ReadMaterialForMachine();
    // Only the start of each path: OpenMachinePopup appends the number of allowed products to this
    // one and the machine's level to the queue path.
    buttonViewPrefabs = "Factory/Button/Prefabs/BTView";
    queuePrefabs = "Factory/Queue/ProductQueueLevel";
    // A machine given broken (the repair tutorial) shows it from the start.
    if (isFail && !gameObject().transform.Find("IconFail")) CreatIconFail();
    setUp_ = true;
}

// Collects the materials of the allowed products, walking the list from the end; unknown products
// are skipped. With recipes {1, 2} and {2, 3} the result is 2, 3, 1, each id once.
void MachineController::ReadMaterialForMachine()
{
    const auto& allowed = FactoryScenesController::ListProductAllowedOfMachine;
    if (idMachineType < 0 || idMachineType >= static_cast<int>(allowed.size())) return;
    const auto& list = allowed[static_cast<std::size_t>(idMachineType)];
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const ProductInfomation* p = FactoryScenesController::ProductInfo(it->iDType);
        if (!p) continue;
        for (int k = 0; k < p->MaterialCount(); ++k) AddIDMaterial(p->MaterialId(k));
    }
}

void MachineController::AddIDMaterial(int id)
{
    if (std::find(listIDMaterialOfMachine.begin(), listIDMaterialOfMachine.end(), id) == listIDMaterialOfMachine.end())
        listIDMaterialOfMachine.push_back(id);
}

void MachineController::ApplySortingLayer()
{
    std::vector<engine::Transform*> stack{&transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        for (auto* sprite : t->gameObject().GetComponents<engine::SpriteRenderer>()) sprite->SetSortingLayerID(sortingLayerID);
        for (engine::Transform* c : t->children()) {
            // The repair object keeps its own layer, one above the machine.
            if (c->gameObject().name() == "RePair") continue;
            stack.push_back(c);
        }
    }
}

// The order matters within a frame: production and RandomFail run before SetStatusMachine, so a
// queue just emptied or a new breakdown changes the animation at once.
void MachineController::Update()
{
    if (engine::SceneManager::ActiveSceneName() == "Mission") {
        Object::Destroy(&gameObject());
        return;
    }
    CreatProduct();
    RandomFail();
    SetStatusMachine();
    SetStatusImageMachine();
    ControlViewHelp();
    CheckStatusLackOfMaterial();
}

// A broken machine keeps its progress, since timeCount just stops growing. With a production time
// of 10 and timeCount at 4, timeLeft is 6.
void MachineController::CreatProduct()
{
    if (IDProductQueue.empty()) return;
    if (!isFail) timeCount += engine::Time::deltaTime();
    timeProduct = IDProductQueue.front().productionTime;
    timeLeft = timeProduct - timeCount;
    // During the tutorial timeLeft is replaced, 0 at step 16 and the full time otherwise, with a
    // missing hook read as step -1. The finish test below uses timeCount, so production itself is
    // not affected.
    if (FactoryScenesController::isHelp) {
        const int step = hooks.helpStep ? hooks.helpStep() : -1;
        timeLeft = step == 16 ? 0 : timeProduct;
    }
    if (timeCount >= timeProduct) ProductFinished();
}

// The product is credited whatever the scene; only the sound and the picture depend on being in
// the factory.
void MachineController::ProductFinished()
{
    const ProductInfomation product = IDProductQueue.front();
    const int id = product.IDProduct;
    if (InFactory()) {
        AudioControl::DPlaySound("Lo vi Song");
        const engine::Vec3 at = transform().position() + engine::Vec3{-0.5f, 0.5f, 0};
        // Layers up to 6, which Creat gives to places up to 3, put the picture on 7; higher ones
        // put it on 10.
        const int layer = sortingLayerID > 6 ? 10 : 7;
        if (hooks.spawnProduct) {
            hooks.spawnProduct(*this, id, at, layer);
        } else if (Object* o = Spawn(productPrefabs, nullptr, "", at)) {
            for (auto* s : o->GetComponents<engine::SpriteRenderer>()) s->SetSortingLayerID(layer);
        }
    }
    auto& products = MissionData::shopDataMission.listProducts;
    const int storeIndex = listIndext.empty() ? -1 : listIndext.front();
    // The record's index is its file position; look it up rather than trust the position.
    auto record = std::find_if(products.begin(), products.end(), [&](const ProductData& p) { return p.index == storeIndex; });
    if (record != products.end()) record->currentLevel += 1;
    // Product ids 7 to 22 map to slots 0 to 15, so id 9 adds to slot 2. Other ids are not stored.
    if (id >= 7 && id <= 22) {
        CommonObjectScript::arrayProducts[static_cast<std::size_t>(id - 7)] += 1;
        StorageController::checknewProduct(id - 7);
    }
    MissionData::factoryDataMission.currentNumber += 1;
    if (!listIndext.empty()) listIndext.erase(listIndext.begin());
    IDProductQueue.pop_front();
    // Time beyond the finish is dropped, not carried over: 10.02 of 10 seconds starts the next
    // product from 0. So one frame finishes at most one product.
    timeCount = 0;
    RefreshQueue();
}

// Rolls about once every 20 seconds of unbroken time, unless the booster is bought or the mission
// forbids breaking. These cases, and a broken machine, return before the counter grows, so
// counting resumes where it stopped.
void MachineController::RandomFail()
{
    if (DialogShop::BoughtItem[boosterNoBreak]) return;
    if (!MissionData::factoryDataMission.positionUnlock.isCanBreak) return;
    if (isFail) return;
    if (countTimeCheck < static_cast<float>(timeCheck)) {
        countTimeCheck += engine::Time::deltaTime();
        return;
    }
    if (RollFail(rationFail)) {
        isFail = true;
        CreatIconFail();
        WarningTextView post(FactoryScenesController::Text("MACHINEFAIL"), kWarningBroken);
    }
    countTimeCheck = 0;
    timeCheck = static_cast<int>(timeCheckDefault);
}

// A level 2 machine gives "may2_i" when broken, "may2_idle" with an empty queue and "may2_working"
// otherwise; broken wins over the queue.
std::string MachineController::StatusState() const
{
    const std::string base = "may" + std::to_string(levelMachine);
    if (isFail) return base + "_i";
    return base + (IDProductQueue.empty() ? "_idle" : "_working");
}

void MachineController::SetStatusMachine()
{
    if (auto* animator = GetComponent<engine::Animator>()) {
        const std::string state = StatusState();
        if (animator->currentStateName() != state) animator->PlayIfHas(state);
    }
    if (!isFail) {
        if (!IDProductQueue.empty() && InFactory()) {
            timeCountSound += engine::Time::deltaTime();
            if (timeCountSound >= timeRandomSound) {
                timeCountSound = 0;
                // 30 gives 102 + 30 · 101 = 3,132 of 10,000 draws, so about 31% of the intervals
                // are heard.
                RandomSound(30, "May moc chay");
            }
        }
        return;
    }
    // warnedButton_ keeps the button warning from being raised again every frame;
    // SetStatusImageMachine clears it once the player is in the factory. It is set only when a
    // CommonObjectScript exists, so otherwise the next frame tries again.
    if (!InFactory() && !isRePairting && !warnedButton_) {
        if (CommonObjectScript* common = CommonObjectScript::Current()) {
            common->WarningVisible(CommonObjectScript::Button::Factory);
            warnedButton_ = true;
        }
    }
    timeCountWarning += engine::Time::deltaTime();
    if (timeCountWarning >= timeCheckWarning) {
        timeCountWarning = 0;
        WarningTextView post(FactoryScenesController::Text("MACHINEFAIL"), kWarningBroken);
    }
}

void MachineController::RandomSound(int ratation, const std::string& nameSound)
{
    const int r = engine::Random::Range(0, 10000);
    if (r % 99 <= ratation) AudioControl::DPlaySound(nameSound);
}

void MachineController::SetStatusImageMachine()
{
    if (SceneLoading()) return;
    const bool inFactory = InFactory();
    if (inFactory) {
        // The blink asks the player to come here; once here it has done its work.
        if (visibleState_ != 1 || warnedButton_) {
            if (CommonObjectScript* common = CommonObjectScript::Current())
                common->WarningInvisible(CommonObjectScript::Button::Factory);
            warnedButton_ = false;
        }
    }
    SetVisible(inFactory);
}

// Walks the tree only when the state changes; visibleState_ starts at -1 so that the first call
// applies either way. Children added while the machine is hidden must be hidden separately, as
// CreatIconFail does.
void MachineController::SetVisible(bool visible)
{
    if (visibleState_ == (visible ? 1 : 0)) return;
    visibleState_ = visible ? 1 : 0;
    std::vector<engine::Transform*> stack{&transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        for (auto* sprite : t->gameObject().GetComponents<engine::SpriteRenderer>()) sprite->SetEnabled(visible);
        for (auto* collider : t->gameObject().GetComponents<engine::Collider>()) collider->SetEnabled(visible);
        for (engine::Transform* c : t->children()) stack.push_back(c);
    }
}

void MachineController::ControlViewHelp()
{
    if (FactoryScenesController::isHelp && hooks.viewHelp) hooks.viewHelp(*this);
}

// One used-up material is enough: with materials 1, 2 and 3 at stocks 5, 0 and 8 the warning is
// posted. Ids outside the stock are ignored, and a machine with no materials listed counts as
// supplied.
void MachineController::CheckStatusLackOfMaterial()
{
    timeCountWarninglack += engine::Time::deltaTime();
    if (timeCountWarninglack < timeCheckWarningLack) return;
    timeCountWarninglack = 0;
    const auto& stock = CommonObjectScript::arrayMaterials;
    const bool lacking = std::any_of(listIDMaterialOfMachine.begin(), listIDMaterialOfMachine.end(), [&](int id) {
        return id >= 1 && id <= static_cast<int>(stock.size()) && stock[static_cast<std::size_t>(id - 1)] <= 0;
    });
    if (lacking)
        WarningTextView post(FactoryScenesController::Text("LACKOFMATERIAL"), kWarningLack);
    else
        WarningTextView::RemoveWarning(kWarningLack);
}

void MachineController::CreatIconFail()
{
    Object* icon = Spawn("Factory/Machine/IconFail", &gameObject(), "IconFail", {0.25f, 0.74f, 1});
    if (!icon) return;
    for (auto* s : icon->GetComponents<engine::SpriteRenderer>()) {
        s->SetSortingLayerID(sortingLayerID);
        s->sortingOrder = 1;
    }
    // A machine can break while hidden, and SetVisible won't walk the tree again until the state
    // changes, so the new icon has to be hidden here.
    if (visibleState_ == 0)
        for (auto* s : icon->GetComponents<engine::SpriteRenderer>()) s->SetEnabled(false);
}

// isRePairting stops a second tap from starting another repair and keeps SetStatusMachine from
// raising the button warning.
void MachineController::CreatRePair()
{
    isRePairting = true;
    Object* repair = Spawn(rePairPrefabs, &gameObject(), "RePair", {0.1f, 1, -0.1f});
    if (!repair) return;
    std::vector<engine::Transform*> stack{&repair->transform};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        for (auto* s : t->gameObject().GetComponents<engine::SpriteRenderer>()) s->SetSortingLayerID(sortingLayerID + 1);
        for (engine::Transform* c : t->children()) stack.push_back(c);
    }
}

void MachineController::DestroyPopup()
{
    DestroyChild(gameObject(), "buttonView");
    DestroyChild(gameObject(), "Cicle");
    DestroyChild(gameObject(), "ProductQueue");
}

// Searches the whole scene, not just this machine's children, so a press can also clear a ring
// left on another machine.
void MachineController::DestroyPopupPre()
{
    for (Object* o : Object::FindObjectsWithTag("Count")) Object::Destroy(o);
    if (Object* ring = Object::Find("Cicle")) Object::Destroy(ring);
}

void MachineController::InvisibleInforMachine()
{
    engine::Transform* popup = transform().Find("buttonView");
    if (!popup) popup = transform().Find("ProductQueue");
    if (popup) Collapse(&popup->gameObject());
}

void MachineController::RefreshQueue()
{
    engine::Transform* panel = transform().Find("ProductQueue");
    if (!panel) return;
    if (auto* queue = panel->gameObject().GetComponent<ProductQueueController>()) queue->Refresh();
}

// The list template depends on how many products the type allows: three give
// "Factory/Button/Prefabs/BTView3". The queue panel depends on the level in the same way, and
// without a template for that level only the product list is brought into view.
void MachineController::OpenMachinePopup()
{
    const auto& allowed = FactoryScenesController::ListProductAllowedOfMachine;
    const int count = idMachineType >= 0 && idMachineType < static_cast<int>(allowed.size())
                          ? static_cast<int>(allowed[static_cast<std::size_t>(idMachineType)].size())
                          : 0;
    DestroyPopup();
    machineSelect = this;
    Object* list = Spawn(buttonViewPrefabs + std::to_string(count), &gameObject(), "buttonView", {0, 0.5f, -2});
    Spawn(machineClonePrefabs, &gameObject(), "Cicle", {0, 0, 0});
    const std::string queuePath = queuePrefabs + std::to_string(levelMachine);
    if (!engine::Templates::Has(queuePath)) {
        CameraController::KeepInView({list}, idMachinePosition, true);
        return;
    }
    Object* queue = engine::Templates::Instantiate(queuePath, &gameObject());
    // RefreshQueue and DestroyPopup find the panel by this name.
    queue->SetName("ProductQueue");
    // Placed at the machine's x and y + 0.5 in world terms, keeping the template's z.
    const engine::Vec3 z = queue->transform.localPosition;
    queue->transform.localPosition = {0, 0.5f, z.z};
    if (auto* q = queue->GetComponent<ProductQueueController>()) q->machine = this;
    Spawn(factoryTextPrefabs, queue, "factoryText", {-0.9f, -0.8f, 0});
    Spawn(nameMachinePrefabs, queue, "nameMachine", {0.5f, -0.3f, 0});
    Spawn(buttonClickPayPrefabs, queue, "ButtonPay", {0, 0, 0});
    RefreshQueue();
    // The product list and the queue under it move as one.
    CameraController::KeepInView({list, queue}, idMachinePosition, true);
}

// The position is stored before the broken check because OnPointerUp measures the drag for broken
// machines too. A broken machine does not become machineSelect.
void MachineController::OnPointerDown(const engine::PointerEvent& e)
{
    if (!InFactory()) return;
    posMouseClick = e.position;
    if (isFail) {
        engine::Log::Info(std::string("isFail ") + (isFail ? "True" : "False"));
        return;
    }
    FactoryScenesController::nameClick = "MachineClick";
    machineSelect = this;
    if (FactoryScenesController::isHelp) {
        if (hooks.tutorialTouch) hooks.tutorialTouch(*this, true);
        return;
    }
    DestroyPopupPre();
}

void MachineController::OnPointerUp(const engine::PointerEvent& e)
{
    if (!InFactory()) return;
    posMouseUpdate = e.position;
    if (FactoryScenesController::isHelp) {
        if (hooks.tutorialTouch) hooks.tutorialTouch(*this, false);
        return;
    }
    // A drag needs more than 0.5 on both axes: a move of (0.6, 0.7) is a drag, (2, 0.3) still a
    // tap.
    const bool drag = std::abs(posMouseUpdate.x - posMouseClick.x) > 0.5f &&
                      std::abs(posMouseUpdate.y - posMouseClick.y) > 0.5f;
    if (drag) {
        if (hooks.dragged) hooks.dragged();
        return;
    }
    if (hooks.tapped) hooks.tapped(idMachinePosition);
    // A tap on a broken machine starts the repair instead of opening the popup; further taps do
    // nothing while isRePairting is set.
    if (isFail) {
        if (isRePairting) return;
        DestroyChild(gameObject(), "IconFail");
        InvisibleInforMachine();
        CreatRePair();
        return;
    }
    OpenMachinePopup();
}

// ---- state table ----

namespace {
using Json = nlohmann::json;

Json MachineJson(const MachineController& m)
{
    Json queue = Json::array();
    for (const ProductInfomation& p : m.IDProductQueue) queue.push_back(p.IDProduct);
    return Json{{"type", m.idMachineType + 1},
                {"place", m.idMachinePosition},
                {"level", m.levelMachine},
                {"indextMachine", m.indextMachine},
                {"cost", m.costMachine},
                {"name", m.nameMachine},
                {"queue", queue},
                {"listIndext", m.listIndext},
                {"timeProduct", m.timeProduct},
                {"timeCount", m.timeCount},
                {"timeLeft", m.timeLeft},
                {"broken", m.isFail},
                {"repairing", m.isRePairting},
                {"rationFail", m.rationFail},
                {"countTimeCheck", m.countTimeCheck}};
}

// An unknown or empty field is refused with a message in e. A level written here lasts until
// UpdateLevel finds a different one in ListQueue.
bool WriteMachine(MachineController& m, const std::string& field, const Json& v, std::string& e)
{
    if (field == "level") return engine::StateValue::ReadInt(v, 1, 10, m.levelMachine, e);
    if (field == "broken") {
        // ReadBool overwrites isFail, so the old value is kept to add the icon only on the step
        // from false to true; writing true twice makes one icon.
        const bool was = m.isFail;
        if (!engine::StateValue::ReadBool(v, m.isFail, e)) return false;
        if (m.isFail && !was) m.CreatIconFail();
        return true;
    }
    if (field == "repairing") return engine::StateValue::ReadBool(v, m.isRePairting, e);
    if (field == "timeCount") return engine::StateValue::ReadFloat(v, m.timeCount, e);
    if (field == "countTimeCheck") return engine::StateValue::ReadFloat(v, m.countTimeCheck, e);
    // 98 is the top because remainders run from 0 to 98, so it already breaks on every roll.
    if (field == "rationFail") return engine::StateValue::ReadInt(v, 0, 98, m.rationFail, e);
    e = field.empty() ? "write a field of the machine" : "not writable: " + field;
    return false;
}

} // namespace

// When writing, sub holds an index and a field, such as "0.level". The index counts live machines
// in creation order, so destroying one shifts those after it.
void MachineController::DeclareState()
{
    engine::StateTable("factory").Custom(
        "machines",
        [] {
            Json out = Json::array();
            for (const MachineController* m : Machines()) out.push_back(MachineJson(*m));
            return out;
        },
        [](const std::string& sub, const Json& v, std::string& e) {
            const auto& machines = Machines();
            if (machines.empty()) {
                e = "no machine";
                return false;
            }
            int index = 0;
            std::string field;
            if (!engine::StateValue::SplitIndex(sub, static_cast<int>(machines.size()), index, field, e)) return false;
            return WriteMachine(*machines[static_cast<std::size_t>(index)], field, v, e);
        });
}
