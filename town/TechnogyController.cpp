/*
 * Lists what the mission lets the player research, shows the chosen entry's next level and price,
 * and turns a purchase into a timer. Enabling the panel runs ReadID, which fills three parallel
 * vectors through ChangeID; then CreateIcon copies them into the list items and the first entry is
 * selected. The selection fields feed SetDataButtonItem, which computes the cost that
 * Upgrade_Click later charges. The level itself rises in TimerController when the timer ends, not
 * here. During the tutorial, countClickHelpPanel gates the touches and moves from 3 to 5.
 */
#include "town/TechnogyController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "core/DString.h"
#include "core/FactoryMachines.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/StateTable.h"
#include "meta/DialogShop.h"
#include "presentation/AudioControl.h"
#include "town/CoinEfectController.h"
#include "town/ItemTechnogyController.h"
#include "town/TimerController.h"
#include "town/TownMarkers.h"
#include "town/TownLabel.h"
#include "town/TownPanel.h"
#include "town/TownScenesController.h"
#include "town/TownsController.h"

using Json = nlohmann::json;

namespace {

// The panel enabled last; null until one is first enabled and after that one is destroyed.
TechnogyController* current = nullptr;

const FieldFarm* FieldRecord(int id)
{
    for (const FieldFarm& f : MissionData::farmDataMission.fieldFarms)
        if (f.idField == id) return &f;
    return nullptr;
}

const MachineInData* MachineRecord(int type)
{
    for (const MachineInData& m : MissionData::factoryDataMission.machinedatas)
        if (m.iDMachine == type) return &m;
    return nullptr;
}

} // namespace

TechnogyController::TechnogyController()
{
    AddHandler("Upgrade_Click", [this] { Upgrade_Click(); });
    AddHandler("Close_Click", [this] { Close_Click(); });
}

TechnogyController* TechnogyController::Current() { return current; }

engine::Object* TechnogyController::Node(const std::string& path) const
{
    return gameObject().FindChild(path);
}

void TechnogyController::SetLabel(const std::string& path, const std::string& text)
{
    TownLabel::Set(gameObject(), path, text);
}

void TechnogyController::Awake()
{
    panel_ = gameObject().GetComponent<TownPanel>();
    // The reset hangs on the panel's close callback, so neither Close_Click nor the short-of-money
    // branch of Upgrade_Click calls it directly.
    if (panel_) panel_->onClosed = [this] { Ivisible(); };
    for (int i = 0; i < listSize; ++i) {
        engine::Object* item = Node("Main/List/Item" + std::to_string(i));
        auto* icon = item ? item->GetComponent<ItemTechnogyController>() : nullptr;
        if (!icon) continue;
        icon->panel = this;
        listIcon.push_back(icon);
    }
}

void TechnogyController::OnDestroy()
{
    // A panel that has since taken over the pointer must not be cleared by an older one's end.
    if (current == this) current = nullptr;
}

void TechnogyController::OnEnable()
{
    current = this;
    // IconOf indexes this list by position, so the field pictures must come before the machine
    // pictures. It is filled once and kept for later openings.
    if (listTextture.empty()) {
        listTextture = engine::Resources::ListFolder("Common/Images", {".svg", ".png"});
        for (const std::string& p : engine::Resources::ListFolder("Factory/Button/Images/Machine", {".svg", ".png"}))
            listTextture.push_back(p);
    }
    SetLabel("Main/Title", TownScenesController::Text("TECHNOGY"));
    SetLabel("Main/Info/BtnUpgrade/Label", TownScenesController::Text("Upgrade"));
    ReadID();
    CreateIcon();
    if (!iDChange.empty()) {
        iDSelected = iDChange[0];
        levelSelected = levelOfObject[0];
        maxSelected = levelMax[0];
        BtnItem_Click();
    }
}

void TechnogyController::ReadID()
{
    std::vector<int> farms;
    for (const FieldFarm& f : MissionData::farmDataMission.fieldFarms) farms.push_back(f.idField);
    std::vector<int> machines;
    // Machines exist for the list once the factory floor has been built in this mission.
    if (FactoryMachines::IsCreat())
        if (std::vector<int>* owned = FactoryMachines::ListMachineHaved()) machines = *owned;
    // The list is a copy, so sorting leaves the factory's own order alone. std::unique drops only
    // neighbours, hence the sort first: owned types 3, 1, 3 become 1, 3 and get ids 4 and 6.
    std::sort(machines.begin(), machines.end());
    machines.erase(std::unique(machines.begin(), machines.end()), machines.end());
    ChangeID(farms, machines);
}

