/*
 * Fills a machine card once, from iDMachine and levelMachine, so both must be set before Start
 * runs. Awake finds the labels and product slots and loads the colour and grey sheets, which are
 * static and shared by all cards. Start then writes the texts, gives each product a slot and hides
 * the slots left over. ListAllProductOfMachine is static too and holds the products of the card
 * started last.
 */
#include "factory/ViewInforMachineControler.h"

#include "core/VariableSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "factory/FactoryScenesController.h"
#include "presentation/Label.h"
#include "presentation/New1FontRead.h"
#include "presentation/New2FontRead.h"

// Holds positions only for the pictures after the first two, so 5 products give 3 values. For
// other counts the row is empty and the pictures stay where the template put them.
std::vector<float> ViewInforMachineControler::SecondRow(int products)
{
    switch (products) {
    case 3: return {-0.02f};
    case 4: return {-0.41f, 0.52f};
    case 5: return {-0.83f, -0.03f, 0.83f};
    default: return {};
    }
}

void ViewInforMachineControler::Awake()
{
    if (engine::Transform* t = transform().Find("Name")) lbnameMachine = t->gameObject().GetComponent<New1FontRead>();
    if (engine::Transform* t = transform().Find("Level")) lblevelMachine = t->gameObject().GetComponent<New2FontRead>();
    if (arrayProduct.empty())
        for (int i = 0; i < 5; ++i)
            if (engine::Transform* t = transform().Find("Product" + std::to_string(i))) arrayProduct.push_back(&t->gameObject());
    if (listSprite.empty()) listSprite = engine::Resources::ListFolder("Factory/Button/Images/Product", {".svg", ".png"});
    if (listSpriteBlackWhite.empty())
        listSpriteBlackWhite = engine::Resources::ListFolder("Factory/Button/Images/ProductBlackWhite", {".svg", ".png"});
}

void ViewInforMachineControler::Start()
{
    // iDMachine counts from 0 and the table's ids from 1, so type index 2 looks up id 3. When
    // there is no entry, the name stays empty and every product slot is hidden.
    const MachineInfomation* info = FactoryScenesController::MachineInfo(iDMachine + 1);
    name = info ? info->NameForLanguage() : "";
    level = std::to_string(levelMachine);
    if (lbnameMachine) lbnameMachine->New1Read("12", 1, BitmapFont::Alignment::Center, name, 0, 10);
    if (lblevelMachine) {
        if (auto* label = lblevelMachine->GetComponent<::Label>()) label->color = engine::Color::Rgb255(71, 56, 34);
        lblevelMachine->New2Read("12", 1, BitmapFont::Alignment::Center, FactoryScenesController::Text("Level") + level, 0, 10);
    }
    ListAllProductOfMachine = info ? info->listProductOfMachine : std::vector<int>{};
    count = static_cast<int>(ListAllProductOfMachine.size());
    const std::vector<float> row = SecondRow(count);
    for (std::size_t i = 0; i < arrayProduct.size(); ++i) {
        engine::Object* slot = arrayProduct[i];
        if (i >= ListAllProductOfMachine.size()) {
            slot->SetActive(false);
            continue;
        }
        const int id = ListAllProductOfMachine[i];
        const ProductInfomation* p = FactoryScenesController::ProductInfo(id);
        // A product unlocked at level 3 is grey at levels 1 and 2 and in colour from level 3 on.
        // One without a table entry is drawn in colour.
        const bool grey = p && levelMachine < p->levelMachineUnlock;
        const auto& sheet = grey ? listSpriteBlackWhite : listSprite;
        // Both sheets begin at product id 7, so the same index serves either one: id 9 is entry 2.
        const int at = id - 7;
        if (auto* s = slot->GetComponent<engine::SpriteRenderer>())
            s->SetSprite(at >= 0 && at < static_cast<int>(sheet.size()) ? sheet[static_cast<std::size_t>(at)] : "");
        // The third slot takes row[0]. With four products, slot 2 moves to x -0.41 and slot 3 to x
        // 0.52.
        if (i >= 2 && i - 2 < row.size()) slot->transform.localPosition = {row[i - 2], secondRowY, 0};
    }
}
