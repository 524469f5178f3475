/*
 * Fills the buttons of a popup list, either with the mission's machines to build or with the
 * products of the machine it hangs on. Awake picks the mode from
 * FactoryScenesController::nameClick, so that name must be set before the popup is created. Start
 * then closes lists open elsewhere and sets picture, touch area and data on each button it has a
 * record for. Closing goes through the parent, because the ring, the list and the product queue
 * are its children and leave together.
 */
#include "factory/ButtonViewController.h"

#include "core/CommonObjectScript.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "factory/ButtonInPopupController.h"
#include "factory/CountController.h"
#include "factory/FactoryFloorObjects.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineController.h"

using engine::Object;

namespace {
// The order of the returned names matters: callers compute an index into the sheet from ids and
// levels.
std::vector<std::string> Sheet(const std::string& folder)
{
    return engine::Resources::ListFolder(folder, {".svg", ".png"});
}

// An index outside the sheet gives an empty name, so callers may pass a computed index unchecked.
std::string Pick(const std::vector<std::string>& sheet, int index)
{
    if (index < 0 || index >= static_cast<int>(sheet.size())) return {};
    return sheet[static_cast<std::size_t>(index)];
}

void SetPicture(Object* button, const std::string& picture)
{
    if (auto* s = button->GetComponent<engine::SpriteRenderer>()) s->SetSprite(picture);
}
} // namespace

void ButtonViewController::Awake()
{
    AddHandler("CollapThisObject", [this] { CollapThisObject(); });
    // Every name except "MachineClick" means a build list; ClickBackGround::LoadBtView sets
    // "BGClick" just before it creates one.
    isBuild_ = FactoryScenesController::nameClick != "MachineClick";
    if (engine::Transform* sell = transform().Find("Sell")) buttonSell = &sell->gameObject();
    if (isBuild_) {
        listSprite = Sheet("Factory/Button/Images/Machine");
        if (buttonSell) buttonSell->SetActive(false);
    } else {
        listSprite = Sheet("Factory/Button/Images/Product");
        if (buttonSell) buttonSell->SetActive(VariableSystem::mission >= missionSell);
    }
    // Static, so the first list to load it serves later ones; listSprite is kept per list because
    // it depends on the mode.
    if (listSpriteBlackWhite.empty()) listSpriteBlackWhite = Sheet("Factory/Button/Images/ProductBlackWhite");
    // Child order becomes button order. Children without a ButtonInPopupController are left out,
    // so they never receive a machine or product.
    if (listButtonView.empty())
        for (engine::Transform* child : transform().children())
            if (child->gameObject().GetComponent<ButtonInPopupController>()) listButtonView.push_back(&child->gameObject());
}

// Lists under this list's own parent are skipped when closing the others: CollapThisObject removes
// children of the parent by name, so calling it on a sibling would act on this list's surroundings
// too.
void ButtonViewController::Start()
{
    // One list open at a time: a machine's popup replaces a place's build list and back.
    for (Object* other : FactoryFloorObjects::AllNamed("buttonView"))
        if (other != &gameObject() && other->parent() != gameObject().parent())
            if (auto* list = other->GetComponent<ButtonViewController>()) list->CollapThisObject();
    animator = GetComponent<engine::Animator>();
    if (isBuild_) {
        CreatButtonMachine();
        return;
    }
    // A type set beforehand is kept; otherwise it comes from the machine the popup hangs on.
    if (idMachineTypeForReadProduct < 0)
        if (Object* machine = gameObject().parent())
            if (auto* m = machine->GetComponent<MachineController>()) idMachineTypeForReadProduct = m->idMachineType;
    const auto& allowed = FactoryScenesController::ListProductAllowedOfMachine;
    // The machine type is used directly as the index; a type outside the table leaves the buttons
    // as the template has them.
    if (idMachineTypeForReadProduct >= 0 && idMachineTypeForReadProduct < static_cast<int>(allowed.size()))
        CreatButtonProduct(allowed[static_cast<std::size_t>(idMachineTypeForReadProduct)]);
}

void ButtonViewController::Update()
{
    if (!FactoryFloorObjects::InFactory()) Object::Destroy(&gameObject());
}

void ButtonViewController::OnDestroy()
{
    // animator is shared by all lists, so it is cleared only while it still points at this one; a
    // newer list may already have put its own there.
    if (animator && animator == GetComponent<engine::Animator>()) animator = nullptr;
}

