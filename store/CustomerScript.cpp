/*
 * Shows the shop's three queues of five places, reading the customers from ShopCenterScript's
 * cusDatas. Awake finds the layers and bubbles and Start draws the figures already queued. After
 * that the figures follow the data only through CreateCustomer, UpdatedRow and deleteColum, while
 * Update refreshes just the bubbles with the front customer's product and patience. Sales also
 * launch labels and icons that hang from the topmost parent object and remove themselves.
 */
#include "store/CustomerScript.h"

#include "ads/Analytics.h"
#include "core/CommonObjectScript.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "presentation/AudioControl.h"
#include "store/Customer.h"
#include "store/ShopCenterScript.h"
#include "store/StoreUi.h"

namespace {
CustomerScript* gCurrent = nullptr;

// Front place of each row in the queue layer's local coordinates; the places behind are stepped
// off from here.
constexpr std::array<engine::Vec2, 3> kRowFront = {{{-480, -1050}, {-960, -855}, {-1440, -660}}};
// Where the flying coins and stars land when the heads-up display has no icons.
constexpr engine::Vec2 kCoinTarget{240, 330};
constexpr engine::Vec2 kStarTarget{10, 330};

const std::string kCoin = "Shop/Effect/coin";
const std::string kStar = "Shop/Effect/sao";
const std::string kStarIcon = "Shop/Effect/sao1";
const std::string kSmile = "Shop/Effect/smile";

// Effects are parented to this root, and the points passed to them are used directly as its local
// coordinates.
engine::Object* UiTop(engine::Object& o)
{
    engine::Object* top = &o;
    while (top->parent()) top = top->parent();
    return top;
}

engine::Vec2 UiPointOf(engine::Object* o, engine::Vec2 fallback)
{
    if (!o) return fallback;
    engine::Vec3 p = o->transform.position();
    return {p.x, p.y};
}
}  // namespace

CustomerScript* CustomerScript::Current() { return gCurrent; }

// Each place back moves 330 left and 220 down: row 1, column 2 gives (-960 - 660, -855 - 440) =
// (-1620, -1295). The row indexes the table unchecked and must be 0-2.
engine::Vec3 CustomerScript::FigurePosition(int row, int column)
{
    const engine::Vec2 front = kRowFront[static_cast<std::size_t>(row)];
    return {front.x - 330.f * static_cast<float>(column), front.y - 220.f * static_cast<float>(column), 0};
}

// Gives every place its own number from 0 to 14: row 2 takes 0-4, row 1 takes 5-9 and row 0 takes
// 10-14.
int CustomerScript::FigureLayer(int row, int column) { return (2 - row) * 5 + column; }

// The bubble's height depends on the appearance: type 5 in row 2 gives (-1675, 1050). Type 4 and
// unknown types take the default formula, which also uses another x.
engine::Vec3 CustomerScript::PopupPosition(int row, int type)
{
    const float r = static_cast<float>(row);
    float h = 0;
    switch (type) {
    case 0:
    case 9: h = 600; break;
    case 1: h = 0; break;
    case 2: h = 100; break;
    case 3:
    case 6:
    case 7: h = 400; break;
    case 5: h = 650; break;
    case 8: h = 500; break;
    default: return {-500.f * r - 550.f, 200.f * r + 300.f, 0};
    }
    return {-475.f * r - 725.f, 200.f * r + h, 0};
}

std::string CustomerScript::ProductPicture(int product, const std::vector<std::string>& sprites)
{
    // The factory's sheet holds one picture per product, in product order.
    if (product >= 0 && static_cast<std::size_t>(product) < sprites.size()) return sprites[static_cast<std::size_t>(product)];
    // Reached when the sheet is empty or too short for this product; the picture is then addressed
    // by its number.
    return "Shop/Product/icon" + std::to_string(product);
}

void CustomerScript::Awake()
{
    gCurrent = this;
    if (engine::Transform* t = transform().Find("Queue")) queueLayer = &t->gameObject();
    if (engine::Transform* t = transform().Find("Bubbles")) bubbleLayer = &t->gameObject();
    // Bubbles are matched to rows by name, PopupService0 to PopupService2. One that isn't found
    // leaves its slot unfilled, which the later methods check for.
    for (int r = 0; r < 3; ++r)
        if (bubbleLayer)
            if (engine::Transform* t = bubbleLayer->transform.Find("PopupService" + std::to_string(r)))
                popupServices[static_cast<std::size_t>(r)] = &t->gameObject();
}

