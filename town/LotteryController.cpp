/*
 * Runs the lottery wheel from payment to prize. SpinWheelLuck charges and starts the tween, whose
 * end raises isCompleteSpin; Update then calls ReadPointer, which picks the slot and hands its id
 * to ViewAward. A prize waits for ItemAward_Click, while a blank or a free spin ends the round at
 * once. isSpinning stays true through all of this, including the wait for the click, and blocks
 * both a new spin and closing. OnDisable and EndGame cut a round short through CancelSpin.
 */
#include "town/LotteryController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/AchievementCounters.h"
#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/MissionData.h"
#include "core/StoragePanel.h"
#include "core/VariableSystem.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/StateTable.h"
#include "engine/Time.h"
#include "presentation/AudioControl.h"
#include "town/CreatTownScenesController.h"
#include "town/ItemWheelController.h"
#include "town/TownLabel.h"
#include "town/TownPanel.h"
#include "town/TownPayment.h"
#include "town/TownScenesController.h"

namespace {

// The shared closing rule; the lottery adds its own cancel and end of close.
TownPanel* Panel(LotteryController& lottery)
{
    // The hooks are set on the first call that finds the panel; a filled onCancel marks them as
    // done, so later calls just return the panel.
    TownPanel* panel = TownPanel::Of(&lottery.gameObject());
    if (panel && !panel->onCancel) {
        panel->onCancel = [&lottery] {
            // The mission's end stops the wheel first; the back key waits for it.
            if (CommonObjectScript::isEndGame || CommonObjectScript::isViewComplete)
                lottery.EndGame();
            else
                lottery.BtnClose_Click();
        };
        panel->onClosed = [&lottery] { lottery.InVisible(); };
    }
    return panel;
}

} // namespace

int LotteryController::FixedAmount(int iDItem)
{
    switch (iDItem) {
    case 23: return 3;
    case 24: return 500;
    case 25: return 5;
    case 26: return 300;
    case 27: return 1;
    default: return 0;
    }
}

std::string LotteryController::ProductPicture(int idProduct)
{
    // Id 16 gives n = 9 and "09", id 17 gives "10". The name is only meaningful for product ids,
    // from 7 upwards.
    const int n = idProduct - 7;
    return productPictures + (n < 10 ? "0" : "") + std::to_string(n);
}