void TechnogyController::ChangeID(const std::vector<int>& listFarmTemp, const std::vector<int>& listMachineTemp)
{
    // The three vectors share one index, so an id pushed below needs its level and its maximum
    // pushed too.
    iDChange.clear();
    levelOfObject.clear();
    levelMax.clear();
    for (int id : listFarmTemp) {
        const FieldFarm* f = FieldRecord(id);
        iDChange.push_back(id);
        // Without a record the entry gets level 1 of 1, which the panel treats as fully upgraded.
        levelOfObject.push_back(f ? f->currentLevel : 1);
        levelMax.push_back(f ? f->maxLevel : 1);
    }
    for (int type : listMachineTemp) {
        const MachineInData* m = MachineRecord(type);
        iDChange.push_back(type + 3);
        levelOfObject.push_back(m ? m->currentLevel : 1);
        levelMax.push_back(m ? m->maxLevel : 1);
    }
}

std::string TechnogyController::IconOf(int id, int level) const
{
    // Each id owns four consecutive pictures, one per level: id 1 level 1 is entry 0, id 4 level 2
    // is 3 * 4 + 1 = 13.
    const int entry = (id - 1) * 4 + level - 1;
    if (entry < 0 || entry >= static_cast<int>(listTextture.size())) return "";
    return listTextture[static_cast<std::size_t>(entry)];
}

void TechnogyController::CreateIcon()
{
    for (std::size_t i = 0; i < listIcon.size(); ++i) {
        ItemTechnogyController* icon = listIcon[i];
        // Items beyond the list are hidden; entries beyond the items get no icon.
        const bool used = i < iDChange.size();
        icon->gameObject().SetActive(used);
        if (!used) continue;
        icon->iDButton = iDChange[i];
        icon->levelObject = levelOfObject[i];
        icon->maxLevel = levelMax[i];
        const std::string path = "Main/List/Item" + std::to_string(i);
        if (engine::Object* picture = Node(path + "/Picture"))
            picture->GetComponent<engine::Image>()->SetSprite(IconOf(icon->iDButton, std::min(icon->levelObject, 4)));
        const Technogy* tech = TownScenesController::TechnogyOf(icon->iDButton);
        SetLabel(path + "/Name", tech ? TownScenesController::Text(tech->name) : "");
    }
}

void TechnogyController::BtnItem_Click() { SetDataButtonItem(iDSelected, levelSelected, maxSelected); }

std::string TechnogyController::ProductPicture(int productId)
{
    // The product pictures are numbered from the first product (id 7) on.
    const int picture = productId - 7;
    // Two digits at least: product 7 gives "00", product 12 gives "05" and product 17 gives "10".
    return "Factory/Button/Images/Product/" + std::string(picture >= 0 && picture < 10 ? "0" : "") +
           std::to_string(picture);
}

int TechnogyController::NextProduct(int id, int level)
{
    const Technogy* tech = TownScenesController::TechnogyOf(id);
    // Ids below 4 are fields, which unlock nothing here, and the range of level keeps the index
    // below within the three slots.
    if (!tech || id < 4 || level < 1 || level > 3) return -1;
    return tech->newProducts[static_cast<std::size_t>(level - 1)];
}

// Fills the detail area for one entry and sets cost as a side effect; Upgrade_Click charges that
// stored value, so this must run whenever the selection changes.
void TechnogyController::SetDataButtonItem(int iDButton, int level, int maxlevel)
{
    const bool canRise = level < maxlevel;
    if (engine::Object* info = Node("Main/Info")) info->SetActive(canRise);
    if (engine::Object* note = Node("Main/MaxNote")) note->SetActive(!canRise);
    SetLabel("Main/MaxNote", TownScenesController::Text("MaxLevel"));

    const Technogy* tech = TownScenesController::TechnogyOf(iDButton);
    int n = -1;
    if (iDButton < 4) {
        if (const FieldFarm* f = FieldRecord(iDButton)) n = f->currentNumber;
    } else if (const MachineInData* m = MachineRecord(iDButton - 3)) {
        n = m->currentNumber;
    }
    // The price covers all n objects of the kind: at level 1 a cost of 100 with three machines
    // comes to 300.
    if (tech && n >= 0) cost = tech->Price(level, n);

    SetLabel("Main/Info/Gain", TownScenesController::Text(iDButton < 4 ? "Productivity" : "Queue"));
    SetLabel("Main/Info/GainValue", "+ 2");
    const int product = iDButton >= 4 && level != 4 ? NextProduct(iDButton, level) : -1;
    if (engine::Object* back = Node("Main/Info/ProductBack")) back->SetActive(product >= 0);
    if (engine::Object* picture = Node("Main/Info/Product")) {
        picture->SetActive(product >= 0);
        if (product >= 0) picture->GetComponent<engine::Image>()->SetSprite(ProductPicture(product));
    }
    SetLabel("Main/Name", tech ? TownScenesController::Text(tech->name) : "");
    SetLabel("Main/Level", TownScenesController::Text("Level") + std::to_string(level));
    SetLabel("Main/Info/NextLevel", TownScenesController::Text("NextLevel"));
    SetLabel("Main/Info/LevelNext", TownScenesController::Text("Level") + std::to_string(level + 1));
    SetLabel("Main/Info/Cost", TownScenesController::Text("Cost") + DString::ConvertString(cost));
    if (engine::Object* picture = Node("Main/Picture"))
        picture->GetComponent<engine::Image>()->SetSprite(IconOf(iDButton, std::clamp(level, 1, 4)));
}