void CustomerScript::Start()
{
    Analytics::LogScreen("Shop Screen");
    // Both controllers are fetched before drawing, because DrawAllCustomers returns at once
    // without shopcenter.
    shopcenter = ShopCenterScript::Current();
    common = CommonObjectScript::Current();
    if (common) common->WarningInvisible(CommonObjectScript::Button::Shop);
    DrawAllCustomers();
    RefreshBubbles();
}

void CustomerScript::OnDestroy()
{
    // Clears the pointer only if it still refers to this instance, so a newer one that has
    // registered in Awake stays current.
    if (gCurrent == this) gCurrent = nullptr;
    ShopCenterScript* shop = ShopCenterScript::Current();
    if (!shop) return;
    // Closing the floor while an existing staff member still has a problem raises the warning
    // flag; it is never lowered here.
    for (const Staff& s : shop->staffDatas)
        if (s.exists() && s.isProblem()) ShopCenterScript::isNeedWarning = true;
}

void CustomerScript::DrawAllCustomers()
{
    if (!shopcenter) return;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            const Customer& place = shopcenter->cusDatas[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // isNew is false, so customers who were already queued appear without the arrival
            // sound.
            if (!place.isEmpty()) CreateCustomer(r, c, place.typeCustomer, place.indexProduct, false);
        }
}

