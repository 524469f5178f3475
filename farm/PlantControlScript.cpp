/*
 * Runs the plot panel: touches on cells become planting, curing, harvesting, clearing or speeding
 * up, and the cells are drawn from the farm's records. Those records belong to FarmCenterScript,
 * which can disappear while the panel holds a pointer to it, so the touch handlers call
 * ForgetGoneFarm first. indexPopup ties the parts together: it is the cell whose frame is open, or
 * −1. Cell_Click picks the action, OpenFrame fills and places the frame, Item_click or
 * Faster_Click carries out the choice, and Update redraws when the farm asks through idNeedUpdate.
 */
#include "farm/PlantControlScript.h"

#include <algorithm>
#include <charconv>

#include "ads/Analytics.h"
#include "core/CommonObjectScript.h"
#include "core/DString.h"
#include "core/HudArea.h"
#include "core/MissionData.h"
#include "core/MissionPowerUp.h"
#include "core/StoragePanel.h"
#include "core/VariableSystem.h"
#include "core/WarningTextView.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/ProgressBar.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Widget.h"
#include "farm/AddValueScript.h"
#include "farm/CameracontrollerScript.h"
#include "farm/Breed.h"
#include "farm/DiamondEffectScript.h"
#include "farm/FarmCenterScript.h"
#include "farm/FasterButtonScript.h"
#include "farm/HarvestPlantScript.h"
#include "farm/PopupImproveField.h"
#include "meta/DialogShop.h"
#include "presentation/AudioControl.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

// The warning numbers that Harvest and Cure hand to WarningTextView to take a warning down.
constexpr int kRipeWarning = 8;
constexpr int kSickWarning = 5;
const std::string kGuideName = "GuideFarmController";
const std::string kCoinPicture = "Common/vang";
const std::string kShovel = "xeng";
// Widgets of the effects draw above the cells and the frames.
constexpr int kEffectDepth = 1100;

const engine::Color kCropSick = engine::Color::Rgb255(111, 111, 111);
const engine::Color kAnimalSick = engine::Color::Rgb255(164, 134, 200);
const engine::Color kShrimpSick = engine::Color::Rgb255(100, 100, 100);

// Tolerates a null object, a missing animator and a state the animator does not have.
void Play(Object* o, const std::string& state)
{
    if (!o) return;
    if (auto* a = o->GetComponent<engine::Animator>()) a->PlayIfHas(state);
}

// Raises every widget of a freshly made tree to draw at the given depth and above.
void SetDepth(Object& o, int base)
{
    // Adds to the depth instead of replacing it, so the template's own layering survives: a widget
    // at 3 with base 1100 lands at 1103. A second call on the same tree would add the base again.
    for (engine::Widget* w : o.GetComponents<engine::Widget>()) w->depth = base + w->depth;
    for (engine::Transform* child : o.transform.children()) SetDepth(child->gameObject(), base);
}

// Tints every picture of a figure (its body may be a child the animation moves).
void SetTint(Object& o, engine::Color color)
{
    for (engine::Image* image : o.GetComponents<engine::Image>()) image->SetColor(color);
    for (engine::Transform* child : o.transform.children()) SetTint(child->gameObject(), color);
}

engine::Image* ImageAt(engine::Transform* t) { return t ? t->gameObject().GetComponent<engine::Image>() : nullptr; }
engine::Label* LabelAt(engine::Transform* t) { return t ? t->gameObject().GetComponent<engine::Label>() : nullptr; }

std::string Picture(const std::string& wanted, const std::string& fallback)
{
    static const std::vector<std::string> kPictureExtensions = {".svg", ".png", ".jpg"};
    // The wanted picture counts as present if it exists with one of the three extensions;
    // otherwise the fallback is returned unchecked.
    return engine::Resources::Exists(wanted, kPictureExtensions) ? wanted : fallback;
}

int DepthOf(const Object& o)
{
    auto* w = o.GetComponent<engine::Widget>();
    return w ? w->depth : 0;
}

} // namespace

// Looked up by path on each call, so the result is null wherever the scene has no such panel.
PlantControlScript* PlantControlScript::Current()
{
    Object* o = Object::Find("UI Root/PanelPlant");
    return o ? o->GetComponent<PlantControlScript>() : nullptr;
}

std::string PlantControlScript::MaterialPicture(const std::string& name)
{
    if (name == kShovel) return Picture("Factory/Button/Images/Material/xeng", "Farm/Images/xeng");
    return Picture("Factory/Button/Images/Material/" + name, "Farm/Icon/" + name);
}

// Takes a number of hours. In English 5 gives "5 h" and 50 gives "2 d 2 h"; a full day such as 24
// gives just the day part, because the rest of 0 turns into an empty text. The recursion goes one
// level deep, as s % 24 is below 24.
std::string PlantControlScript::ConvertIntToDays(int s)
{
    const std::string hour = DString::ForLanguage("h", "Giờ", "小时");
    const std::string day = DString::ForLanguage(" d ", " Ngày ", " 天 ");
    if (s < 1) return "";
    if (s == 1) return "1 " + hour;
    if (s <= 23) return std::to_string(s) + " " + hour;
    if (s <= 47) return "1" + day + ConvertIntToDays(s % 24);
    return std::to_string(s / 24) + day + ConvertIntToDays(s % 24);
}

// Skips the first four characters unread and wants the whole remainder to be a number: "Cell7"
// gives 7, while "Cell", "Cell7a" and "Cell22" give −1.
int PlantControlScript::CellIndexOf(const std::string& objectName)
{
    if (objectName.size() <= 4) return -1;
    int value = -1;
    const char* first = objectName.data() + 4;
    const char* last = objectName.data() + objectName.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || value < 0 || value >= FarmCenterScript::CellCount) return -1;
    return value;
}

CommonObjectScript* PlantControlScript::Common() const { return CommonObjectScript::Current(); }

PopupImproveField* PlantControlScript::Popup() const
{
    if (!panelPopup) return nullptr;
    engine::Transform* t = panelPopup->transform.Find(PopupImproveField::objectName);
    return t ? t->gameObject().GetComponent<PopupImproveField>() : nullptr;
}

// ---- life ----

