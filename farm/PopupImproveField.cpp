/*
 * Confirms and carries out the purchase of a locked farm cell. The caller must pass the cell, cost
 * and panel through setPrice before Show, because Show writes the stored price into its label.
 * Agreeing closes the popup first and only then charges the diamonds, opens the cell and raises
 * the field's count. Opening and closing run through one ModalPanel, whose closed callback
 * switches the object off.
 */
#include "farm/PopupImproveField.h"

#include "core/CommonObjectScript.h"
#include "core/MissionData.h"
#include "core/ModalPanel.h"
#include "core/VariableSystem.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "farm/FarmCenterScript.h"
#include "farm/PlantControlScript.h"
#include "presentation/AudioControl.h"
#include "presentation/FactoryTexts.h"

namespace {
bool Mission8Tutorial() { return VariableSystem::mission == 8 && CommonObjectScript::isGuide; }
} // namespace

ModalPanel& PopupImproveField::Modal()
{
    // Built on first use, so Show works whether or not Awake has run; later calls reuse the same
    // panel.
    if (modal_) return *modal_;
    ModalPanel::Options o;
    // Shown again while still up (or closing), it plays its opening again.
    o.openOnEnable = false;
    o.openState = "Visible";
    o.closeState = "ClosePopup";
    o.popupFlag = ModalPanel::PopupFlag::OnShow;
    o.closed = [this] { gameObject().SetActive(false); };
    modal_ = &ModalPanel::On(gameObject(), std::move(o));
    return *modal_;
}

void PopupImproveField::Awake()
{
    AddHandler("DeActive", [this] { DeActive(); });
    AddHandler("OK_Click", [this] { OK_Click(); });
    AddHandler("Cancel_Click", [this] { Cancel_Click(); });
    Modal();
}

void PopupImproveField::setPrice(int cellIndex, int cost, PlantControlScript* panel)
{
    index = cellIndex;
    price = cost;
    plant = panel;
}

void PopupImproveField::Show(engine::Vec3 position)
{
    transform().localPosition = position;
    gameObject().SetActive(true);
    FactoryTexts::SetLaguage();
    static const char* const kKeys[5] = {"UNLOCKFIELD", "COMFIRUNLOCKFIELD", nullptr, "AGREE", "CANCEL"};
    // Stops at the shorter of the two lists, and the null key leaves slot 2 free for the price.
    for (std::size_t k = 0; k < labels.size() && k < 5; ++k)
        if (labels[k] && kKeys[k]) labels[k]->SetText(FactoryTexts::Text(kKeys[k]));
    if (labels.size() > 2 && labels[2]) labels[2]->SetText(std::to_string(price));
    Modal().Open();
}

bool PopupImproveField::isShown() const { return gameObject().activeSelf() && !(modal_ && modal_->isClosing()); }

void PopupImproveField::OK_Click()
{
    if (Mission8Tutorial() && plant) plant->NextGuideText();
    Close(true);
    // The popup is already closing here: with 4 diamonds against a price of 5 nothing is charged
    // or opened.
    if (VariableSystem::diamond < price) return;
    FarmCenterScript* farm = FarmCenterScript::Current();
    // Checked before paying, so an index outside the farm costs nothing.
    if (!farm || index < 0 || index >= FarmCenterScript::CellCount) return;
    if (CommonObjectScript* common = CommonObjectScript::Current())
        common->AddDiamond(-price);
    else
        VariableSystem::AddDiamond(-price);
    farm->isOpenCells[static_cast<std::size_t>(index)] = true;
    farm->idNeedUpdate = index;
    if (plant) plant->CreateAnimationDiamond(-price);
    const int area = FarmCenterScript::AreaOfCell(index);
    // Only the first field entry with this area's id is counted up.
    for (FieldFarm& f : MissionData::farmDataMission.fieldFarms)
        if (f.idField == area) {
            f.currentNumber += 1;
            break;
        }
}

void PopupImproveField::Cancel_Click()
{
    // The mission-8 tutorial waits for the unlock itself.
    if (Mission8Tutorial()) return;
    Close(true);
}

void PopupImproveField::Close(bool withClick)
{
    if (withClick && !CommonObjectScript::isEndGame) AudioControl::DPlaySound("Click 1");
    Modal().Close();
}

void PopupImproveField::DeActive() { Modal().Finish(); }