void CustomerScript::CreateCustomer(int row, int column, int type, int product, bool isNew)
{
    if (!queueLayer || row < 0 || row > 2 || column < 0 || column > 4) return;
    // A reference into figures, so the assignment below also updates the array; a failed
    // instantiation leaves the place null instead of pointing at the destroyed figure.
    engine::Object*& slot = figures[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (slot) engine::Object::Destroy(slot);
    slot = engine::Templates::Instantiate(Customer::FigurePath(type), queueLayer);
    if (!slot) return;
    slot->transform.localScale = {figureScale, figureScale, figureScale};
    slot->transform.localPosition = FigurePosition(row, column);
    // ShiftDepth is relative, so this runs once per new figure. Doubling the layer keeps
    // neighbouring places two depths apart: row 1, column 2 has layer 7 and shifts by figureDepth
    // + 14.
    StoreUi::ShiftDepth(slot, figureDepth + 2 * FigureLayer(row, column));
    if (isNew) AudioControl::DPlaySound("Chuong gio");
    (void)product;
    if (column == 0) UpdatePositionPopupService(row, type);
}

// Moves the row's figures one place forward after the front customer is gone. cusDatas must
// already hold the advanced queue, since its place 0 is read below as the new front customer.
void CustomerScript::UpdatedRow(int row, int star, int money, bool isBonus)
{
    auto& line = figures[static_cast<std::size_t>(row)];
    const engine::Vec2 front = FrontInUi(row);
    if (line[0]) engine::Object::Destroy(line[0]);
    for (int k = 0; k < 4; ++k) {
        engine::Object* moving = line[static_cast<std::size_t>(k + 1)];
        // Copied even when null, so gaps move forward too and the destroyed front figure's pointer
        // is overwritten.
        line[static_cast<std::size_t>(k)] = moving;
        if (!moving) continue;
        engine::Tween::MoveTo(moving, FigurePosition(row, k), 0.35f).Ease(engine::Ease::OutQuad);
        // One place forward lowers the layer by 1, so this is a shift of -2, matching the depth
        // CreateCustomer would give at the new place.
        StoreUi::ShiftDepth(moving, 2 * (FigureLayer(row, k) - FigureLayer(row, k + 1)));
    }
    // The last figure now belongs to place 3. Were the pointer kept here as well, the next
    // CreateCustomer for place 4 would destroy that figure.
    line[4] = nullptr;
    if (shopcenter && !shopcenter->cusDatas[static_cast<std::size_t>(row)][0].isEmpty())
        UpdatePositionPopupService(row, shopcenter->cusDatas[static_cast<std::size_t>(row)][0].typeCustomer);
    RefreshBubbles();

    // Without a payment the row still advances, but no sound, label or icon follows.
    if (money <= 0) return;
    AudioControl::DPlaySound("Sao tien bay");
    const engine::Vec2 coinTo =
        UiPointOf(common && common->coinIcon ? &common->coinIcon->gameObject() : nullptr, kCoinTarget);
    const engine::Vec2 starTo =
        UiPointOf(common && common->starIcon ? &common->starIcon->gameObject() : nullptr, kStarTarget);
    FloatingLabel(front, "+" + std::to_string(money), kCoin, {-70, 0});
    FlyIcons(front, coinTo, kCoin, 5);
    FloatingLabel(front + engine::Vec2{0, 44}, "+" + std::to_string(star), kStarIcon, {-50, 0});
    FlyIcons(front, starTo, kStar, star);
    // The tip is display only and uses integer division: money of 25 shows "+12 tip".
    if (isBonus)
        FloatingLabel(front + engine::Vec2{0, -44}, "+" + std::to_string(money / 2) + " tip", kSmile, {140, -50});
}

// Empties a whole row, both the figures and the store's data. The data is cleared before
// RefreshBubbles, which reads it to decide whether the row's bubble stays visible.
void CustomerScript::deleteColum(int row)
{
    for (engine::Object*& figure : figures[static_cast<std::size_t>(row)]) {
        if (figure) engine::Object::Destroy(figure);
        figure = nullptr;
    }
    if (shopcenter) shopcenter->ClearRow(row);
    RefreshBubbles();
}

void CustomerScript::UpdatePositionPopupService(int row, int type)
{
    engine::Object* bubble = popupServices[static_cast<std::size_t>(row)];
    if (bubble) bubble->transform.localPosition = PopupPosition(row, type);
}

// time is the fraction of patience left, not seconds. The bar is clamped to 0-1 and changes from
// green to red at 0.35, which is 8.4 seconds of the normal 24.
void CustomerScript::UpdatePopupService(int row, int product, float time, const std::vector<std::string>& sprites)
{
    engine::Object* bubble = popupServices[static_cast<std::size_t>(row)];
    if (!bubble) return;
    if (!bubble->activeSelf()) bubble->SetActive(true);
    if (engine::Transform* t = bubble->transform.Find("Product"))
        if (auto* image = t->gameObject().GetComponent<engine::Image>())
            image->SetSprite(ProductPicture(product, sprites));
    if (engine::Transform* t = bubble->transform.Find("Patience"))
        if (auto* image = t->gameObject().GetComponent<engine::Image>()) {
            image->fillAmount = engine::Clamp01(time);
            image->SetColor(time > 0.35f ? engine::Color::Rgb255(120, 190, 70) : engine::Color::Rgb255(225, 90, 60));
        }
}

void CustomerScript::RefreshBubbles()
{
    if (!shopcenter) return;
    const float patience = Customer::PatienceOfMission();
    // Static so that the reference below has a list to bind to when common is null; being empty,
    // it sends ProductPicture to its numbered path.
    static const std::vector<std::string> kNone;
    const std::vector<std::string>& sprites = common ? common->spriteProducts : kNone;
    for (int r = 0; r < 3; ++r) {
        engine::Object* bubble = popupServices[static_cast<std::size_t>(r)];
        if (!bubble) continue;
        const Customer& front = shopcenter->cusDatas[static_cast<std::size_t>(r)][0];
        if (front.isEmpty()) {
            if (bubble->activeSelf()) bubble->SetActive(false);
            continue;
        }
        // Repositioned at each refresh, as the next front customer may have an appearance with a
        // different bubble height.
        UpdatePositionPopupService(r, front.typeCustomer);
        UpdatePopupService(r, front.indexProduct, front.timeWait / patience, sprites);
    }
}

void CustomerScript::Update()
{
    // A mission restarted from inside this one destroys the store controller and the
    // common object while this floor still shows during the loading.
    shopcenter = ShopCenterScript::Current();
    common = CommonObjectScript::Current();
    RefreshBubbles();
    bool anyBubble = false;
    for (engine::Object* b : popupServices) anyBubble = anyBubble || (b && b->activeSelf());
    if (!anyBubble) return;
    // The timer runs only while a bubble shows and otherwise keeps its count. It restarts every 10
    // seconds whether or not the sound plays; the draw below passes about 47 times in 100.
    countTimeTalk += engine::Time::deltaTime();
    if (countTimeTalk < 10) return;
    countTimeTalk = 0;
    if (engine::Random::Range(0, 1250) % 100 > 50) AudioControl::DPlaySound("Noi chuyen (Phong the)");
}

// Takes a point 240 above the front figure's place, (-480, -810) for row 0, and converts it out of
// the queue layer's coordinates. Without that layer it gives the zero vector.
engine::Vec2 CustomerScript::FrontInUi(int row) const
{
    if (!queueLayer) return {};
    engine::Vec3 p = queueLayer->transform.TransformPoint(FigurePosition(row, 0) + engine::Vec3{0, 240, 0});
    return {p.x, p.y};
}

void CustomerScript::CreateAnimationHarvest(int row, const std::string& name, int number)
{
    const engine::Vec2 from = FrontInUi(row);
    // Accepts the short name or the full path for stars; any other name flies coins. The targets
    // are the fixed points, not the display's icons as in UpdatedRow.
    const bool star = name == "sao" || name == kStar;
    FlyIcons(from, star ? kStarTarget : kCoinTarget, star ? kStar : kCoin, number);
}

// Here name is used as the picture path unchanged, and an empty one gives a label without an icon.
void CustomerScript::CreateAnimationAddValue(int row, const std::string& name, const std::string& text)
{
    FloatingLabel(FrontInUi(row), text, name, {-60, 0});
}

void CustomerScript::FlyIcons(engine::Vec2 from, engine::Vec2 to, const std::string& picture, int count)
{
    engine::Object* top = UiTop(gameObject());
    for (int i = 0; i < count; ++i) {
        engine::Object* icon = engine::Templates::Instantiate(flyIconPrefab, top);
        if (!icon) return;
        // Icons start 8 apart from -16, so a group of five is centred on from: -16, -8, 0, 8, 16.
        const engine::Vec2 start = from + engine::Vec2{static_cast<float>(i * 8 - 16), 0};
        icon->transform.localPosition = {start.x, start.y, 0};
        icon->GetComponent<engine::Image>()->SetSprite(picture);
        engine::Tween::MoveTo(icon, {to.x, to.y, 0}, 0.7f)
            .Delay(0.25f + 0.08f * static_cast<float>(i))
            .Ease(engine::Ease::InQuad)
            .OnComplete([icon] { engine::Object::Destroy(icon); });
        // Removes the icon even if its tween never completes. The twentieth icon lands at 2.47
        // seconds, so larger counts would lose icons before they arrive.
        engine::Object::Destroy(icon, 2.5f);
    }
}

void CustomerScript::FloatingLabel(engine::Vec2 at, const std::string& text, const std::string& icon,
                                   engine::Vec2 iconOffset)
{
    engine::Object* top = UiTop(gameObject());
    engine::Object* value = engine::Templates::Instantiate(addValuePrefab, top);
    if (!value) return;
    value->transform.localPosition = {at.x, at.y, 0};
    if (engine::Transform* label = value->transform.Find("Label")) label->gameObject().GetComponent<engine::Label>()->SetText(text);
    if (!icon.empty())
        if (engine::Object* pic = engine::Templates::Instantiate(valueIconPrefab, value)) {
            pic->SetName("Icon");
            pic->transform.localPosition = {iconOffset.x, iconOffset.y, 0};
            pic->GetComponent<engine::Image>()->SetSprite(icon);
        }
    engine::Tween::MoveYTo(value, at.y + 70, 1.2f).Ease(engine::Ease::OutQuad);
    // The fade runs from 0.8 to 1.3 seconds, overlapping the end of the rise, and the object is
    // destroyed at 1.4, once it is invisible.
    engine::Tween::FadeTo(value, 0, 0.5f, true).Delay(0.8f);
    engine::Object::Destroy(value, 1.4f);
}
