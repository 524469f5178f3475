/*
 * Lists the boosters on the left as ItemShop rows and shows the selected one on the right with its
 * price and buy button. The selection is the static IdItem, counted from 1, while the prices, the
 * texts and BoughtItem are indexed from 0, so each access subtracts 1. Awake builds the rows,
 * ShowDialog resets the selection and marks what is already bought, Update rewrites the right side
 * from IdItem, and BuyButton takes the diamonds and records the purchase.
 */
#include "meta/DialogShop.h"

#include "ads/Analytics.h"
#include "core/DString.h"
#include "core/Lifecycle.h"
#include "core/VariableSystem.h"
#include "engine/Grid.h"
#include "engine/Object.h"
#include "engine/ScrollView.h"
#include "engine/StateTable.h"
#include "engine/Templates.h"
#include "meta/DialogMissionRight.h"
#include "meta/ItemShop.h"
#include "meta/MetaUi.h"
#include "presentation/AudioControl.h"

namespace {

// The texts of one booster, from which DString::ForLanguage picks by language. The table below
// fills the members by position, so their order here must match the order of the strings there.
struct Booster {
    const char* nameEn;
    const char* nameVi;
    const char* nameZh;
    const char* detailEn;
    const char* detailVi;
    const char* detailZh;
};

// Booster i at position i; the Chinese names and the Vietnamese texts are the shop's own.
const std::array<Booster, DialogShop::BoosterCount> boosters = {{
    {"Super Seeds", "Hạt giống siêu", "超级种子", "Crops grow in 20% less time", "Giảm 20% thời gian trồng cây",
     "减少20%的种植时间"},
    {"Fast Growth", "Lớn nhanh", "生长更快", "Animals grow in 20% less time", "Giảm 20% thời gian nuôi con vật",
     "动物的饲养时间减少20%"},
    {"Magic Machine", "Máy thần kỳ", "神奇机器", "Machines make every product in 10% less time",
     "Giảm 10% thời gian sản xuất của máy móc", "机器生产产品的时间减少10%"},
    {"Super Hands", "Bàn tay siêu", "超级手", "Staff serve customers 40% faster", "Tăng 40% tốc độ phục vụ của nhân viên",
     "员工为顾客服务的速度提高40%"},
    {"Radio", "Radio", "收音机", "Customers wait 20% longer", "Tăng thêm 20% thời gian chờ đợi của khách",
     "增加20%的客户等待时间"},
    {"Money Saver", "Tiết kiệm", "省钱", "Seeds and animals cost 10% less", "Giảm 10% giá bán của các loại giống, vật nuôi",
     "降低10%的种子、牛的价格"},
    {"Discount", "Giảm giá", "打折", "Machines cost 10% less", "Giảm 10% giá bán của các loại máy", "降低10%的机器价格"},
    {"Auto Harvest", "Tự động", "自动", "Harvests by itself", "Tự động thu hoạch", "自动收割"},
    {"Machine Guide", "Hướng dẫn máy", "机器指南", "Every machine upgrade is finished at once",
     "Hoàn thành việc nâng cấp toàn bộ máy móc ngay lập tức", "立即完成所有机器的升级"},
    {"Star Bonus", "Sao thưởng", "明星奖金", "One more star for every customer who buys in the store",
     "Tăng thêm một sao cho mỗi khách hàng khi họ được phục vụ", "每个在商店购买产品的顾客加一颗星"},
    {"Dr. X", "Tiến sĩ X", "X博士", "Crops and animals never fall sick", "Phòng ngừa bệnh tật 100 % cho cây trồng, vật nuôi",
     "自动治愈作物或牛"},
    {"Mechanic", "Thợ máy", "机械师", "Machines never break down", "Máy móc không bị hỏng trong quá trình sản xuất",
     "自动修理机器"},
    {"Take Care", "Cẩn thận", "小心", "Staff stay focused, fit and cheerful: no laziness, sleepiness or sickness",
     "Tăng 100% sự tập trung, thể lực, tinh thần cho nhân viên",
     "当所有员工有奇怪的表情（懒惰、嗜睡或生病）时，自动照顾他们"},
    {"Best Ads", "Quảng cáo tốt nhất", "最佳广告", "Advertising draws 10% more customers",
     "Tăng thêm 10% khả năng thu hút khách hàng của các loại hình quảng cáo", "通过广告吸引客户的能力提高10%"},
    {"Percent+", "Phần trăm+", "百分比+", "Asking experts and research firms is 10% more accurate",
     "Tăng thêm 10% khả năng chính xác của phương pháp hỏi chuyên gia và công ty nghiên cứu",
     "专家方法和研究公司方法提高10%的准确率"},
    {"15% Off", "Giảm 15%", "15%折扣", "Products bought on the supermarket board cost 15% less",
     "Giảm 15% giá mua sản phẩm trên bảng siêu thị", "在超市看板上购买的产品便宜15%"},
    {"Weather Gift", "Quà thời tiết", "天气礼物", "A customer who gets a weather gift adds 50% to the bill",
     "Cộng thêm 50% tổng hóa đơn của một khách hàng khi nhận được tặng quà", "如果客户收到天气礼物，可在账单上增加50%"},
}};

} // namespace