// The panel's parts by name, where nobody handed them over.
void PlantControlScript::FindParts()
{
    auto find = [this](const std::string& path) -> Object* {
        engine::Transform* t = transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    if (!KhungItem) KhungItem = find("KhungItem");
    if (KhungItem && !animatorKhungitem) {
        // Runs once per frame object, since the pointer is set from then on; that keeps the
        // handler from being added twice.
        animatorKhungitem = KhungItem->GetComponent<engine::Animator>();
        // The closing clip's event reaches the frame's own components; the panel decides.
        if (animatorKhungitem)
            animatorKhungitem->AddHandler("HideKhungItem", [this] { gameObject().SendMessage("HideKhungItem"); });
    }
    if (transformOfListItem.empty() && KhungItem)
        if (Object* frame = find("KhungItem/Frame")) {
            // The list has a fixed order that getDataBreed and Item_click count on: entry 0 is the
            // frame, then each slot adds icon, coin, price and the slot itself. Slot k therefore
            // starts at 1 + 4k; slot 2 takes entries 9 to 12.
            transformOfListItem.push_back(&frame->transform);
            for (int k = 0; k < 4; ++k) {
                const std::string slot = "KhungItem/Item" + std::to_string(k);
                for (const char* part : {"/Icon", "/Coin", "/Price", ""})
                    if (Object* o = find(slot + part)) transformOfListItem.push_back(&o->transform);
            }
        }
    if (!frame_timer) frame_timer = find("FrameTimer");
    // Entry 0 is the bar and entry 1 the label, as RefreshTimer expects.
    if (TransformsOfTimer.empty())
        for (const char* path : {"FrameTimer/Main/Bar", "FrameTimer/Main/Label"})
            if (Object* o = find(path)) TransformsOfTimer.push_back(&o->transform);
    if (Object* faster = find("FrameTimer/Main/Faster"))
        if (auto* button = faster->GetComponent<FasterButtonScript>(); button && !button->plant) button->plant = this;
    if (!PlantingOb) PlantingOb = find("PlantingOb");
    if (!panelPopup) panelPopup = find("PanelPopup");
    // Labels go in by position, and a part without a label still takes its place as null, so the
    // later ones keep their index.
    if (PopupImproveField* popup = Popup(); popup && popup->labels.empty())
        for (const char* path : {"Main/Title", "Main/Question", "Main/Price", "Main/BtnOK/Label", "Main/BtnCancel/Label"})
            popup->labels.push_back(LabelAt(popup->transform().Find(path)));
}

void PlantControlScript::Awake()
{
    // The heads-up buttons close the plot popup by these names.
    AddHandler("CloseKhungItem", [this] { BG_Click(); });
    AddHandler("BG_Click", [this] { BG_Click(); });
    // A frame may be opened for another plot while the closing clip still plays. Its late event
    // must not hide that new frame, hence the test.
    AddHandler("HideKhungItem", [this] {
        if (KhungItem && !isFrameOpen()) KhungItem->SetActive(false);
    });
    // A frame slot ("Item<k>") names its item.
    AddHandler("Item_click", [this] {
        engine::Button* slot = engine::Button::current();
        const std::string& name = slot ? slot->gameObject().name() : std::string();
        // Accepts exactly "Item0" to "Item3"; any other sender, or no current button, is ignored.
        if (name.size() == 5 && name.rfind("Item", 0) == 0 && name[4] >= '0' && name[4] <= '3') Item_click(name[4] - '0');
    });
    FindParts();
    frameItemDataXML = ReadXML(layoutPath, -1);
    isVN = VariableSystem::language == "Vietnamese";
}

void PlantControlScript::Start()
{
    TakeFarm();
    if (CommonObjectScript* common = Common()) common->WarningInvisible(CommonObjectScript::Button::Farm);
    Analytics::LogScreen("Farm Screen");
    if (Object* guide = Object::Find(kGuideName)) guide_farm = guide;
    CollapseFrame_Timer();
    if (KhungItem) KhungItem->SetActive(false);
    // Reset before the cells are drawn, because drawing can harvest a ripe cell, and Harvest
    // compares its cell with indexPopup.
    indexPopup = -1;
    UpdateImgAllCell();
}

void PlantControlScript::TakeFarm()
{
    farmCenter = FarmCenterScript::Current();
    // The id is kept beside the pointer so that ForgetGoneFarm can ask whether the object still
    // exists without following the pointer.
    farmObjectId_ = farmCenter ? farmCenter->gameObject().id() : 0;
}

void PlantControlScript::ForgetGoneFarm()
{
    if (farmCenter && !Object::FindById(farmObjectId_)) farmCenter = nullptr;
}

void PlantControlScript::Update()
{
    // Forgetting comes before taking, so a farm that replaced the old one is picked up in the same
    // frame.
    ForgetGoneFarm();
    if (!farmCenter) TakeFarm();
    AmbientSounds(engine::Time::deltaTime());
    // The value is used as a flag: whatever cell it names, the whole farm is redrawn, and −1 means
    // nothing to do.
    if (farmCenter && farmCenter->idNeedUpdate != -1) {
        UpdateImgAllCell();
        if (farmCenter) farmCenter->idNeedUpdate = -1;
    }
    RefreshTimer();
    CloseOnBackOrEnd();
}

void PlantControlScript::RefreshTimer()
{
    if (!farmCenter || !isFrameOpen()) return;
    const Breed& cell = farmCenter->listDatas[static_cast<std::size_t>(indexPopup)];
    if (cell.idBreed == 0) return;
    // A crop that ripens while its frame is open closes it, since the next touch on that plot
    // harvests.
    if (cell.stage == 3) {
        CloseFrameAndTimer();
        return;
    }
    // With 10 of 40 grown, the label shows 30 left and the bar stands at 0.25. A maximum of 0
    // shows a full bar instead of dividing by zero.
    timeShow = static_cast<int>(cell.maxtimeGrowUp - cell.timeGrowUp);
    if (!TransformsOfTimer.empty())
        if (auto* bar = TransformsOfTimer[0]->gameObject().GetComponent<engine::ProgressBar>())
            bar->SetValue(cell.maxtimeGrowUp > 0 ? cell.timeGrowUp / cell.maxtimeGrowUp : 1);
    if (TransformsOfTimer.size() > 1)
        if (engine::Label* label = LabelAt(TransformsOfTimer[1])) label->SetText(ConvertIntToDays(timeShow));
}

void PlantControlScript::CloseOnBackOrEnd()
{
    const bool back = engine::Input::BackPressed();
    if (!(back || CommonObjectScript::isEndGame || CommonObjectScript::isViewComplete)) return;
    if (CommonObjectScript::isGuide) return;
    PopupImproveField* popup = Popup();
    // The popup is dealt with first and ends the call, so one press of back closes the popup and
    // leaves the frame for the next press.
    if (popup && popup->isShown()) {
        if (VariableSystem::mission == 8 && CommonObjectScript::isGuide) return;
        popup->Close(!CommonObjectScript::isEndGame);
        return;
    }
    if (isFrameOpen()) CloseFrameAndTimer();
}

void PlantControlScript::OnApplicationPause(bool paused)
{
    ForgetGoneFarm();
    // Acts on the return to the game, not on leaving it, and leaves a running guide's frame alone.
    if (paused || CommonObjectScript::isGuide) return;
    // Cancelled as by its own button.
    if (PopupImproveField* popup = Popup(); popup && popup->isShown()) popup->Cancel_Click();
    if (isFrameOpen()) CloseFrameAndTimer();
    indexPopup = -1;
}

// Once more than 4 seconds have gathered, the next of eight turns comes up, and a draw decides
// whether it is heard: the last two digits must be 50 or less, so 150 plays and 1051 stays silent.
// Turn 5 has no clip of its own, and turns 1, 2 and 4 have none without their animal; these fall
// back to the pond's sound if something lives there.
void PlantControlScript::AmbientSounds(float dt)
{
    countTime += dt;
    if (countTime <= 4) return;
    countTime = 0;
    countTempTime = (countTempTime + 1) % 8;
    tempValue = engine::Random::Range(0, 1250);
    if (tempValue % 100 >= 51) return;
    std::string clip;
    switch (countTempTime) {
    case 0: clip = "Chim keu"; break;
    case 1: if (checkPlant("chicken")) clip = "Ga keu"; break;
    case 2: if (checkPlant("cow")) clip = "Bo keu"; break;
    case 3: clip = "Tieng gio"; break;
    case 4: if (checkPlant("pig")) clip = "Lon keu"; break;
    case 6: clip = "Con vat keu bg"; break;
    case 7: clip = "Cho sua"; break;
    default: break;
    }
    if (clip.empty() && checkPlant("fish")) clip = "Ca boi";
    if (!clip.empty()) AudioControl::DPlaySound(clip);
}

bool PlantControlScript::checkPlant(const std::string& name) const
{
    if (!farmCenter) return false;
    // "fish" stands for the whole pond, cells 18 to 21, whatever breed is in them. Other names are
    // compared with the breeds in cells 12 to 17.
    if (name == "fish") {
        for (int i = 18; i < 22; ++i)
            if (farmCenter->listDatas[static_cast<std::size_t>(i)].idBreed > 0) return true;
        return false;
    }
    for (int i = 12; i < 18; ++i)
        if (farmCenter->listDatas[static_cast<std::size_t>(i)].nameBreed == name) return true;
    return false;
}

// ---- tutorial ----

int PlantControlScript::GuideStep() const { return guideStep ? guideStep() : CommonObjectScript::indexGuide; }

void PlantControlScript::NextGuideText()
{
    // The guide can be destroyed or appear after Start, so the remembered object is checked and
    // searched for again.
    if (!guide_farm || guide_farm->isDestroyed()) guide_farm = Object::Find(kGuideName);
    if (guide_farm) guide_farm->SendMessage("NextGuideText");
}

// Each pair is a mission and a step; the touch passes if one pair matches both.
bool PlantControlScript::AcceptGuideStep(std::initializer_list<std::pair<int, int>> missionSteps)
{
    const int mission = VariableSystem::mission, step = GuideStep();
    for (const auto& [m, s] : missionSteps)
        if (m == mission && s == step) return true;
    return false;
}

bool PlantControlScript::AcceptGuideTouch(int cell)
{
    struct Rule {
        int mission, cell;
        std::initializer_list<int> steps;
    };
    // Each row reads mission, cell, steps: in mission 1 cell 0 may be touched at steps 6, 10 and
    // 14. The first row that fits mission and cell decides, so a pair of these needs its steps in
    // a single row.
    static const Rule kRules[] = {{1, 0, {6, 10, 14}}, {3, 12, {2, 6}}, {4, 0, {10}}, {8, 8, {2}}, {38, 0, {2}}};
    const int mission = VariableSystem::mission, step = GuideStep();
    for (const Rule& r : kRules)
        if (r.mission == mission && r.cell == cell)
            return std::find(r.steps.begin(), r.steps.end(), step) != r.steps.end();
    return false;
}

// ---- touches ----

void PlantControlScript::Cell_Click(int cell)
{
    ForgetGoneFarm();
    if (CameracontrollerScript::SwallowsClick()) return;
    if (!farmCenter || cell < 0 || cell >= FarmCenterScript::CellCount) return;
    if (CommonObjectScript::isGuide) {
        // A refused touch changes nothing. An accepted one moves the guide on before the plot
        // reacts.
        if (!AcceptGuideTouch(cell)) return;
        NextGuideText();
    }
    nindex = cell;
    const std::size_t c = static_cast<std::size_t>(cell);
    if (!farmCenter->isOpenCells[c]) {
        ShowLocked(cell);
        return;
    }
    Breed& data = farmCenter->listDatas[c];
    // Ripeness is tested ahead of the open frame, so touching a ripe plot harvests it even when
    // its own frame is showing.
    if (data.idBreed > 0 && data.stage == 3) {
        Harvest(cell, true);
        return;
    }
    // A second touch on the same plot closes its frame, and a plot that has fallen sick in the
    // meantime is cured by that touch.
    if (indexPopup == cell) {
        CloseFrameAndTimer();
        if (data.isSick()) Cure(cell);
        return;
    }
    // OpenFrame shows the timer for a planted cell but does not hide it for an empty one. Without
    // this the previous plot's timer would stay up beside the new frame.
    if (isFrameOpen() && farmCenter->listDatas[static_cast<std::size_t>(indexPopup)].idBreed > 0) CollapseFrame_Timer();
    if (data.isSick()) {
        Cure(cell);
    } else {
        OpenFrame(cell);
    }
    MoveCamera(cell);
}

void PlantControlScript::ShowLocked(int cell)
{
    AudioControl::DPlaySound("Click 1");
    const int mission = VariableSystem::mission;
    // Three answers to a locked plot: before mission 8 a short text, later a different text if the
    // mission gives this area no plots (startNumber 0), and otherwise the popup that offers to
    // unlock it. Areas count from 1, hence the − 1 in the index.
    if (mission < 8) {
        ShowTextAtCell(DString::ForLanguage("Locked!", "Đang khóa", "锁上!"), cell);
    } else if (farmCenter->fieldFarms[static_cast<std::size_t>(FarmCenterScript::AreaOfCell(cell) - 1)].startNumber == 0) {
        ShowTextAtCell(DString::ForLanguage("Cannot be unlocked!", "Không được mở khóa !", "无法解锁!"), cell);
    } else if (PopupImproveField* popup = Popup()) {
        popup->setPrice(cell, 1, this);
        // The popup sits where the view is.
        Vec3 view = transform().InverseTransformPoint({0, 0, 0});
        popup->Show({view.x, view.y, 0});
    }
    if (isFrameOpen()) CloseFrameAndTimer();
}

void PlantControlScript::ShowTextAtCell(const std::string& text, int cell)
{
    // The name doubles as a lock: while one text is still there, further touches add no second
    // one.
    if (!PlantingOb || PlantingOb->transform.Find("textShow")) return;
    Object* o = engine::Templates::Instantiate(addValuePrefabs, PlantingOb);
    if (!o) return;
    o->SetName("textShow");
    o->transform.localPosition = CellPosition(cell) + Vec3{0, 40, 0};
    SetDepth(*o, kEffectDepth);
    if (auto* script = o->GetComponent<AddValueScript>()) script->setValue(text, false);
}

void PlantControlScript::Cure(int cell)
{
    Breed& data = farmCenter->listDatas[static_cast<std::size_t>(cell)];
    // UpdateImgCell looks for this same word, so a redraw during the cure keeps the healing
    // animation instead of going back to the idle marker.
    data.status = "sick_fix";
    createHeal(cell, true);
    WarningTextView::RemoveWarning(kSickWarning);
    if (isFrameOpen()) CloseFrameAndTimer();
}

void PlantControlScript::Harvest(int cell, bool byTouch)
{
    Breed& data = farmCenter->listDatas[static_cast<std::size_t>(cell)];
    // data refers to the farm's own record, which is emptied below, so the values needed for the
    // counts and effects are copied first.
    const int id = data.idBreed;
    const int n = data.Yield;
    const std::string name = std::to_string(id) + "." + data.nameBreed;
    CreateAnimationHarvest(name, n, cell);
    CreateAnimationAddValue(name, "+" + std::to_string(n), true, cell);
    if (id >= 1 && id <= 9) {
        // Materials are stored from 0 and breeds from 1, so breed 1 fills entry 0. An id outside 1
        // to 9 adds no material.
        CommonObjectScript::arrayMaterials[static_cast<std::size_t>(id - 1)] += n;
        if (byTouch) StoragePanel::NewMaterial(id - 1);
    }
    FarmCenterScript::CountHarvest(id);
    data = Breed();
    // A harvest without a touch comes from UpdateImgCell, which redraws the cell itself
    // afterwards. It also leaves another plot's open frame alone and closes just its own.
    if (byTouch) {
        AudioControl::DPlaySound("Chat hang");
        UpdateImgCell(cell);
        WarningTextView::RemoveWarning(kRipeWarning);
        if (isFrameOpen()) CloseFrameAndTimer();
    } else {
        AudioControl::DPlaySound("Chat hang");
        if (indexPopup == cell) CloseFrameAndTimer();
    }
}

void PlantControlScript::OpenFrame(int cell)
{
    // Has to be set first: getDataBreed and ShowFrame_Timer take their cell from indexPopup.
    // getDataBreed then has to run before the placing, because FrameHalfWidth measures the
    // background whose size it sets.
    indexPopup = cell;
    getDataBreed();
    if (KhungItem) {
        KhungItem->transform.localPosition = KeepOnScreen(CellPosition(cell), FrameHalfWidth());
        KhungItem->SetActive(true);
        HudArea::FitUi({KhungItem}, {CellArea(cell)});
        if (animatorKhungitem) animatorKhungitem->Play("OpenKhungItem");
    }
    if (farmCenter->listDatas[static_cast<std::size_t>(cell)].idBreed > 0) {
        ShowFrame_Timer();
        PlayCellSound(cell);
    }
}

void PlantControlScript::CloseFrame()
{
    if (KhungItem && KhungItem->activeSelf()) {
        // With a closing clip the frame stays active until the clip's HideKhungItem event. Without
        // an animator or such a clip it is switched off at once.
        if (!animatorKhungitem || !animatorKhungitem->PlayIfHas("CloseKhungItem")) KhungItem->SetActive(false);
    }
}

void PlantControlScript::CloseFrameAndTimer()
{
    // Worked out before indexPopup is reset, as the cell cannot be known afterwards. The reset in
    // turn comes before CloseFrame, because HideKhungItem hides the frame just when none counts as
    // open.
    const bool planted = isFrameOpen() && farmCenter &&
                         farmCenter->listDatas[static_cast<std::size_t>(indexPopup)].idBreed > 0;
    indexPopup = -1;
    CloseFrame();
    if (planted || (frame_timer && frame_timer->activeSelf())) CollapseFrame_Timer();
}

void PlantControlScript::MoveCamera(int cell)
{
    // One resting place per area, reached in 20 steps. BG_Click goes back to the middle in 10.
    switch (FarmCenterScript::AreaOfCell(cell)) {
    case 1: MoveCameraTo({0, -75}, 20); break;
    case 2: MoveCameraTo({130, 150}, 20); break;
    default: MoveCameraTo({-130, 20}, 20); break;
    }
}

void PlantControlScript::MoveCameraTo(Vec2 stop, int steps)
{
    // The last order is remembered even when no camera function is set.
    lastCameraStop_ = stop;
    lastCameraSteps_ = steps;
    if (cameraScript) cameraScript(stop, steps);
}

void PlantControlScript::PlayCellSound(int cell)
{
    const int area = FarmCenterScript::AreaOfCell(cell);
    // Reads the breed from the record, so Item_click calls this after the new breed has been
    // stored. In area 2 a breed other than chicken or pig gets the third sound.
    const std::string& name = farmCenter->listDatas[static_cast<std::size_t>(cell)].nameBreed;
    if (area == 1)
        AudioControl::DPlaySound("Cuoc dat");
    else if (area == 2)
        AudioControl::DPlaySound(name == "chicken" ? "Ga keu" : name == "pig" ? "Lon keu" : "Bo keu");
    else
        AudioControl::DPlaySound("Ca boi");
}

void PlantControlScript::BG_Click()
{
    ForgetGoneFarm();
    // Letting go after looking around is not a tap that sends the camera home.
    if (CameracontrollerScript::SwallowsClick()) return;
    if (CommonObjectScript::isGuide) return;
    MoveCameraTo({0, 0}, 10);
    if (isFrameOpen()) CloseFrameAndTimer();
}

// ---- planting frame ----

void PlantControlScript::getDataBreed()
{
    if (!farmCenter || !isFrameOpen() || transformOfListItem.empty()) return;
    const Breed& cell = farmCenter->listDatas[static_cast<std::size_t>(indexPopup)];
    const int area = FarmCenterScript::AreaOfCell(indexPopup);
    // A planted cell keeps these values: one slot, which will hold the shovel.
    int n = 1;
    int first = 0;
    if (cell.idBreed == 0) {
        // idBreedsSorted holds the field's breeds, then area 2's, then area 3's, without gaps.
        // With 3 field breeds and 2 for area 2, the pond's start at index 5.
        if (area == 1) {
            n = farmCenter->countElementField;
        } else if (area == 2) {
            n = farmCenter->countElementCage1;
            first = farmCenter->countElementField;
        } else {
            n = farmCenter->countElementCage2;
            first = farmCenter->countElementField + farmCenter->countElementCage1;
        }
    }
    n = std::min(n, 4);
    // The layouts are stored from four items down to one, so 4 items take entry 0 and 1 item takes
    // entry 3. With no items, or a layout file that is too short, the node stays empty and no slot
    // is shown.
    const std::vector<engine::XmlNode> layouts = frameItemDataXML.xmlNodeList;
    engine::XmlNode layout = n >= 1 && static_cast<int>(layouts.size()) > 4 - n ? layouts[static_cast<std::size_t>(4 - n)]
                                                                                : engine::XmlNode();
    std::vector<engine::XmlNode> parts = layout ? layout.Children() : std::vector<engine::XmlNode>{};
    // Reads an attribute by its position, not its name, and gives 0 when it is missing or does not
    // start with a number.
    auto number = [](const engine::XmlNode& node, int position) {
        auto text = node.AttributeAt(position);
        int value = 0;
        if (text) std::from_chars(text->data(), text->data() + text->size(), value);
        return value;
    };

    engine::Transform* frame = transformOfListItem[0];
    frame->gameObject().SetActive(n > 0);
    // Children 0 to 3 place the slots. Child 5 gives the background's width and height and then
    // the side of the square touch area.
    if (parts.size() > 5) {
        if (engine::Image* background = ImageAt(frame))
            background->size = {static_cast<float>(number(parts[5], 0)), static_cast<float>(number(parts[5], 1))};
        if (engine::Transform* touch = frame->Find("Touch"))
            if (auto* w = touch->gameObject().GetComponent<engine::Widget>()) {
                const float side = static_cast<float>(number(parts[5], 2));
                w->size = {side, side};
            }
    }
    for (int k = 0; k < 4; ++k) {
        const std::size_t base = 1 + static_cast<std::size_t>(k) * 4;
        // Stops before reading past the list when the panel was built with fewer slots.
        if (transformOfListItem.size() < base + 4) break;
        Object& slot = transformOfListItem[base + 3]->gameObject();
        const bool shown = k < n && parts.size() > static_cast<std::size_t>(k);
        slot.SetActive(shown);
        if (!shown) continue;
        slot.transform.localPosition = {static_cast<float>(number(parts[static_cast<std::size_t>(k)], 0)),
                                        static_cast<float>(number(parts[static_cast<std::size_t>(k)], 1)), 0};
        // The third value is a percentage for the width alone: 90 becomes 0.9, while the height
        // stays at 1.
        slot.transform.localScale = {static_cast<float>(number(parts[static_cast<std::size_t>(k)], 2)) / 100.f, 1, 1};
        engine::Image* icon = ImageAt(transformOfListItem[base]);
        Object& coin = transformOfListItem[base + 1]->gameObject();
        engine::Label* price = LabelAt(transformOfListItem[base + 2]);
        if (cell.idBreed == 0) {
            const int id = farmCenter->idBreedsSorted[static_cast<std::size_t>(first + k)];
            const engine::XmlNode row = farmCenter->RowOf(id);
            int tablePrice = 0;
            if (row) {
                auto text = row.Attribute("price");
                if (text) std::from_chars(text->data(), text->data() + text->size(), tablePrice);
            }
            // The file name starts with the breed's id, and Item_click reads the id back from it,
            // so this form must stay.
            if (icon) icon->SetSprite("Farm/Icon/" + std::to_string(id) + "." + Breed::getName(id));
            transformOfListItem[base]->localScale = {1, 1, 1};
            coin.SetActive(true);
            if (price) {
                price->gameObject().SetActive(true);
                // The label is the source of the price as well as its display: Item_click parses
                // this text to charge the player. It has to begin with the plain number.
                price->SetText(std::to_string(Breed::DiscountedPrice(tablePrice)));
            }
        } else {
            if (icon) icon->SetSprite(MaterialPicture(kShovel));
            transformOfListItem[base]->localScale = {0.75f, 0.75f, 1};
            coin.SetActive(false);
            if (price) price->gameObject().SetActive(false);
        }
    }
}

void PlantControlScript::Item_click(int item)
{
    ForgetGoneFarm();
    if (!farmCenter || !isFrameOpen()) return;
    if (CommonObjectScript::isGuide) {
        if (!AcceptGuideStep({{1, 8}, {3, 3}, {4, 11}})) return;
        NextGuideText();
    }
    const std::size_t base = 1 + static_cast<std::size_t>(item) * 4;
    if (item < 0 || transformOfListItem.size() < base + 4) return;
    // Copied because indexPopup is reset before the cell is redrawn at the end.
    const int cell = indexPopup;
    Breed& data = farmCenter->listDatas[static_cast<std::size_t>(cell)];
    CommonObjectScript* common = Common();
    if (data.idBreed == 0) {
        // The amount charged is the one shown on the label, discount included; a missing label
        // means 0.
        int price = 0;
        if (engine::Label* label = LabelAt(transformOfListItem[base + 2]))
            std::from_chars(label->text.data(), label->text.data() + label->text.size(), price);
        tempValue = price;
        if (CommonObjectScript::dollar < price) {
            // Nothing is planted on credit; the frame closes under the exchange panel.
            if (common) common->ChangeDolar(price - CommonObjectScript::dollar);
            indexPopup = -1;
            CloseFrame();
            return;
        }
        engine::Image* icon = ImageAt(transformOfListItem[base]);
        const std::string& sprite = icon ? icon->sprite() : std::string();
        // Takes the part after the last slash, so "Farm/Icon/3.name" becomes "3.name" and its
        // first character gives id 3. One digit is enough as ids run from 1 to 9; anything else
        // plants nothing and costs nothing.
        const std::string iconName = sprite.substr(sprite.find_last_of('/') + 1);
        const int id = iconName.empty() ? 0 : iconName[0] - '0';
        if (id < 1 || id > 9) return;
        // Writes straight into the farm's record. setData then fills in the values for this cell's
        // level from the breed's table row.
        data = Breed(id);
        data.setData(farmCenter->LevelOfCell(cell), farmCenter->RowOf(id));
        if (PlantingOb)
            if (engine::Transform* planting = PlantingOb->transform.Find("Planting")) {
                planting->localPosition = CellPosition(cell) + Vec3{0, 30, 0};
                planting->gameObject().SetActive(true);
                if (auto* label = planting->gameObject().GetComponentInChildren<engine::Label>(true))
                    label->SetText("-" + std::to_string(price));
                Play(&planting->gameObject(), "StartPlanting");
            }
        CommonObjectScript::AddDollarThrough(common, -price);
        PlayCellSound(cell);
    } else {
        // Clearing a plot pays back 30 percent of the stored price, rounded down: 55 gives 16. It
        // must be read before the record is emptied below.
        const int refund = static_cast<int>(static_cast<float>(data.price) * 0.3f);
        CommonObjectScript::AddDollarThrough(common, refund);
        CreateAnimationAddValue("coin", "+" + std::to_string(refund), true, cell);
        AudioControl::DPlaySound("Click 1");
        data = Breed();
        CollapseFrame_Timer();
    }
    // Reset before CloseFrame, so that the end of the closing clip finds no open frame and hides
    // it.
    indexPopup = -1;
    CloseFrame();
    UpdateImgCell(cell);
}

void PlantControlScript::Faster_Click()
{
    ForgetGoneFarm();
    if (!farmCenter) return;
    if (CommonObjectScript::isGuide) {
        if (!AcceptGuideStep({{1, 12}, {3, 7}})) return;
        NextGuideText();
    }
    // CloseFrameAndTimer sets indexPopup to −1, so the cell is saved first. The frame closes even
    // when there is no diamond to spend.
    const int cell = indexPopup;
    CloseFrameAndTimer();
    if (cell < 0 || VariableSystem::diamond < 1) return;
    if (CommonObjectScript* common = Common())
        common->AddDiamond(-1);
    else
        VariableSystem::AddDiamond(-1);
    // CreateAnimationDiamond asks for the position of cell −1, which CellPosition resolves to
    // nindex.
    nindex = cell;
    CreateAnimationDiamond(-1);
    // Started on the farm and not on this panel, because the growth belongs to the farm's record.
    farmCenter->StartCoroutine(farmCenter->GrowUp(cell));
    indexPopup = -1;
}

namespace {
// Between a frame and the timer beside it.
constexpr float kBesideGap = 8;
// How far (virtual pixels) a frame's pointer may reach down onto its plot.
constexpr float kPointerRest = 24;
} // namespace

void PlantControlScript::ShowFrame_Timer()
{
    if (!frame_timer || !isFrameOpen()) return;
    // 150 is taken as half the timer's width, the same value used below when the board has no
    // picture to measure.
    frame_timer->transform.localPosition = KeepOnScreen(CellPosition(indexPopup), 150) + Vec3{0, 0, -200};
    frame_timer->SetActive(true);
    // The timer stands on the frame: both go where they fit, as one.
    if (KhungItem) KhungItem->transform.localPosition = KeepOnScreen(CellPosition(indexPopup), FrameHalfWidth());
    const std::vector<engine::Rect> plot{CellArea(indexPopup)};
    // A true result from FitUi is treated as the stacked pair not fitting.
    if (HudArea::FitUi({KhungItem, frame_timer}, plot) && KhungItem && KhungItem->activeInHierarchy()) {
        // No room for the two stacked over the plot (the top row): the timer goes beside the
        // frame instead, at the frame's height, and the pair fits again from over the plot.
        const Vec3 framePlace = KeepOnScreen(CellPosition(indexPopup), FrameHalfWidth());
        KhungItem->transform.localPosition = framePlace;
        const engine::Transform* frame = KhungItem->transform.Find("Frame");
        const engine::Transform* main = frame_timer->transform.Find("Main");
        const auto* board = main ? main->Find("Board") : nullptr;
        const auto* boardImage = board ? board->gameObject().GetComponent<engine::Image>() : nullptr;
        const float timerHalf = boardImage ? boardImage->size.x / 2 : 150;
        const float frameY = frame ? frame->localPosition.y : 0, mainY = main ? main->localPosition.y : 0;
        // The x offset sets the two edge to edge with the gap between: halves of 120 and 150 give
        // 278. The y offset cancels the different heights of the inner parts, so a frame at 100
        // and a main part at 60 raise the timer by 40.
        frame_timer->transform.localPosition =
            framePlace + Vec3{FrameHalfWidth() + timerHalf + kBesideGap, frameY - mainY, -200};
        HudArea::FitUi({KhungItem, frame_timer}, plot);
    }
    // Fills bar and label right away, so the timer does not open with another plot's values.
    RefreshTimer();
}

void PlantControlScript::CollapseFrame_Timer()
{
    if (frame_timer) frame_timer->SetActive(false);
}

// ---- drawing ----

Vec3 PlantControlScript::CellPosition(int index) const
{
    // A negative index means the plot touched last. An index without an object gives the zero
    // position.
    if (index < 0) index = nindex;
    if (index < 0 || index >= static_cast<int>(listObjects.size()) || !listObjects[static_cast<std::size_t>(index)])
        return {};
    return listObjects[static_cast<std::size_t>(index)]->transform.localPosition;
}

engine::Rect PlantControlScript::CellArea(int index) const
{
    if (index < 0 || index >= static_cast<int>(listObjects.size()) || !listObjects[static_cast<std::size_t>(index)])
        return {};
    // The plot's own touch area (its crops may grow above it); the frame's pointer may rest
    // on its upper edge.
    const auto* ground = listObjects[static_cast<std::size_t>(index)]->GetComponent<engine::Widget>();
    if (!ground) return {};
    const engine::Widget::Placement p = ground->Place();
    const engine::Vec2 c = engine::Screen::UiToVirtual(p.centre);
    // The pointer may reach 24 units down, but no further than half the plot: a height of 80
    // allows 24, a height of 30 allows 15.
    const float rest = std::min(kPointerRest, p.size.y / 2);
    // Cuts the allowance off the upper edge: centre y 200 and height 80 give a top of 184 and a
    // height of 56.
    return {c.x - p.size.x / 2, c.y - p.size.y / 2 + rest, p.size.x, p.size.y - rest};
}

float PlantControlScript::FrameHalfWidth() const
{
    // Counts as 0 until there is a frame with a picture to measure.
    if (transformOfListItem.empty()) return 0;
    engine::Image* background = ImageAt(transformOfListItem[0]);
    return background ? background->size.x / 2 : 0;
}

Vec3 PlantControlScript::KeepOnScreen(Vec3 local, float halfWidth) const
{
    // A frame at the edge of the view slides inwards so that all of it can be touched.
    const float scale = transform().lossyScale().x;
    // A scale of zero or less would spoil the division below, so the position is returned as it
    // is.
    if (scale <= 0) return local;
    const Vec3 view = transform().InverseTransformPoint({0, 0, 0});
    // How far the frame's middle may lie from the middle of the view, with 8 units kept free at
    // the edge. At scale 1 a half width of 150 leaves 640 − 150 − 8 = 482.
    const float limit = 640 / scale - halfWidth - 8;
    // A frame wider than the view cannot be made to fit, and std::clamp needs its lower bound not
    // to exceed the upper one.
    if (limit <= 0) return local;
    local.x = std::clamp(local.x, view.x - limit, view.x + limit);
    return local;
}

void PlantControlScript::UpdateImgAllCell()
{
    if (!farmCenter) return;
    for (int i = 0; i < FarmCenterScript::CellCount; ++i) UpdateImgCell(i);
}

void PlantControlScript::UpdateImgCell(int i)
{
    if (!farmCenter || i < 0 || i >= static_cast<int>(listObjects.size()) || !listObjects[static_cast<std::size_t>(i)]) return;
    Object& cellObject = *listObjects[static_cast<std::size_t>(i)];
    const std::size_t c = static_cast<std::size_t>(i);
    const bool open = farmCenter->isOpenCells[c];
    const int area = FarmCenterScript::AreaOfCell(i);
    // Locked cells draw as level 0, whatever level their area has reached.
    const int level = open ? farmCenter->fieldFarms[static_cast<std::size_t>(area - 1)].currentLevel : 0;
    const std::string word = tempNames[static_cast<std::size_t>(area - 1)];
    auto* image = cellObject.GetComponent<engine::Image>();
    // Area 2 is drawn in two layers, the cell with "-0" and its wattle with "-1"; at level 2 these
    // are the word followed by "2-0" and "2-1". The wattle is hidden while the cell is locked.
    if (area == 2) {
        if (image) image->SetSprite(cellPicturesFolder + word + std::to_string(level) + "-0");
        if (engine::Transform* wattle = cellObject.transform.Find("wattle")) {
            wattle->gameObject().SetActive(open);
            if (engine::Image* w = ImageAt(wattle)) w->SetSprite(cellPicturesFolder + word + std::to_string(level) + "-1");
        }
    } else if (image) {
        image->SetSprite(cellPicturesFolder + word + std::to_string(level));
    }
    // A locked cell ends here, before its breed record is read.
    if (!open) return;

    Breed& data = farmCenter->listDatas[c];
    if (area == 1) {
        engine::Transform* plant = cellObject.transform.Find("plant");
        if (data.idBreed == 0) {
            if (plant) Object::Destroy(&plant->gameObject());
        } else {
            create_Plant(i, data.nameBreed, data.stage);
        }
    } else {
        // One figure for every two units of yield, four at most: a yield of 6 shows 3 figures and
        // a yield of 10 shows 4.
        const int number = std::min(data.Yield / 2, 4);
        std::vector<Object*> figures;
        // Destroyed objects remain children until the frame ends, so they are left out here.
        // Otherwise a cell just emptied would still seem to hold animals.
        for (engine::Transform* child : cellObject.transform.children())
            if (child->gameObject().name().rfind("animal", 0) == 0 && !child->gameObject().isDestroyed())
                figures.push_back(&child->gameObject());
        if (data.idBreed == 0) {
            for (Object* f : figures) Object::Destroy(f);
        } else if (figures.empty()) {
            create_Animal(i, data.nameBreed, data.stage, number, false);
        } else {
            create_Animal(i, data.nameBreed, data.stage, number, true);
        }
    }
    if (data.idBreed > 0 && data.isSick()) {
        createHeal(i, data.status == "sick_fix");
    } else if (engine::Transform* marker = cellObject.transform.Find("Thuoc")) {
        marker->gameObject().SetActive(false);
    }

    // With this shop item ripe cells are harvested as they are drawn. Harvest empties the record,
    // so the second call draws the empty plot and does not come back to this branch.
    if (data.idBreed > 0 && data.stage == 3 && DialogShop::BoughtItem[7]) {
        Harvest(i, false);
        UpdateImgCell(i);
    }
}

void PlantControlScript::SickDisplay(int i, Object& figure, const std::string& breedName)
{
    const Breed& data = farmCenter->listDatas[static_cast<std::size_t>(i)];
    if (!data.isSick()) {
        // White restores the picture's own colours once the plot is no longer sick.
        SetTint(figure, {1, 1, 1, 1});
        return;
    }
    if (FarmCenterScript::AreaOfCell(i) == 1)
        SetTint(figure, kCropSick);
    else
        SetTint(figure, breedName == "shrimp" ? kShrimpSick : kAnimalSick);
}

void PlantControlScript::create_Plant(int i, const std::string& name, int stage)
{
    Object& cellObject = *listObjects[static_cast<std::size_t>(i)];
    Object* plant = nullptr;
    // An existing plant is kept from stage to stage and gets a new picture; one already marked as
    // destroyed is replaced.
    if (engine::Transform* t = cellObject.transform.Find("plant"); t && !t->gameObject().isDestroyed()) plant = &t->gameObject();
    if (!plant) {
        plant = engine::Templates::Instantiate(plantPrefabs, &cellObject);
        if (!plant) return;
        plant->SetName("plant");
        plant->transform.localPosition = {0, 18, 0};
        SetDepth(*plant, DepthOf(cellObject) + 2);
    }
    static const Vec2 kSizes[3] = {{175, 95}, {190, 120}, {200, 130}};
    // Keeps the stage within the three pictures and sizes there are: 0 is drawn as 1.
    const int s = std::clamp(stage, 1, 3);
    if (auto* image = plant->GetComponent<engine::Image>()) {
        image->SetSprite("Farm/Breed/Images/" + name + std::to_string(s));
        image->size = kSizes[s - 1];
        image->raycastTarget = false;
    }
    auto* animator = plant->GetComponent<engine::Animator>();
    const std::string state = "stage" + std::to_string(s);
    // A redraw can come at any time, so the state is started just when it changes; otherwise the
    // movement would jump back to its beginning.
    if (animator && !animator->IsInState(state)) Play(plant, state);
    SickDisplay(i, *plant, name);
}

void PlantControlScript::create_Animal(int i, const std::string& name, int stage, int number, bool isAdd)
{
    Object& cellObject = *listObjects[static_cast<std::size_t>(i)];
    const bool pond = FarmCenterScript::AreaOfCell(i) == 3;
    const auto& offsets = pond ? positionAnimal2 : positionAnimal;
    // Animals have two states: stage 3 plays "stage2", and the stages before it play "stage1".
    const std::string state = stage == 3 ? "stage2" : "stage1";
    // Without isAdd the old figures go first. They are marked as destroyed, so the search below
    // passes over them and makes new ones.
    if (!isAdd)
        for (engine::Transform* child : cellObject.transform.children())
            if (child->gameObject().name().rfind("animal", 0) == 0) Object::Destroy(&child->gameObject());
    for (int k = 0; k < 4; ++k) {
        const std::string figureName = "animal" + std::to_string(k);
        Object* figure = nullptr;
        if (engine::Transform* t = cellObject.transform.Find(figureName); t && !t->gameObject().isDestroyed())
            figure = &t->gameObject();
        // Figures beyond the wanted number are removed, so the same loop lets a group shrink as
        // well as grow.
        if (k >= number) {
            if (figure) Object::Destroy(figure);
            continue;
        }
        if (!figure) {
            figure = engine::Templates::Instantiate(animalPrefabsFolder + name, &cellObject);
            if (!figure) continue;
            figure->SetName(figureName);
            const auto& o = offsets[static_cast<std::size_t>(k)];
            figure->transform.localPosition = {static_cast<float>(o[0]), static_cast<float>(o[1]), 0};
            // Figures lower in the pen stand in front.
            SetDepth(*figure, DepthOf(cellObject) + 2 + (40 - o[1]) / 20);
        }
        if (auto* animator = figure->GetComponent<engine::Animator>(); animator && !animator->IsInState(state))
            animator->Play(state);
        SickDisplay(i, *figure, name);
    }
}

void PlantControlScript::createHeal(int i, bool animate)
{
    Object& cellObject = *listObjects[static_cast<std::size_t>(i)];
    Object* marker = nullptr;
    // One marker per cell is made on first need and then reused; UpdateImgCell switches it off
    // when the plot is well.
    if (engine::Transform* t = cellObject.transform.Find("Thuoc")) marker = &t->gameObject();
    if (!marker) {
        marker = engine::Templates::Instantiate(healPrefabs, &cellObject);
        if (!marker) return;
        marker->SetName("Thuoc");
        marker->transform.localScale = {0.5f, 0.5f, 1};
        SetDepth(*marker, DepthOf(cellObject) + 9);
    }
    marker->SetActive(true);
    // The healing marker plays in the middle of the cell, while the idle one hangs 40 units lower.
    marker->transform.localPosition = animate ? Vec3{0, 0, 0} : Vec3{0, -40, 0};
    const std::string state = animate ? "Heal" : "Idle";
    if (auto* a = marker->GetComponent<engine::Animator>(); a && !a->IsInState(state)) a->Play(state);
}

// ---- effects ----

Vec3 PlantControlScript::HudTarget(const std::string& path, Vec3 fallback) const
{
    Object* target = Object::Find(path);
    if (!target || !PlantingOb) return fallback;
    // The flying icons are children of PlantingOb, so the counter's world position is turned into
    // that object's local space. The fallback serves when the counter is not found.
    Vec3 local = PlantingOb->transform.InverseTransformPoint(target->transform.position());
    return {local.x, local.y, 0};
}

void PlantControlScript::CreateAnimationHarvest(const std::string& name, int number, int index)
{
    if (!PlantingOb) return;
    const bool coin = name == "coin" || name == "vang";
    // link and picture are kept apart on purpose: HarvestPlantScript picks the counter from the
    // ending of link, while picture is what can actually be shown.
    const std::string link = coin ? kCoinPicture : "Factory/Button/Images/Material/" + name;
    const std::string picture = coin ? Picture(kCoinPicture, "Common/Hud/coin") : MaterialPicture(name);
    // The counters of this display: the storage button and the money icon.
    const Vec3 target = coin ? HudTarget("CommonObject/FrameObject/Fr_dollar/icon_dollar", {240, 340, 0})
                             : HudTarget("CommonObject/Btn_Storage", {-570, -300, 0});
    const float size = coin ? 75.f : 100.f;
    const Vec3 start = CellPosition(index);
    // One icon per unit, each starting up to 40 units sideways and 20 up or down from the cell so
    // that they do not cover one another.
    for (int n = 0; n < number; ++n) {
        Object* o = engine::Templates::Instantiate(harvestPrefabs, PlantingOb);
        if (!o) return;
        o->transform.localPosition = start + Vec3{engine::Random::Range(-40.f, 40.f), engine::Random::Range(-20.f, 20.f), -200};
        SetDepth(*o, kEffectDepth + 20);
        if (auto* script = o->GetComponent<HarvestPlantScript>()) {
            script->setValue(link, target, size);
            // Has to follow setValue, which puts the link's picture on the icon. This replaces the
            // picture alone, and the link still decides the counter.
            if (auto* image = o->GetComponent<engine::Image>()) image->SetSprite(picture);
        }
    }
}

void PlantControlScript::CreateAnimationAddValue(const std::string& name, const std::string& text, bool isShowImg,
                                                 int index)
{
    if (!PlantingOb) return;
    Object* o = engine::Templates::Instantiate(addValuePrefabs, PlantingOb);
    if (!o) return;
    o->SetName(name);
    o->transform.localPosition = CellPosition(index) + Vec3{0, 40, 0};
    SetDepth(*o, kEffectDepth);
    if (auto* script = o->GetComponent<AddValueScript>()) {
        if (name == "coin")
            script->setValue(text, Picture(kCoinPicture, "Common/Hud/coin"));
        else
            script->setValue(text, isShowImg);
    }
    // Money sends five coins flying whatever the amount. CreateAnimationHarvest does not call back
    // here, so the two cannot loop.
    if (name == "coin") CreateAnimationHarvest("coin", 5, index);
}

void PlantControlScript::CreateAnimationDiamond(int value)
{
    if (!PlantingOb) return;
    Object* o = engine::Templates::Instantiate(diamondPrefabs, PlantingOb);
    if (!o) return;
    // −1 stands for the plot in nindex, which the caller sets beforehand.
    o->transform.localPosition = CellPosition(-1) + Vec3{0, 60, 0};
    SetDepth(*o, kEffectDepth + 40);
    if (auto* script = o->GetComponent<DiamondEffectScript>()) script->setValueDiamond(value, 3);
}
