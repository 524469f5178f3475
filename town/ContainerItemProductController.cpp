/*
 * Holds what one board cell sells and passes its click to the current board, which does the
 * buying. The board calls Fill before showing the cell; without a current board a click does
 * nothing.
 */
#include "town/ContainerItemProductController.h"

#include "engine/Image.h"
#include "engine/Object.h"
#include "town/LotteryController.h"
#include "town/MaketController.h"
#include "town/TownLabel.h"

void ContainerItemProductController::Awake()
{
    AddHandler("OnClick", [this] { OnClick(); });
}

void ContainerItemProductController::Fill(int idProduct, int charged, int marketPrice)
{
    IDProduct = idProduct;
    // The charged price and the shown one may differ: with the discount a market price of 50 is
    // charged as 42, while the label still reads 50.
    costProduct = charged;
    shownPrice = marketPrice;
    if (engine::Transform* t = transform().Find("Product"))
        if (auto* image = t->gameObject().GetComponent<engine::Image>())
            image->SetSprite(LotteryController::ProductPicture(idProduct));
    TownLabel::Set(gameObject(), "Price", std::to_string(marketPrice));
}

void ContainerItemProductController::OnEnable()
{
    // Icons and marks of earlier purchases still showing are dropped when the board comes back.
    engine::Transform* cells = transform().parent();
    // Buy hangs the "product" icons one level above the cells and the "coin" marks among them, so
    // both levels are searched by those names.
    engine::Transform* frame = cells ? cells->parent() : nullptr;
    if (frame)
        for (engine::Transform* c : frame->children())
            if (c->gameObject().name() == "product") engine::Object::Destroy(&c->gameObject());
    if (cells)
        for (engine::Transform* c : cells->children())
            if (c->gameObject().name() == "coin") engine::Object::Destroy(&c->gameObject());
}

void ContainerItemProductController::OnClick()
{
    if (MaketController* board = MaketController::Current()) board->Buy(*this);
}
