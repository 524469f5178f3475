/*
 * Turns a mission's list of unlocked items into a popup of up to six pictures and destroys the
 * popup once it has closed. setDataShow places the slots by item count, asks LookFor for each
 * item's picture path and size, and fits the picture into its slot. Start translates the labels
 * separately, without needing the items. The OK button only starts the close; the closing work in
 * Closed releases isOpennew and removes the object.
 */
#include "core/PanelNewItemScript.h"

#include <algorithm>

#include "core/BreedNames.h"
#include "core/CommonObjectScript.h"
#include "core/ModalPanel.h"
#include "core/VariableSystem.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"

PanelNewItemScript::PanelNewItemScript()
{
    AddHandler("Destroy", [this] { Destroy(); });
    AddHandler("OK_Click", [this] { OK_Click(); });
}

// Up to three items share one row; from four on there are two, and with five the shorter row goes
// below. setDataShow reads one entry per used slot, so a new count needs as many positions as
// items.
std::vector<engine::Vec2> PanelNewItemScript::Layout(int count)
{
    switch (count) {
    case 1: return {{0, -60}};
    case 2: return {{-100, -60}, {100, -60}};
    case 3: return {{-180, -60}, {0, -60}, {180, -60}};
    case 4: return {{-100, 15}, {100, 15}, {-100, -140}, {100, -140}};
    case 5: return {{-180, 15}, {0, 15}, {180, 15}, {-100, -140}, {100, -140}};
    case 6: return {{-180, 15}, {0, 15}, {180, 15}, {-180, -140}, {0, -140}, {180, -140}};
    default: return {};
    }
}

std::string PanelNewItemScript::ProductPicture(int productId)
{
    // Pads to two digits: id 8 gives "01", while id 17 first gives "010" and loses its leading
    // zero to become "10".
    std::string name = "0" + std::to_string(productId - 7);
    if (name.size() == 3) name = name.substr(1);
    return name;
}

// The farm's own breed names, so the icon path follows the farm's table.
std::string PanelNewItemScript::BreedName(int id) { return BreedNames::GetName(id); }

PanelNewItemScript::SlotLook PanelNewItemScript::LookFor(const NewItem& item) const
{
    const std::string level = std::to_string(item.level);
    if (item.type == "field") {
        if (item.id == 1) return {true, "Common/Sprites/dat" + level, {150, 80}};
        if (item.id == 2) return {false, "Common/Images/chuong" + level, {180, 90}};
        return {true, "Common/Sprites/chuongca" + level, {120, 120}};
    }
    if (item.type == "breed")
        return {false, "Farm/Icon/" + std::to_string(item.id) + "." + BreedName(item.id), {120, 120}};
    if (item.type == "machine")
        return {false, "Factory/Button/Images/Machine/" + std::to_string(item.id) + "-lv" + level, {150, 150}};
    if (item.type == "staff") {
        int index = item.id - 1;
        // Staff ids count from 1: id 2 picks staffNames[1], "peter". An id outside the list falls
        // back to the first name.
        const std::string& name = index >= 0 && index < static_cast<int>(staffNames.size()) ? staffNames[index] : staffNames[0];
        return {false, "Town/fullavatarStaff/" + name + level, item.id == 4 ? engine::Vec2{75, 140} : engine::Vec2{90, 140}};
    }
    if (item.type == "product") return {false, "Factory/Button/Images/Product/" + ProductPicture(item.id), {120, 120}};
    if (item.type == "building") {
        // Building ids count from 0, unlike staff: id 2 picks "technology", and an id out of range
        // picks entry 0.
        int index = item.id >= 0 && item.id < static_cast<int>(houseNames.size()) ? item.id : 0;
        return {false, "Town/Deco/" + houseNames[index] + "/1", {105, 130}};
    }
    // Town methods: 20–29 campaigns, others research forms, both by the last digit.
    const auto& table = item.id >= 20 && item.id <= 29 ? methodMultimedia : methodResearchs;
    std::string path;
    // The added 10 keeps a negative id's remainder usable as an index: -3 gives 7. The last digit
    // then wraps at the table's size, so id 24 with three entries reads entry 1. An empty table
    // leaves the path empty.
    if (!table.empty()) path = table[static_cast<size_t>(((item.id % 10) + 10) % 10) % table.size()];
    return {false, path, {128, 91}};
}