// Diamonds per booster, in the order of the table above: index 3, Super Hands, costs 3. An entry
// left out at the end would become 0, and BuyButton refuses a price of 0.
const std::array<int, DialogShop::BoosterCount> DialogShop::prices = {2, 2, 2, 3, 3, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 2, 2};

DialogShop::DialogShop()
{
    look.background = "BgBlack";
    look.panel = "Main";
    look.openSeconds = 0.3f;
    look.closeSeconds = 0.3f;
}

std::string DialogShop::Name(int booster)
{
    // Indexes run from 0 to 16; anything else gives an empty string instead of a read outside the
    // table.
    if (booster < 0 || booster >= BoosterCount) return {};
    const Booster& b = boosters[static_cast<size_t>(booster)];
    return DString::ForLanguage(b.nameEn, b.nameVi, b.nameZh);
}

std::string DialogShop::Detail(int booster)
{
    if (booster < 0 || booster >= BoosterCount) return {};
    const Booster& b = boosters[static_cast<size_t>(booster)];
    return DString::ForLanguage(b.detailEn, b.detailVi, b.detailZh);
}

// The reset goes through the name registered in DeclareState, so the value it returns to is kept
// in that one place.
void DialogShop::ResetBoughtItem() { engine::StateRegistry::ResetDeclared("boosters.BoughtItem"); }

void DialogShop::Awake()
{
    current_ = this;
    IdItem = 1;
    main = Child("Main");
    btBuy = MetaUi::Child(main, "BgRight/Buy");
    gridView = MetaUi::Child(main, "BgLeft/Scroll View/Grid");
    // Rows are named "1" to "17", and Item finds them again by that name. Without a grid no row is
    // made, and a failed copy ends the loop, so other code has to cope with a missing row.
    for (int id = 1; id <= BoosterCount && gridView; id++) {
        engine::Object* item = engine::Templates::Instantiate(ItemShop::templatePath, gridView);
        if (!item) break;
        item->SetName(std::to_string(id));
        item->transform.localScale = {1, 1, 1};
        if (auto* shopItem = item->GetComponent<ItemShop>()) shopItem->Setup(id, false);
    }
    // The grid is laid out once, after the rows are in it.
    if (engine::Grid* grid = gridView ? gridView->GetComponent<engine::Grid>() : nullptr) grid->Reposition();
    AddHandler("BuyButton", [this] { BuyButton(); });
    AddHandler("HideDialog", [this] { HideDialog(); });
    DialogAbs::Awake();
}

void DialogShop::OnDestroy()
{
    // Another shop may have put itself into current_ in its own Awake by now; clearing it without
    // this test would lose that one.
    if (current_ == this) current_ = nullptr;
}

ItemShop* DialogShop::Item(int id) const
{
    engine::Object* item = MetaUi::Child(gridView, std::to_string(id));
    return item ? item->GetComponent<ItemShop>() : nullptr;
}

void DialogShop::ShowDialog(CallBackShowDialog callback)
{
    // A second call while the shop is open changes nothing, and its callback is dropped.
    if (Show) return;
    MetaUi::SetText(main, "BgRight/Description", MetaUi::Text("Description"));
    MetaUi::SetText(main, "BgLeft/Logo/Label", MetaUi::Text("ITEM"));
    // Must come before AddIconItem and the buy button's state below, as both follow IdItem.
    IdItem = 1;
    DialogAbs::ShowDialog(std::move(callback));
    if (auto* scroll = main ? MetaUi::Child(main, "BgLeft/Scroll View") : nullptr)
        if (auto* view = scroll->GetComponent<engine::ScrollView>()) view->ResetPosition();
    AddIconItem();
    for (int id = 1; id <= BoosterCount; id++)
        if (ItemShop* item = Item(id); item && BoughtItem[static_cast<size_t>(id - 1)]) item->SetBuy();
    // The buy button follows the booster selected, whatever was bought before.
    if (btBuy) btBuy->SetActive(!BoughtItem[static_cast<size_t>(IdItem - 1)]);
}

