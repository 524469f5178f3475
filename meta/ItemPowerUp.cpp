/*
 * Lets the player pick one power-up of the briefing and shows whether it is bought. The selection
 * is the shared DialogMissionRight::IdItem, which each row compares with its own Id on every
 * frame, so rows need not know each other. What is bought lives in the flags of MissionPowerUp,
 * written by SetBuy and read back by CheckItemBuy.
 */
#include "meta/ItemPowerUp.h"

#include "core/MissionPowerUp.h"
#include "engine/Object.h"
#include "meta/DialogMissionRight.h"
#include "meta/MetaUi.h"

// Hands out the address, so one mapping serves both reading and writing; callers must test for
// null.
bool* ItemPowerUp::Flag(int id)
{
    switch (id) {
    case 1: return &MissionPowerUp::MoreMoney;
    case 2: return &MissionPowerUp::MoreTime;
    case 3: return &MissionPowerUp::DoubleMoney;
    case 4: return &MissionPowerUp::PriceDrop;
    case 5: return &MissionPowerUp::CustomerIncrease;
    case 6: return &MissionPowerUp::FillRateMeter;
    default: return nullptr;
    }
}

void ItemPowerUp::Awake()
{
    const std::string& name = gameObject().name();
    // "Item3" gives 3. Another name leaves Id as it was, and the default 0 has no flag.
    if (name.size() > 4 && name.compare(0, 4, "Item") == 0) Id = std::atoi(name.c_str() + 4);
    select = MetaUi::Child(&gameObject(), "Select");
    if (select) select->SetActive(false);
    MetaUi::SetActive(&gameObject(), "Bought", false);
    AddHandler("ButtonSelect", [this] { ButtonSelect(); });
}

DialogMissionRight* ItemPowerUp::Panel() const
{
    for (engine::Object* o = gameObject().parent(); o; o = o->parent())
        if (auto* panel = o->GetComponent<DialogMissionRight>()) return panel;
    return nullptr;
}

void ItemPowerUp::Update()
{
    if (select) select->SetActive(DialogMissionRight::IdItem == Id && !isBought);
}

void ItemPowerUp::ButtonSelect()
{
    DialogMissionRight* panel = Panel();
    // A bought power-up can still be selected, but the buy button is hidden for it.
    if (panel && panel->btBuy) panel->btBuy->SetActive(!isBought);
    if (select && !isBought) select->SetActive(true);
    DialogMissionRight::IdItem = Id;
}

// Takes no money itself: the price appears only in the floating label.
void ItemPowerUp::SetBuy()
{
    DialogMissionRight* panel = Panel();
    if (panel && panel->btBuy) panel->btBuy->SetActive(false);
    MetaUi::FloatLabel(&gameObject(), "-" + std::to_string(Price), -60);
    MetaUi::SetActive(&gameObject(), "Bought", true);
    isBought = true;
    if (bool* flag = Flag(Id)) *flag = true;
}

void ItemPowerUp::CheckItemBuy()
{
    const bool* flag = Flag(Id);
    // An Id without a flag counts as not bought.
    isBought = flag && *flag;
    MetaUi::SetActive(&gameObject(), "Bought", isBought);
}