// The list is taken by value, so the draw can use it up without touching the caller's copy.
std::vector<int> LotteryController::RandomProduct(std::vector<int> candidates)
{
    // A store of fewer than five products fills only as many slots as it has.
    std::vector<int> drawn;
    while (static_cast<int>(drawn.size()) < productSlots && !candidates.empty()) {
        const int r = engine::Random::Range(0, 1000);
        // The remainder maps the number onto what is left: 10 with four candidates picks entry 2.
        // Erasing the pick keeps the same entry from being drawn again.
        const std::size_t at = static_cast<std::size_t>(r) % candidates.size();
        drawn.push_back(candidates[at]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return drawn;
}

void LotteryController::Awake()
{
    AddHandler("SpinWheelLuck", [this] { SpinWheelLuck(); });
    AddHandler("ItemAward_Click", [this] { ItemAward_Click(); });
    AddHandler("BtnClose_Click", [this] { BtnClose_Click(); });
    Panel(*this);
    FindParts();
}

void LotteryController::FindParts()
{
    // Awake and OnEnable both call this, and the first call does the lookup. A part missing from
    // the layout stays null, so each use of one tests it.
    if (found_) return;
    found_ = true;
    auto find = [this](const char* path) -> engine::Object* {
        engine::Transform* t = transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    wheel_ = find("Main/Wheel");
    pointer_ = find("Main/Pointer");
    award_ = find("Award");
    if (engine::Object* o = find("Main/Lights")) lights_ = o->GetComponent<engine::Image>();
    if (engine::Object* o = find("Award/Icon")) awardIcon_ = o->GetComponent<engine::Image>();
    if (engine::Object* o = find("Award/Label")) awardLabel_ = o->GetComponent<engine::Label>();
    if (engine::Object* o = find("Main/BtnSpin/Price")) priceLabel_ = o->GetComponent<engine::Label>();
    if (engine::Object* o = find("Main/BtnSpin/Free")) freeLabel_ = o->GetComponent<engine::Label>();
    priceIcon_ = find("Main/BtnSpin/Diamond");
    if (engine::Object* o = find("Main/BtnSpin")) spinButton_ = o->GetComponent<engine::Button>();
    slots_.clear();
    itemProduct.clear();
    if (wheel_)
        for (engine::Transform* c : wheel_->transform.children())
            if (auto* slot = c->gameObject().GetComponent<ItemWheelController>()) {
                // slots_ keeps the whole wheel for reading the pointer; itemProduct is the part of
                // it that is refilled on each enable. Neither owns the slots.
                slots_.push_back(slot);
                // Slots without a fixed prize take the drawn products.
                if (slot->iDItem < 23) itemProduct.push_back(slot);
            }
}

void LotteryController::OnEnable()
{
    FindParts();
    CommonObjectScript::isViewPoppup = true;
    std::vector<int> products;
    // Ids from 23 up stand for fixed prizes on the wheel, so only 7 to 22 may enter the draw as
    // products.
    for (const ProductData& p : MissionData::shopDataMission.listProducts)
        if (p.idProduct >= 7 && p.idProduct <= 22) products.push_back(p.idProduct);
    // Drawn afresh each time the panel is enabled, so reopening it can change the products on the
    // wheel.
    const std::vector<int> drawn = RandomProduct(products);
    for (std::size_t i = 0; i < itemProduct.size(); ++i) {
        ItemWheelController* slot = itemProduct[i];
        auto* icon = slot->transform().Find("Icon");
        engine::Image* image = icon ? icon->gameObject().GetComponent<engine::Image>() : nullptr;
        if (i < drawn.size()) {
            slot->iDItem = drawn[i];
            if (image) image->SetSprite(ProductPicture(drawn[i]));
            if (icon) icon->gameObject().SetActive(true);
        } else {
            // An empty slot wins nothing rather than a product the store does not sell.
            slot->iDItem = 0;
            if (icon) icon->gameObject().SetActive(false);
        }
    }
    HideAward();
    for (const auto& [path, key] : {std::pair{"Main/Title", "LOTTERY"}, std::pair{"Main/Note", "LotteryNote"}})
        TownLabel::Set(gameObject(), path, TownScenesController::Text(key));
    RefreshSpinButton();
    }

void LotteryController::OnDisable()
{
    // However the panel goes (closed, scene change, mission end) no spin is left running.
    CancelSpin();
}

void LotteryController::RefreshSpinButton()
{
    // A spin is free either because the price is 0 or because the wheel gave one; the second kind
    // leaves the price as it was.
    const bool free = countSpin == 0 || isAgain;
    if (freeLabel_) {
        freeLabel_->gameObject().SetActive(free);
        freeLabel_->SetText(TownScenesController::Text("FreeSpin"));
    }
    if (priceLabel_) {
        priceLabel_->gameObject().SetActive(!free);
        priceLabel_->SetText(std::to_string(countSpin) + " " + TownScenesController::Text("AgainSpin"));
    }
    if (priceIcon_) priceIcon_->SetActive(!free);
    if (spinButton_) spinButton_->SetInteractable(!isSpinning);
}

void LotteryController::SpinWheelLuck()
{
    if (isSpinning || collecting_) return;
    if (!isAgain) {
        // A price of 0 passes even with no diamonds. At price 1 with 3 diamonds the spin costs 1
        // and the next price becomes 2; a refused spin changes nothing.
        if (VariableSystem::diamond < countSpin) {
            AudioControl::DPlaySound("Click 1");
            return;
        }
        if (countSpin > 0) AddCommonObject(0, -countSpin);
        countSpin++;
    } else {
        // The free spin is used up here, and countSpin does not rise.
        isAgain = false;
    }
    AudioControl::DPlaySound("Quay xo so");
    isSpinning = true;
    isLight = true;
    isCompleteSpin = false;
    // Reached by paid and free spins alike, so both counters include the free ones.
    AchievementCounters::AddDataAchievement(6, 1);
    MissionData::townDataMission.currentNumber++;
    RefreshSpinButton();
    if (wheel_) {
        // Keeps the stored angle within one turn, so it does not grow from spin to spin: -3000
        // becomes -120. The picture does not jump, as whole turns look the same.
        const float start = std::fmod(wheel_->transform.localRotation, 360.f);
        wheel_->transform.localRotation = start;
        // 2000 to 4150 degrees is about five and a half to eleven and a half turns; the negative
        // sign sets the direction.
        const float angle = static_cast<float>(engine::Random::Range(-4150, -2000));
        spinTween_ = engine::Tween::RotateTo(wheel_, start + angle, spinSeconds)
                         .Ease(engine::Ease::InOutQuad)
                         .OnComplete([] {
                             // The callback captures nothing and only raises the static flag;
                             // Update does the reading.
                             isCompleteSpin = true;
                         })
                         .id();
    } else {
        // Without a wheel there is no tween to wait for, so the result is read at the next Update.
        isCompleteSpin = true;
    }
}

void LotteryController::ReadPointer()
{
    // Cleared first, so that Update reads the pointer once per spin even though isSpinning stays
    // true while a prize waits.
    isCompleteSpin = false;
    isLight = false;
    // The slot nearest the pointer is the one under it.
    ItemWheelController* best = nullptr;
    float bestDistance = 0;
    const engine::Vec3 at = pointer_ ? pointer_->transform.position() : engine::Vec3{};
    for (ItemWheelController* slot : slots_) {
        const engine::Vec3 p = slot->transform().position();
        // Squared distance is enough to compare, so no root is taken. On a tie the earlier slot
        // stays.
        const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
        if (!best || d < bestDistance) {
            best = slot;
            bestDistance = d;
        }
    }
    // A wheel without slots counts as a blank.
    ViewAward(best ? best->iDItem : idNothing);
}

void LotteryController::ViewAward(int iDItem)
{
    iDItemAward = iDItem;
    if (iDItem == idAgain) isAgain = true;
    // An empty product slot carries id 0 and ends here like a blank. These cases have nothing to
    // collect, so the spin button is released at once.
    if (iDItem == idAgain || iDItem == idNothing || iDItem < 7 || iDItem > 27) {
        RestoreSpin();
        return;
    }
    // Products come in amounts of 1 to 10: a random 437 gives 7 + 1 = 8. Fixed prizes take their
    // set amount.
    countAward = iDItem < 23 ? engine::Random::Range(0, 1000) % 10 + 1 : FixedAmount(iDItem);
    // Fixed prize pictures are numbered from 0, so id 24 uses picture "1".
    if (awardIcon_) awardIcon_->SetSprite(iDItem < 23 ? ProductPicture(iDItem) : prizePictures + std::to_string(iDItem - 23));
    if (awardLabel_) awardLabel_->SetText("+" + std::to_string(countAward));
    if (award_) {
        award_->SetActive(true);
        // Collecting the previous prize left the object moved up and shrunk, so both are reset
        // before it grows again.
        award_->transform.localPosition = {0, 0, 0};
        award_->transform.localScale = {1, 1, 1};
        engine::Tween::ScaleTo(award_, 1.5f, 2);
    }
}

void LotteryController::ItemAward_Click()
{
    // collecting_ turns away further clicks during the half second of the closing animation, and
    // the id range lets through only what can be paid.
    if (!isSpinning || collecting_ || iDItemAward < 7 || iDItemAward > 27) return;
    AudioControl::DPlaySound("Click 1");
    collecting_ = true;
    auto grant = [this] {
        collecting_ = false;
        const int id = iDItemAward;
        // The prize is paid once: the award is spent before anything else runs.
        iDItemAward = 0;
        UpdateAward(id);
        HideAward();
        RestoreSpin();
    };
    if (!award_) {
        grant();
        return;
    }
    engine::Tween::ScaleTo(award_, 0.7f, 0.5f);
    // Only the move carries the payment, though the scaling lasts equally long; giving it to both
    // would run it twice.
    engine::Tween::MoveTo(award_, {0, 200, 0}, 0.5f).OnComplete(grant);
}

void LotteryController::UpdateAward(int iDItem)
{
    if (iDItem >= 7 && iDItem < 23) {
        // Stock is indexed from 0, so ids 7 to 22 become entries 0 to 15.
        StoragePanel::NewProduct(iDItem - 7);
        CommonObjectScript::arrayProducts[static_cast<std::size_t>(iDItem - 7)] += countAward;
    } else if (iDItem == 23 || iDItem == 25 || iDItem == 27) {
        // Ids 23, 25 and 27 pay 3, 5 and 1 diamonds; 24 and 26 below pay 500 and 300 in money.
        VariableSystem::AddDiamond(countAward);
    } else if (iDItem == 24 || iDItem == 26) {
        AddCommonObject(countAward, 0);
    }
}

void LotteryController::RestoreSpin()
{
    isSpinning = false;
    isLight = false;
    // Must follow the clearing of isSpinning, from which the button takes its interactable state.
    RefreshSpinButton();
}

void LotteryController::HideAward()
{
    if (award_) {
        // Stops a running scale or move from working on after the award is hidden, or into its
        // next showing.
        engine::Tween::KillTarget(award_);
        award_->SetActive(false);
    }
}

void LotteryController::CancelSpin()
{
    if (spinTween_) engine::Tween::Kill(spinTween_);
    spinTween_ = 0;
    if (wheel_) engine::Tween::KillTarget(wheel_);
    // Both flags that Update tests are dropped below, so a cancelled spin is not read. isAgain is
    // left alone, and a free spin already won remains.
    collecting_ = false;
    isSpinning = false;
    isCompleteSpin = false;
    isLight = false;
}

void LotteryController::BtnClose_Click()
{
    AudioControl::DPlaySound("Click 1");
    // Also refuses while a prize waits to be collected.
    if (isSpinning) return;
    if (TownPanel* panel = Panel(*this)) panel->Close();
}

void LotteryController::EndGame()
{
    // Unlike the close button this does not wait for the spin: the round is cleared first, and
    // only then is the panel closed.
    HideAward();
    CancelSpin();
    // With the id at 0 a late click on the award pays nothing.
    iDItemAward = 0;
    RefreshSpinButton();
    if (TownPanel* panel = Panel(*this)) panel->Close();
}

void LotteryController::InVisible()
{
    // The shared rule has put the panel away and freed the town; the wheel is at rest.
    CancelSpin();
}

void LotteryController::AddCommonObject(int dollar, int diamond) { TownPayment::Apply(dollar, diamond); }

void LotteryController::Update()
{
    // Both flags are needed: the first says the wheel has stopped, the second that the round was
    // not cancelled.
    if (isCompleteSpin && isSpinning) ReadPointer();
    if (!lights_) return;
    if (!isLight) {
        lightFrame_ = 0;
        lights_->SetSprite("Town/Lottery/Lights0");
        return;
    }
    lightTime_ += engine::Time::deltaTime();
    if (lightTime_ >= 0.25f) {
        lightTime_ = 0;
        // Frame 0 is shown as picture 1 and steps to 1, so the first picture lasts until the
        // second step; after that 1 and 2 alternate every quarter second.
        lightFrame_ = lightFrame_ == 1 ? 2 : 1;
    }
    lights_->SetSprite("Town/Lottery/Lights" + std::to_string(lightFrame_ == 0 ? 1 : lightFrame_));
}

void LotteryController::DeclareState()
{
    engine::StateTable t("town.lottery");
    // A new mission starts at price 1 again. The range begins at 0 because that value means a free
    // spin.
    t.Int("countSpin", countSpin, 0, 100000).ResetOn(Lifecycle::Mission, 1);
    // A spin never outlives its mission.
    t.Bool("isSpinning", isSpinning).ResetOn(Lifecycle::Mission | Lifecycle::MissionEnded | Lifecycle::MapBuilt, false);
    t.Bool("isCompleteSpin", isCompleteSpin)
        .ResetOn(Lifecycle::Mission | Lifecycle::MissionEnded | Lifecycle::MapBuilt, false);
}

void LotteryController::Register()
{
    engine::Layout::RegisterComponent<LotteryController>("LotteryController");
    engine::Layout::RegisterComponent(
        "ItemWheelController", [](engine::Object& o, const nlohmann::json& entry, std::string& e) {
            auto* slot = o.AddComponent<ItemWheelController>();
            return engine::Layout::ReadSettings(entry,
                                                {{"iDItem",
                                                  [slot](const nlohmann::json& v, std::string& err) {
                                                      // The id must be a whole number because FindParts
                                                      // sorts slots by it: below 23 a slot is refilled
                                                      // with products, from 23 up it keeps its prize.
                                                      if (!v.is_number_integer()) {
                                                          err = "iDItem: expected a whole number";
                                                          return false;
                                                      }
                                                      slot->iDItem = v.get<int>();
                                                      return true;
                                                  }}},
                                                e);
        });
}