void DialogShop::Update()
{
    // IdItem is public and can be set from elsewhere, so its range is checked before it indexes
    // the tables. A new selection needs no call for its texts: the next update picks them up,
    // along with the price.
    if (!Show || IdItem < 1 || IdItem > BoosterCount) return;
    const int booster = IdItem - 1;
    price = prices[static_cast<size_t>(booster)];
    MetaUi::SetText(main, "BgRight/Description", Detail(booster));
    MetaUi::SetText(main, "BgRight/Buy/Price", std::to_string(price));
    MetaUi::SetText(main, "BgRight/Name", Name(booster));
}

void DialogShop::AddIconItem()
{
    engine::Object* icon = MetaUi::Child(main, "BgRight/Icon");
    if (!icon) return;
    // The old picture gives up its name before it is destroyed, so a lookup of "IconItem" finds
    // the new copy even if the old object lingers for a moment.
    if (engine::Object* previous = MetaUi::Child(icon, "IconItem")) {
        previous->SetName("IconItemOld");
        engine::Object::Destroy(previous);
    }
    engine::Object* copy = engine::Templates::Instantiate(ItemShop::templatePath, icon);
    if (!copy) return;
    copy->SetName("IconItem");
    copy->transform.localPosition = {0, 0, 0};
    copy->transform.localScale = {1.6f, 1.6f, 1};
    if (auto* item = copy->GetComponent<ItemShop>()) item->Setup(IdItem, true);
}

void DialogShop::BuyButton()
{
    AudioControl::DPlaySound("Click 1");
    if (!Show || IdItem < 1 || IdItem > BoosterCount) return;
    const int booster = IdItem - 1;
    // Read from the table again instead of trusting the last Update, so a selection changed since
    // then is charged at its own price.
    price = prices[static_cast<size_t>(booster)];
    // Each booster once per mission; its buy button may still be on the screen this frame.
    if (BoughtItem[static_cast<size_t>(booster)] || price == 0 || price > VariableSystem::diamond) return;
    // Nothing is marked as bought until the diamonds are gone: at a price of 3 this adds -3, and a
    // refusal leaves the booster unsold.
    if (!VariableSystem::AddDiamond(-price)) return;
    Analytics::LogScreen("Buy ShopItem: " + std::string(boosters[static_cast<size_t>(booster)].detailVi));
    // The row normally takes the price and the mark. With no row the flag is set directly, so a
    // purchase already paid for still counts.
    if (ItemShop* item = Item(IdItem)) {
        item->Price = price;
        item->SetBuy();
    } else {
        BoughtItem[static_cast<size_t>(booster)] = true;
    }
    // Beside the buy button, which the purchase has just hidden.
    if (btBuy && btBuy->parent())
        MetaUi::FloatLabel(btBuy->parent(), "-" + std::to_string(price), 60, btBuy->transform.localPosition);
}

void DialogShop::OnHidden()
{
    // The briefing hid itself for the shop.
    if (engine::Object* briefing = MetaUi::Sibling(gameObject(), "DialogMission")) briefing->SetActive(true);
}

void DialogShop::DeclareState()
{
    using Json = nlohmann::json;
    // BoughtItem returns to all false at the Boosters stage of the lifecycle. Both price lists are
    // registered as functions that read their tables when asked, so no second copy has to be kept
    // in step.
    engine::StateTable t("boosters");
    t.Array("BoughtItem", BoughtItem).ResetOn(Lifecycle::Boosters, {});
    t.Computed("prices", [] { return Json(prices); });
    t.Computed("powerUpPrices", [] { return Json(DialogMissionRight::prices); });

    engine::StateTable s("shop");
    s.Int("IdItem", IdItem, 1, BoosterCount).ResetOn(Lifecycle::ProcessStart | Lifecycle::MapBuilt, 1);
    // Show and price belong to one dialog and are reached through Current, which can be null;
    // IdItem and BoughtItem are static and need no shop on the screen.
    auto shop = s.Instances<DialogShop>(&DialogShop::Current, "no booster shop on the screen");
    shop.Field<bool>("Show", &DialogShop::Show, {}, false);
    shop.Int("price", &DialogShop::price, 0, 1000);
}