bool TechnogyController::TutorialAllowsItem(int index)
{
    // Outside the tutorial any touch passes and no step is counted.
    if (!TownScenesController::isHelp) return true;
    int& step = TownScenesController::countClickHelpPanel;
    // The tutorial researches the first entry, the crop fields.
    if (VariableSystem::mission != tutorialMission || step != 3 || index != 0) return false;
    // Moving on at once means a second touch on the entry is refused.
    step = 4;
    return true;
}

void TechnogyController::Update()
{
    const char* wanted = nullptr;
    if (TownScenesController::isHelp && VariableSystem::mission == tutorialMission) {
        // The purchase does not change the step, so isUpgrade tells the two halves of step 4
        // apart.
        const int step = TownScenesController::countClickHelpPanel;
        if (step == 3) wanted = "Main/List/Item0";
        else if (step == 4) wanted = isUpgrade ? "Main/BtnClose" : "Main/Info/BtnUpgrade";
    }
    engine::Object* target = wanted ? Node(wanted) : nullptr;
    marked_.Show(target, wanted && std::string(wanted) == "Main/BtnClose" ? 0.6f : 0.9f);
}

void TechnogyController::Upgrade_Click()
{
    const bool tutorial = TownScenesController::isHelp && VariableSystem::mission == tutorialMission;
    // One purchase per opening: the flag is cleared again only in Ivisible.
    if (isUpgrade) return;
    if (TownScenesController::isHelp && (!tutorial || TownScenesController::countClickHelpPanel != 4)) return;
    if (levelSelected >= maxSelected) return;
    CommonObjectScript* common = CommonObjectScript::Current();
    // The tutorial purchase goes through whatever the player holds.
    if (!tutorial && CommonObjectScript::dollar < cost) {
        if (panel_) panel_->Close();
        // Passes only the shortfall: a price of 500 with 320 in hand gives 180.
        if (common) common->ChangeDolar(cost - CommonObjectScript::dollar);
        AudioControl::DPlaySound("Click 1");
        return;
    }
    // Marks the institute busy until the result popup of this research closes.
    TownScenesController::townsBusy[5] = true;
    isUpgrade = true;
    CoinEfectController::Creat(Node("Main/Info/Cost"), cost, {180, -50, 0});
    // With zero seconds the timer finishes on its first step instead of after 48.
    const float seconds = DialogShop::BoughtItem[8] ? 0.f : researchSeconds;
    const int id = tutorial ? 1 : iDSelected;
    // Both ration values carry the id; TimerController reads it back from maxRation, and the name
    // TimerTechnogy is what makes it raise a level.
    TimerController::Creat("TimerTechnogy", seconds, id, id, TownsController::TimerPosition(5));
    TimerController::AddCommonObject(-cost, 0);
    AudioControl::DPlaySound("Click 1");
}

void TechnogyController::Close_Click()
{
    // The tutorial lets the panel go only once its purchase is made.
    if (TownScenesController::isHelp && !isUpgrade) return;
    AudioControl::DPlaySound("Click 1");
    if (panel_) panel_->Close();
}

void TechnogyController::Ivisible()
{
    isUpgrade = false;
    marked_.Clear();
    // Runs on close, so step 5 comes only after the panel has gone.
    if (TownScenesController::isHelp && TownScenesController::countClickHelpPanel == 4)
        TownScenesController::countClickHelpPanel = 5;
}

void TechnogyController::DeclareState()
{
    engine::StateTable t("town");
    // Every object research can raise, at its level in the mission.
    t.Computed("researchLevels", [] {
        // Read straight from the mission records, so it works before the panel was ever opened;
        // machine ids carry the same + 3 as the list.
        Json out = Json::array();
        for (const FieldFarm& f : MissionData::farmDataMission.fieldFarms)
            out.push_back({{"id", f.idField}, {"level", f.currentLevel}, {"maxLevel", f.maxLevel}});
        for (const MachineInData& m : MissionData::factoryDataMission.machinedatas)
            out.push_back({{"id", m.iDMachine + 3}, {"level", m.currentLevel}, {"maxLevel", m.maxLevel}});
        return out;
    });
    t.Computed("technogy", [] {
        TechnogyController* panel = Current();
        // Null until a panel has been enabled; one that is hidden but alive still reports, with
        // open false.
        if (!panel) return Json(nullptr);
        return Json{{"open", panel->gameObject().activeInHierarchy()},
                    {"iDChange", panel->iDChange},
                    {"levelOfObject", panel->levelOfObject},
                    {"levelMax", panel->levelMax},
                    {"iDSelected", panel->iDSelected},
                    {"levelSelected", panel->levelSelected},
                    {"maxSelected", panel->maxSelected},
                    {"cost", panel->cost},
                    {"isUpgrade", panel->isUpgrade}};
    });
}
