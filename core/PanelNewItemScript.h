#pragma once
// The popup that announces what a mission newly unlocks: up to six slots laid out by
// their number, each with the picture of the unlocked field, breed, machine, staff,
// product, building or town method.
#include <array>
#include <string>
#include <vector>

#include "core/NewItem.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Label;
}
class CommonObjectScript;
class ModalPanel;

class PanelNewItemScript : public engine::Component {
public:
    static constexpr int SlotCount = 6;

    int countSeat = 0;
    std::vector<engine::Object*> listItems;
    std::vector<engine::Image*> listTextures;
    std::vector<engine::Image*> listSprites;
    // 0–5 item captions, 6 title, 7 the unlock line, 8 close button.
    std::vector<engine::Label*> listLabels;
    std::vector<std::string> methodMultimedia;
    std::vector<std::string> methodResearchs;
    std::string tempStr;
    CommonObjectScript* common = nullptr;
    std::vector<std::string> staffNames = {"nam", "peter", "sakura", "sarah"};
    std::vector<std::string> houseNames = {"staff", "superMarket", "technology", "marketResearch", "multimedia", "lottery"};
    bool ischangeLanguage = false;

    // What one slot shows for an item: a sprite or a picture, its path and size.
    struct SlotLook {
        bool sprite = false;
        std::string path;
        engine::Vec2 size;
    };

    PanelNewItemScript();

    void setDataShow(const std::vector<NewItem>& items, CommonObjectScript* common);
    void OK_Click();
    void Destroy();

    SlotLook LookFor(const NewItem& item) const;
    // Slot positions for a number of items (1–6); empty outside that range.
    static std::vector<engine::Vec2> Layout(int count);
    // "Factory/Button/Images/Product/" picture name of a product id: two digits of id − 7.
    static std::string ProductPicture(int productId);
    static std::string BreedName(int id);

    void Awake() override;
    void Start() override;

private:
    ModalPanel& Modal();
    void Closed();
    ModalPanel* modal_ = nullptr;
};
