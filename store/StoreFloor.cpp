#include "store/StoreFloor.h"

#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/UiRoot.h"
#include "store/CustomerScript.h"
#include "store/EmployeeScript.h"
#include "store/ShopCenterScript.h"
#include "store/ShowItemScript.h"
#include "store/StoreUi.h"

using engine::AnimationClip;
using engine::Object;
using engine::Vec2;
using StoreUi::Node;
using StoreUi::Picture;

namespace {

// The floor's figures are laid out in a large coordinate space shrunk onto the screen.
constexpr float kFloorScale = 0.18f;
constexpr Vec2 kFloorOrigin{60, 110};
// The counters stand a little behind the queues' front places.
constexpr Vec2 kCountersOrigin{130, 155};

constexpr int kDepthFloor = 0;
constexpr int kDepthTouch = 1;
constexpr int kDepthShelf = 3;
constexpr int kDepthDesk = 16;
constexpr int kDepthMarker = 44;
constexpr int kDepthList = 50;
constexpr int kDepthGift = 52;
constexpr int kDepthPopup = 80;

const engine::Color kBrown = engine::Color::Rgb255(90, 58, 30);

// Opening and closing states of an item list: the states scale the child "Items".
void AddListStates(Object& list, const std::string& open, const std::vector<std::string>& closes)
{
    auto* animator = list.AddComponent<engine::Animator>();
    AnimationClip closed;
    closed.Scale("Items", {{0, {0, 0, 1}}}).SetLength(0.01f);
    animator->AddState("Closed", std::move(closed));
    AnimationClip opening;
    opening.Scale("Items", {{0, {0.2f, 0.2f, 1}}, {0.22f, {1, 1, 1}, engine::Ease::OutBack}});
    animator->AddState(open, std::move(opening));
    for (const std::string& name : closes) {
        AnimationClip closing;
        closing.Scale("Items", {{0, {1, 1, 1}}, {0.15f, {0, 0, 1}, engine::Ease::InQuad}});
        animator->AddState(name, std::move(closing));
    }
    animator->SetDefaultState("Closed");
}

engine::Object* RootUi()
{
    if (Object* ui = Object::Find("UI Root")) return ui;
    Object* ui = Object::Create("UI Root");
    // Over the area's own ground, under the heads-up display.
    ui->AddComponent<engine::UiRoot>()->sortingOrder = 1;
    return ui;
}

void BuildShelves(Object* ui)
{
    Object* shelf = Node(ui, "PanelShelf", {432, -5});
    Picture(shelf, "Shop/Background/Shelf", {400, 300}, kDepthShelf);
    for (int p = 0; p < 16; ++p) {
        const int col = p % 4, row = p / 4;
        Object* item = Node(shelf, "Item" + std::to_string(p), {-147.f + 98.f * col, 100.f - 68.f * row + 8});
        Picture(item, ShowItemScript::PicturePath(p, 1), {94, 58}, kDepthShelf + 1, {0.5f, 0.1f});
        StoreUi::Text(item, "Count", "", 16, {32, 44}, StoreUi::kCream, kDepthShelf + 3);
        Object* tag = Node(item, "Tag", {32, 44});
        Picture(tag, "Shop/Background/Tag", {30, 22}, kDepthShelf + 2);
    }
    shelf->AddComponent<ShowItemScript>();
}

void BuildQueues(Object* ui)
{
    Object* panel = Node(ui, CustomerScript::objectName, kFloorOrigin, kFloorScale);
    for (int r = 0; r < 3; ++r) {
        // Floor marks show where each queue stands.
        for (int c = 0; c < 5; ++c) {
            Object* mark = Node(panel, "Mark" + std::to_string(r) + std::to_string(c),
                                {CustomerScript::FigurePosition(r, c).x, CustomerScript::FigurePosition(r, c).y});
            Picture(mark, "Shop/Background/Mark", {420, 150}, kDepthFloor + 1);
        }
    }
    Node(panel, "Queue");
    Object* bubbles = Node(panel, "Bubbles", CustomerScript::bubbleLayerOffset);
    for (int r = 0; r < 3; ++r) {
        Object* bubble = Node(bubbles, "PopupService" + std::to_string(r));
        Picture(bubble, "Shop/Bubble/bubble", {360, 330}, CustomerScript::bubbleDepth);
        Object* product = Node(bubble, "Product", {0, 30});
        Picture(product, "Shop/Product/icon0", {190, 190}, CustomerScript::bubbleDepth + 1);
        Object* back = Node(bubble, "PatienceBack", {0, -95});
        Picture(back, "Shop/Bubble/bar", {230, 36}, CustomerScript::bubbleDepth + 1);
        Object* bar = Node(bubble, "Patience", {0, -95});
        engine::Image* fill = Picture(bar, "", {214, 22}, CustomerScript::bubbleDepth + 2);
        fill->type = engine::Image::Type::Filled;
        bubble->SetActive(false);
    }
    panel->AddComponent<CustomerScript>();
}

void BuildCounter(Object* staffs, EmployeeScript* view, int i)
{
    Object* counter = Node(staffs, "Counter" + std::to_string(i));
    const engine::Vec3 at = EmployeeScript::FigurePosition(i, 1);
    // The hit area over the figure; the figure itself is drawn by the view.
    Object* hit = Node(counter, "Hit", {at.x, at.y});
    Picture(hit, "", {520, 660}, EmployeeScript::figureDepth - 1)->SetAlpha(0);
    hit->GetComponent<engine::Image>()->raycastTarget = true;
    StoreUi::Touch(counter, [view, counter] { view->Staff_Click(counter); });

    Object* desk = Node(counter, "Desk", {at.x - 120, at.y - 330});
    Picture(desk, "Shop/Background/Desk", {720, 420}, kDepthDesk);

    Object* list = Node(counter, "KhungItem", {at.x + 330, at.y + 300}, 1 / kFloorScale);
    Object* items = Node(list, "Items");
    Picture(items, "Shop/Background/ListFrame", {96, 96}, kDepthList);
    Object* fire = Node(items, "Fire");
    Picture(fire, "Shop/Background/Fire", {72, 72}, kDepthList + 1);
    StoreUi::Touch(fire, [view] { view->FireStaff(); });
    AddListStates(*list, "ShowListItem", {"EndShowListItem", "StartListItem"});

    Object* marker = Node(counter, "ItemStaff", {at.x + 40, at.y + 470}, 1 / kFloorScale);
    Object* icon = Node(marker, "Icon");
    Picture(icon, "Shop/Staff/Marker/sleep", {64, 64}, kDepthMarker);
    auto* animator = marker->AddComponent<engine::Animator>();
    for (const char* problem : {"sleep", "sick", "lazy"}) {
        AnimationClip clip;
        clip.Sprite("Icon", {{0, std::string("Shop/Staff/Marker/") + problem}})
            .Scale("Icon", {{0, {1, 1, 1}},
                            {0.4f, {1.15f, 1.15f, 1}, engine::Ease::OutQuad},
                            {0.8f, {1, 1, 1}, engine::Ease::InQuad}})
            .SetLoop(true);
        animator->AddState(problem, std::move(clip));
    }
    marker->SetActive(false);
}

void BuildGiftBox(Object* panel, EmployeeScript* view)
{
    Object* gift = Node(panel, "GiftBox", {-540, 170});
    Picture(gift, EmployeeScript::GiftBoxPicture(""), {104, 104}, kDepthGift);
    StoreUi::Touch(gift, [view] { view->GiftBox_Click(); });
    Object* list = Node(gift, "KhungItem", {215, 0});
    Object* items = Node(list, "Items");
    Picture(items, "Shop/Background/ListFrame", {300, 100}, kDepthList);
    const char* names[3] = {"Kem", "O", "Gangtay"};
    for (int k = 0; k < 3; ++k) {
        Object* item = Node(items, names[k], {-95.f + 95.f * k, 0});
        Picture(item, std::string("Shop/ItemWeather/") + names[k], {80, 80}, kDepthList + 1);
        StoreUi::Touch(item, [view, item] { view->ItemWeather_Click(item); });
    }
    AddListStates(*list, "StartItem", {"StopItem", "HideItem"});
}

void BuildFirePopup(Object* panel, EmployeeScript* view)
{
    Object* popup = Node(panel, "PopupFire");
    Object* shade = Node(popup, "Shade");
    Picture(shade, "", {1280, 720}, kDepthPopup)->SetColor(engine::Color(0, 0, 0, 0.45f));
    shade->GetComponent<engine::Image>()->raycastTarget = true;
    Object* board = Node(popup, "Board");
    Picture(board, "Shop/Background/Popup", {520, 300}, kDepthPopup + 1);
    view->txtPopupConfirm[0] = StoreUi::Text(popup, "Title", "FIRE", 34, {0, 105}, StoreUi::kCream, kDepthPopup + 2);
    view->txtPopupConfirm[1] =
        StoreUi::Text(popup, "Question", "Do you want to fire this staff?", 24, {0, 20}, kBrown, kDepthPopup + 2);
    const char* buttons[2][3] = {{"Btn_Ok", "OK", "Shop/Background/ButtonGreen"},
                                 {"Btn_Cancel", "Cancel", "Shop/Background/ButtonRed"}};
    for (int k = 0; k < 2; ++k) {
        Object* b = Node(popup, buttons[k][0], {-110.f + 220.f * k, -90});
        Picture(b, buttons[k][2], {170, 64}, kDepthPopup + 2);
        view->txtPopupConfirm[static_cast<std::size_t>(2 + k)] =
            StoreUi::Text(b, "Label", buttons[k][1], 24, {0, 2}, StoreUi::kCream, kDepthPopup + 3);
        StoreUi::Touch(b, [view, b] { view->Popup_Fire(b); });
    }
    popup->SetActive(false);
}

void BuildEmployees(Object* ui)
{
    Object* panel = Node(ui, EmployeeScript::objectName);
    auto* view = panel->AddComponent<EmployeeScript>();
    Object* bg = Node(panel, "BG");
    Picture(bg, "", {1280, 720}, kDepthTouch)->SetAlpha(0);
    // The button must not tint its invisible touch area into view.
    engine::Button* bgButton = StoreUi::Touch(bg, [view] { view->BG_Click(); });
    for (engine::Color* c :
         {&bgButton->normalColor, &bgButton->hoverColor, &bgButton->pressedColor, &bgButton->disabledColor})
        c->a = 0;

    Object* staffs = Node(panel, "Staffs", kCountersOrigin, kFloorScale);
    for (int i = 0; i < 3; ++i) BuildCounter(staffs, view, i);

    BuildGiftBox(panel, view);
    engine::Label* notify =
        StoreUi::Text(panel, "TxtNotify", "Go to the town to hire staff", 26, {-20, 40}, StoreUi::kCream, 70);
    notify->wrapWidth = 360;
    Object* city = Node(panel, "BtnCity", {-560, -170});
    Picture(city, "Shop/Background/ButtonCity", {104, 104}, 30);
    StoreUi::Touch(city, [view] { view->NavigateCity(); });
    BuildFirePopup(panel, view);
}

}  // namespace

void BuildStoreFloor()
{
    if (!ShopCenterScript::Current()) engine::Templates::Instantiate(ShopCenterScript::templatePath);
    Object* ui = RootUi();
    Object* floor = Node(ui, "StoreFloor");
    Picture(floor, "Shop/Background/Floor", {1280, 720}, kDepthFloor);
    BuildShelves(ui);
    BuildQueues(ui);
    BuildEmployees(ui);
}
