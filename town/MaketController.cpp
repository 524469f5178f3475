/*
 * Fills the supermarket board and sells from it one unit per click. Build runs on the first
 * enable, reads the market prices and gives the mission's products to the cells in order. A
 * clicked cell reaches the board through Current and calls Buy, which either closes the board for
 * lack of money or shows the effects, adds the unit to stock and takes the payment. Prices and
 * stock are both indexed by product id minus 7.
 */
#include "town/MaketController.h"

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/MissionData.h"
#include "core/StoragePanel.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StateTable.h"
#include "engine/Templates.h"
#include "engine/Xml.h"
#include "meta/DialogShop.h"
#include "presentation/AudioControl.h"
#include "town/CoinEfectController.h"
#include "town/ContainerItemProductController.h"
#include "town/CreatTownScenesController.h"
#include "town/ProductEfectController.h"
#include "town/TownLabel.h"
#include "town/TownPanel.h"
#include "town/TownPayment.h"
#include "town/TownScenesController.h"

namespace {

// Set by Awake and cleared by OnDestroy; it does not own the board.
MaketController* current = nullptr;

TownPanel* Panel(MaketController& board)
{
    TownPanel* panel = TownPanel::Of(&board.gameObject());
    // onCancel doubles as the mark that the hooks are in place, so repeated calls do not set them
    // again.
    if (panel && !panel->onCancel) {
        panel->onCancel = [&board] { board.ButtonCloseClick(); };
        panel->onClosed = [&board] { board.Invisible(); };
    }
    return panel;
}

} // namespace

MaketController* MaketController::Current() { return current; }

std::vector<int> MaketController::ReadMarketPrices(const std::string& resourcePath)
{
    // One entry for each id from 7 to 22. The size holds even when the table fails to load, so
    // lookups by id - 7 stay in range and find 0.
    std::vector<int> prices(16, 0);
    engine::XmlDocument doc;
    if (!doc.LoadResource(resourcePath)) {
        engine::Log::Error(resourcePath + ": " + doc.Error());
        return prices;
    }
    for (const engine::XmlNode& product : doc.Root().Children()) {
        const engine::XmlNode info = product.Child("Info");
        const int id = std::atoi(info.AttributeOr("id", "0").c_str());
        // An entry without an id reads as 0 and is dropped here too.
        if (id < 7 || id > 22) continue;
        prices[static_cast<std::size_t>(id - 7)] = std::atoi(info.AttributeOr("market", "0").c_str());
    }
    return prices;
}

int MaketController::ChargedPrice(int marketPrice, bool discount)
{
    // The cast cuts the fraction off: 50 * 0.85 = 42.5 is charged as 42.
    return discount ? static_cast<int>(marketPrice * 0.85) : marketPrice;
}

void MaketController::Awake()
{
    current = this;
    AddHandler("ButtonCloseClick", [this] { ButtonCloseClick(); });
    Panel(*this);
    listContainerItemProduct.clear();
    if (engine::Transform* cells = transform().Find("Main/Cells"))
        for (engine::Transform* c : cells->children())
            if (auto* cell = c->gameObject().GetComponent<ContainerItemProductController>())
                listContainerItemProduct.push_back(cell);
}

void MaketController::OnDestroy()
{
    // If a newer board has already registered itself, destroying the old one must not clear it.
    if (current == this) current = nullptr;
}

void MaketController::OnEnable()
{
    CommonObjectScript::isViewPoppup = true;
    // Reopening the board keeps its cells and prices, including the discount as it stood at the
    // first opening.
    if (!built) Build();
}

