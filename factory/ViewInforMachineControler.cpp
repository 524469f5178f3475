#include "factory/ViewInforMachineControler.h"

#include "core/VariableSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "factory/FactoryFloorText.h"
#include "factory/FactoryScenesController.h"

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
    auto text = [this](const char* path) -> FactoryFloorText* {
        engine::Transform* t = transform().Find(path);
        return t ? t->gameObject().GetComponent<FactoryFloorText>() : nullptr;
    };
    lbnameMachine = text("Name");
    lblevelMachine = text("Level");
    if (arrayProduct.empty())
        for (int i = 0; i < 5; ++i)
            if (engine::Transform* t = transform().Find("Product" + std::to_string(i))) arrayProduct.push_back(&t->gameObject());
    if (listSprite.empty()) listSprite = engine::Resources::ListFolder("Factory/Button/Images/Product", {".svg", ".png"});
    if (listSpriteBlackWhite.empty())
        listSpriteBlackWhite = engine::Resources::ListFolder("Factory/Button/Images/ProductBlackWhite", {".svg", ".png"});
}

void ViewInforMachineControler::Start()
{
    const MachineInfomation* info = FactoryScenesController::MachineInfo(iDMachine + 1);
    name = info ? (VariableSystem::language == "Vietnamese" ? info->machineNameVie : info->machineNameEng) : "";
    level = std::to_string(levelMachine);
    if (lbnameMachine) lbnameMachine->SetText(name);
    if (lblevelMachine) {
        lblevelMachine->SetText(FactoryScenesController::Text("Level") + level);
        lblevelMachine->color = engine::Color::Rgb255(71, 56, 34);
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
        const bool grey = p && levelMachine < p->levelMachineUnlock;
        const auto& sheet = grey ? listSpriteBlackWhite : listSprite;
        const int at = id - 7;
        if (auto* s = slot->GetComponent<engine::SpriteRenderer>())
            s->SetSprite(at >= 0 && at < static_cast<int>(sheet.size()) ? sheet[static_cast<std::size_t>(at)] : "");
        if (i >= 2 && i - 2 < row.size()) slot->transform.localPosition = {row[i - 2], secondRowY, 0};
    }
}
