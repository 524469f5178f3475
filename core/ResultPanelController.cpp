/*
 * Shows two fixed texts chosen by the current mission number and pays the reward on OK. Awake
 * finds the labels and registers the button, Start writes the texts, and OkButton pays before it
 * loads the map scene.
 */
#include "core/ResultPanelController.h"

#include "core/DString.h"
#include "core/LoadingScene.h"
#include "core/VariableSystem.h"
#include "engine/Label.h"
#include "engine/Object.h"

std::string ResultPanelController::TargetText(int mission)
{
    switch (mission) {
    case 1: return DString::ForLanguage("Controll Guide.", "Hướng dẫn điều khiển.", "操作指南。");
    case 2: return DString::ForLanguage("Sell 10 Bread.", "Bán 10 bánh mì.", "卖出10个面包。");
    default: return DString::ForLanguage("Miss Level", "Chưa qua màn", "未过关");
    }
}

std::string ResultPanelController::MoneyText(int mission)
{
    return mission == 1 ? "1000" : mission == 2 ? "4000" : "0000";
}

void ResultPanelController::Awake()
{
    // A missing child leaves its label null, which Start checks before writing.
    if (engine::Transform* t = transform().Find("Target")) lbTarget = t->gameObject().GetComponent<engine::Label>();
    if (engine::Transform* t = transform().Find("Money")) lbMoney = t->gameObject().GetComponent<engine::Label>();
    AddHandler("OkButton", [this] { OkButton(); });
}

void ResultPanelController::Start()
{
    if (lbTarget) lbTarget->SetText(TargetText(VariableSystem::mission));
    if (lbMoney) lbMoney->SetText(MoneyText(VariableSystem::mission));
}

void ResultPanelController::OkButton()
{
    // A second tap while the map loads pays nothing more.
    if (paid) return;
    paid = true;
    // Missions other than 1 and 2 pay no diamonds but still go back to the map.
    if (VariableSystem::mission == 1 || VariableSystem::mission == 2) VariableSystem::AddDiamond(2);
    LoadingScene::ShowLoadingScene("Mission", true);
}
