#include "town/MaketResearchResultController.h"

#include <algorithm>

#include "core/CommonObjectScript.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"
#include "presentation/AudioControl.h"
#include "town/CreatTownScenesController.h"
#include "town/LotteryController.h"
#include "town/TownMarkers.h"
#include "town/TownLabel.h"
#include "town/TownPanel.h"
#include "town/TownScenesController.h"

namespace {

TownPanel* Panel(MaketResearchResultController& popup) { return TownPanel::OfResult(popup, false); }

} // namespace

int MaketResearchResultController::DrawRatio(int precisionMin, int precisionMax)
{
    if (precisionMax <= precisionMin) return precisionMin;
    return engine::Random::Range(precisionMin * 1000, precisionMax * 1000) / 1000;
}

std::vector<ProductInforMaketResearchResult> MaketResearchResultController::Estimates(
    const std::vector<ProductData>& products, int ratio)
{
    std::vector<ProductInforMaketResearchResult> out;
    for (const ProductData& p : products) {
        // -1 means the file names no demand: nothing to estimate.
        if (p.numberRequest <= 0 || p.idProduct < 7 || p.idProduct > 22) continue;
        ProductInforMaketResearchResult r;
        r.iDProduct = p.idProduct;
        r.percentProduct = p.numberRequest * ratio / 100;
        if (r.percentProduct > 0) out.push_back(r);
    }
    std::stable_sort(out.begin(), out.end());
    std::reverse(out.begin(), out.end());
    return out;
}

void MaketResearchResultController::Awake()
{
    AddHandler("Close_Click", [this] { Close_Click(); });
    Panel(*this);
}

void MaketResearchResultController::Start() { Fill(); }

void MaketResearchResultController::Update()
{
    // The research tutorial asks for the report's close at its step.
    const bool asked = TownScenesController::isHelp && VariableSystem::mission == 11 &&
                       TownScenesController::countClickHelpPanel == 7;
    engine::Transform* close = asked ? transform().Find("Main/BtnClose") : nullptr;
    marked_.Show(close ? &close->gameObject() : nullptr, 0.6f);
}

void MaketResearchResultController::Fill()
{
    if (filled_) return;
    filled_ = true;
    ratio = DrawRatio(precisionMin, precisionMax);
    shown = Estimates(MissionData::shopDataMission.listProducts, ratio);
    auto set = [this](const char* path, const std::string& text) {
        TownLabel::Set(gameObject(), path, text);
    };
    set("Main/Title", TownScenesController::Text("CONGRATULATIONS"));
    set("Main/Text", TownScenesController::Text("MaketResearchResult"));
    engine::Transform* cells = transform().Find("Main/List/Cells");
    if (!cells) return;
    // Three a row; past six products the list scrolls, the window showing three rows.
    if (engine::Transform* list = transform().Find("Main/List"))
        if (auto* scroll = list->gameObject().GetComponent<engine::ScrollView>()) {
            const int rows = (static_cast<int>(shown.size()) + perRow - 1) / perRow;
            scroll->vertical = shown.size() > 6;
            scroll->contentSize = {700, static_cast<float>(std::max(rows, 3) * 95)};
        }
    // Only as many cells as the popup has are filled; the rest stay hidden.
    for (int i = 0; i < cells->childCount(); ++i) {
        engine::Object& cell = cells->GetChild(i)->gameObject();
        const bool used = i < static_cast<int>(shown.size());
        cell.SetActive(used);
        if (!used) continue;
        if (engine::Transform* t = cell.transform.Find("Product"))
            if (auto* image = t->gameObject().GetComponent<engine::Image>())
                image->SetSprite(LotteryController::ProductPicture(shown[static_cast<std::size_t>(i)].iDProduct));
        if (engine::Transform* t = cell.transform.Find("Number"))
            if (auto* label = t->gameObject().GetComponent<engine::Label>())
                label->SetText(std::to_string(shown[static_cast<std::size_t>(i)].percentProduct));
    }
}

void MaketResearchResultController::Close_Click()
{
    if (TownScenesController::isHelp) {
        // The research tutorial lets the report go at its step only.
        if (VariableSystem::mission != 11 || TownScenesController::countClickHelpPanel != 7) return;
        TownScenesController::countClickHelpPanel = 8;
        marked_.Clear();
    }
    AudioControl::DPlaySound("Click 1");
    if (TownPanel* panel = Panel(*this)) panel->Close();
}

void MaketResearchResultController::Closed()
{
    CommonObjectScript* common = CommonObjectScript::Current();
    // Gone with its scene unread, it cannot be kept; the research is over all the same.
    if (common && !gameObject().isDestroyed()) {
        if (common->maketResearchResult && common->maketResearchResult != &gameObject())
            engine::Object::Destroy(common->maketResearchResult);
        common->maketResearchResult = &gameObject();
        transform().SetParent(&common->transform());
        common->ResultButtonVisible();
        common->typeReasearch = 0;
    }
    // Only the first close ends the research; a kept result seen again leaves a newer one running.
    if (!kept_) TownScenesController::townsBusy[3] = false;
    kept_ = true;
}