// Pairs record i with button i and stops at the shorter of the two, so surplus buttons stay
// untouched.
void ButtonViewController::CreatButtonMachine()
{
    const auto& records = MissionData::factoryDataMission.machinedatas;
    const auto& levels = FactoryScenesController::ListQueue;
    for (std::size_t i = 0; i < records.size() && i < listButtonView.size(); ++i) {
        const MachineInData& record = records[i];
        Object* button = listButtonView[i];
        const int id = record.iDMachine;
        // ListQueue, matched by position, takes precedence over the level stored in the record,
        // which serves only where ListQueue is too short.
        const int level = i < levels.size() ? levels[i] : record.currentLevel;
        // The sheet holds four pictures per machine id, in level order, with both counted from 1:
        // id 1 level 1 gives 4 + 1 - 5 = 0, and id 2 level 3 gives 8 + 3 - 5 = 6.
        SetPicture(button, Pick(listSprite, 4 * id + level - 5));
        auto* box = button->GetComponent<engine::BoxCollider2D>();
        if (!box) box = button->AddComponent<engine::BoxCollider2D>();
        box->size = {1.24f, 0.85f};
        box->offset = {-0.32f, -0.02f};
        auto* b = button->GetComponent<ButtonInPopupController>();
        if (!b) continue;
        b->isMachineButton = true;
        b->IDbutton = id;
        b->levelMachine = level;
        const MachineInfomation* info = FactoryScenesController::MachineInfo(id);
        costMachine = FactoryScenesController::MachinePrice(id);
        b->costMachine = costMachine;
        if (info) b->nameMachine = info->NameForLanguage();
        b->indextInList = record.index;
        CreatCountLabel(costMachine, button);
    }
}

// Hangs a price tag on a button. The cost is handed over through CountController; if the template
// can't be created, the button simply has no tag and countClone keeps its earlier value.
void ButtonViewController::CreatCountLabel(int cost, engine::Object* parent)
{
    Object* tag = engine::Templates::Instantiate(countPrefabs, parent);
    if (!tag) return;
    tag->SetName("Count");
    tag->transform.localPosition = {-0.1f, -0.5f, 0};
    if (auto* c = tag->GetComponent<CountController>()) c->costMachine = cost;
    countClone = tag;
}

// Walks the allowed products from last to first, so the last one gets the first button. The
// position is kept in the member count, not a local: a second call would carry on at the next free
// button instead of starting over.
void ButtonViewController::CreatButtonProduct(const std::vector<ProductForMachine>& list)
{
    auto* machine = gameObject().parent() ? gameObject().parent()->GetComponent<MachineController>() : nullptr;
    // A list that doesn't hang on a machine is treated as level 1.
    const int level = machine ? machine->levelMachine : 1;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (count >= static_cast<int>(listButtonView.size())) break;
        Object* button = listButtonView[static_cast<std::size_t>(count)];
        const int id = it->iDType;
        const ProductInfomation* p = FactoryScenesController::ProductInfo(id);
        // The product's own record decides the unlock level; the entry in the list is used only
        // when there is no such record.
        const int unlock = p ? p->levelMachineUnlock : it->levelMachineUnlock;
        // Grey changes the picture only; the button still gets its touch area and product id. A
        // product unlocked at level 2 is grey on a level 1 machine whatever the stock.
        const bool grey = level < unlock || !CheckEnoughtCreatProduct(id);
        // Product ids start at 7 in both sheets: id 7 takes picture 0, id 10 picture 3. The two
        // sheets must therefore keep the same order.
        SetPicture(button, Pick(grey ? listSpriteBlackWhite : listSprite, id - 7));
        auto* circle = button->GetComponent<engine::CircleCollider2D>();
        if (!circle) circle = button->AddComponent<engine::CircleCollider2D>();
        circle->radius = 0.65f;
        if (auto* b = button->GetComponent<ButtonInPopupController>()) {
            b->isMachineButton = false;
            b->IDbutton = id;
            b->levelMachine = level;
            b->indextInList = it->indextInList;
        }
        count++;
    }
}

// A recipe starts with its number of materials, followed by pairs of material id and quantity. For
// {2, 1, 3, 4, 2} the pairs start at 1 and 3, so stock[0] must be at least 3 and stock[3] at least
// 2.
bool ButtonViewController::CheckEnoughtCreatProduct(int id)
{
    const ProductInfomation* p = FactoryScenesController::ProductInfo(id);
    if (!p || p->listIDMaterial.empty()) return isEnoughtMaterial;
    const auto& stock = CommonObjectScript::arrayMaterials;
    const auto& r = p->listIDMaterial;
    auto enough = [&](std::size_t at) {
        // A pair cut short by the end of the recipe counts as not enough, as does a material id
        // outside the stock. Ids count from 1, hence m - 1.
        if (at + 1 >= r.size()) return false;
        const int m = r[at], q = r[at + 1];
        return m >= 1 && m <= static_cast<int>(stock.size()) && stock[static_cast<std::size_t>(m - 1)] >= q;
    };
    if (r[0] == 1)
        isEnoughtMaterial = enough(1);
    else if (r[0] == 2)
        isEnoughtMaterial = enough(1) && enough(3);
    return isEnoughtMaterial;
}

// Start also calls this on lists under other parents. A list without a parent has no ring or queue
// beside it and removes only itself.
void ButtonViewController::CollapThisObject()
{
    if (Object* parent = gameObject().parent()) {
        FactoryFloorObjects::DestroyChild(parent, "Cicle");
        FactoryFloorObjects::DestroyChild(parent, "buttonView");
        FactoryFloorObjects::DestroyChild(parent, "ProductQueue");
    } else {
        Object::Destroy(&gameObject());
    }
    FactoryFloorObjects::DestroyNamed("FactoryText");
}

void ButtonViewController::FindChildAndDestroy(const std::string& name)
{
    FactoryFloorObjects::DestroyChild(&gameObject(), name);
}