void MaketController::Build()
{
    built = true;
    TownLabel::Set(gameObject(), "Main/Title", TownScenesController::Text("MAKET"));
    listProductInformation = ReadMarketPrices(productTable);
    // All cells start hidden and those that get a product are shown again, so spare ones stay out
    // of sight. count is the next free cell and ends as the number filled.
    for (ContainerItemProductController* cell : listContainerItemProduct) cell->gameObject().SetActive(false);
    count = 0;
    const bool discount = DialogShop::BoughtItem[15];
    for (int p : MissionData::townDataMission.itemsInShop) {
        // Skipping the id here keeps the price index within 0 to 15 and uses up no cell.
        if (p < 7 || p > 22) continue;
        if (count >= static_cast<int>(listContainerItemProduct.size())) {
            // A longer list than the board has cells shows what fits.
            engine::Log::Warning("Supermarket board: more products than cells; " + std::to_string(p) + " left out");
            continue;
        }
        const int market = listProductInformation[static_cast<std::size_t>(p - 7)];
        ContainerItemProductController* cell = listContainerItemProduct[static_cast<std::size_t>(count)];
        cell->Fill(p, ChargedPrice(market, discount), market);
        cell->gameObject().SetActive(true);
        count++;
    }
}

void MaketController::Buy(ContainerItemProductController& cell)
{
    AudioControl::DPlaySound("Chon sp");
    CommonObjectScript* common = CommonObjectScript::Current();
    // Having exactly the price is enough. Otherwise the board closes and the shortfall is passed
    // on: a cost of 85 with 60 in hand gives 25, and nothing is bought.
    if (CommonObjectScript::dollar < cell.costProduct) {
        ButtonCloseClick();
        if (common) common->ChangeDolar(cell.costProduct - CommonObjectScript::dollar);
        return;
    }
    engine::Object* cells = cell.transform().parent() ? &cell.transform().parent()->gameObject() : nullptr;
    // The names "coin" and "product" matter: the cells look for them on enable to remove leftover
    // effects. The delay of 1 holds the coin picture back for a second.
    if (CoinEfectController* coin = CoinEfectController::Creat(cells, cell.costProduct, cell.transform().localPosition, 1))
        coin->gameObject().SetName("coin");
    engine::Object* frame = transform().Find("Main") ? &transform().Find("Main")->gameObject() : &gameObject();
    if (engine::Object* icon = engine::Templates::Instantiate(ProductEfectController::templatePath, frame)) {
        icon->SetName("product");
        // The cell's position is relative to its parent, but the icon hangs under "Main", so the
        // parent's offset is added: a cell at (100, 50) in a parent at (0, -20) gives (100, 30).
        icon->transform.localPosition = cell.transform().localPosition + (cell.transform().parent() ? cell.transform().parent()->localPosition : engine::Vec3{});
        if (auto* fly = icon->GetComponent<ProductEfectController>()) fly->IDProduct = cell.IDProduct;
    }
    // Relies on Build having filled the cell with an id from 7 to 22; id 7 is entry 0.
    const int index = cell.IDProduct - 7;
    StoragePanel::NewProduct(index);
    CommonObjectScript::arrayProducts[static_cast<std::size_t>(index)] += 1;
    // Takes the charged price, which with the discount is lower than the one shown.
    AddCommonObject(-cell.costProduct, 0);
}

void MaketController::ButtonCloseClick()
{
    AudioControl::DPlaySound("Click 1");
    if (TownPanel* panel = Panel(*this)) panel->Close();
}

void MaketController::Invisible()
{
    // The shared rule puts the board away and frees the town; nothing of the board's own is left.
}

void MaketController::AddCommonObject(int dollar, int diamond) { TownPayment::Apply(dollar, diamond); }

void MaketController::DeclareState()
{
    engine::StateTable t("town.board");
    t.Computed("present", [] { return nlohmann::json(current != nullptr); });
    t.Computed("cells", [] {
        nlohmann::json out = nlohmann::json::array();
        // current is read at each dump, not at declaration, so a dump without a board gives an
        // empty list.
        if (!current) return out;
        for (ContainerItemProductController* c : current->listContainerItemProduct)
            if (c->gameObject().activeSelf())
                out.push_back({{"product", c->IDProduct}, {"cost", c->costProduct}, {"shown", c->shownPrice}});
        return out;
    });
}