void PanelNewItemScript::setDataShow(const std::vector<NewItem>& items, CommonObjectScript* commonObject)
{
    common = commonObject;
    countSeat = static_cast<int>(items.size());
    if (countSeat > SlotCount) {
        engine::Log::Warning("new-item popup: " + std::to_string(countSeat) + " items, only " +
                             std::to_string(SlotCount) + " shown");
        // Must come before Layout, which has no positions for more than six items and would leave
        // the slot loop indexing an empty list.
        countSeat = SlotCount;
    }
    const std::vector<engine::Vec2> positions = Layout(countSeat);
    for (int i = 0; i < static_cast<int>(listItems.size()); i++) {
        engine::Object* slot = listItems[i];
        if (!slot) continue;
        bool used = i < countSeat;
        slot->SetActive(used);
        if (used) slot->transform.localPosition = {positions[i].x, positions[i].y, 0};
    }
    for (int i = 0; i < countSeat; i++) {
        SlotLook look = LookFor(items[i]);
        engine::Image* picture = i < static_cast<int>(listTextures.size()) ? listTextures[i] : nullptr;
        engine::Image* sprite = i < static_cast<int>(listSprites.size()) ? listSprites[i] : nullptr;
        engine::Image* shown = look.sprite ? sprite : picture;
        // The slot's other image is switched off, so a leftover picture can't show beside the
        // chosen one. Either may be null when its list is shorter than the items.
        engine::Image* hidden = look.sprite ? picture : sprite;
        if (hidden) hidden->gameObject().SetActive(false);
        if (shown) {
            shown->gameObject().SetActive(true);
            shown->SetSprite(look.path);
            // The layout's size is the room for the picture above its caption: a larger
            // picture shrinks into it, keeping its shape.
            const engine::Vec2 room = shown->size;
            float fit = 1;
            if (room.x > 0 && look.size.x > room.x) fit = std::min(fit, room.x / look.size.x);
            if (room.y > 0 && look.size.y > room.y) fit = std::min(fit, room.y / look.size.y);
            // One factor for both sides keeps the shape: a 150 x 80 look in a 100 x 100 room gets
            // 100 / 150, so about 100 x 53. The factor starts at 1, so a small look is never
            // enlarged, and a room side of 0 sets no limit.
            shown->size = look.size * fit;
        }
    }
}

void PanelNewItemScript::Start()
{
    // English keeps the designed texts of the popup.
    const bool vietnamese = VariableSystem::language == "Vietnamese";
    if (!vietnamese && VariableSystem::language != "Chinese") return;
    ischangeLanguage = true;
    const char* vi[] = {"Chúc mừng bạn!", "Bạn đã mở khóa:", "Đóng"};
    const char* zh[] = {"祝贺你！", "您已解锁：", "关闭"};
    // Labels 6 to 8 take table entries 0 to 2; a shorter label list just ends the loop early.
    for (int i = 6; i < 9 && i < static_cast<int>(listLabels.size()); i++)
        if (listLabels[i]) listLabels[i]->SetText(vietnamese ? vi[i - 6] : zh[i - 6]);
    for (int i = 0; i < 6 && i < static_cast<int>(listLabels.size()); i++)
        if (listLabels[i]) listLabels[i]->SetText(vietnamese ? "Mới!" : "我!");
}

ModalPanel& PanelNewItemScript::Modal()
{
    if (modal_) return *modal_;
    // The common object answers the back key and the resume for it, and its clock stands
    // still through isOpennew rather than the time scale.
    ModalPanel::Options o;
    o.closeState = "EndShowNewItem";
    o.closed = [this] { Closed(); };
    modal_ = &ModalPanel::On(gameObject(), std::move(o));
    return *modal_;
}

void PanelNewItemScript::Awake() { Modal(); }

void PanelNewItemScript::OK_Click() { Modal().Close(); }

void PanelNewItemScript::Destroy() { Modal().Finish(); }

// Runs from Finish, after the close animation, so isOpennew stays set while the popup is still
// visible. The lookup covers a popup that was given no common object through setDataShow.
void PanelNewItemScript::Closed()
{
    if (!common)
        if (engine::Object* o = engine::Object::Find("CommonObject")) common = o->GetComponent<CommonObjectScript>();
    if (common) common->isOpennew = false;
    engine::Object::Destroy(&gameObject());
}
