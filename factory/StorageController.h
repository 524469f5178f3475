#pragma once
// The storage panel ("PanelStorage", a child of the common object): a materials tab and
// a products tab listing the goods in the order each kind first arrived in the mission.
#include <array>
#include <string>
#include <vector>

#include "core/StoragePanel.h"
#include "engine/Component.h"

namespace engine {
class Image;
class Label;
class Panel;
class ScrollView;
}
class CommonObjectScript;

class StorageController : public engine::Component, public StoragePanel {
public:
    static inline const std::string templatePath = "Common/PanelStorage";
    static inline const std::string greySheet = "Storage/black-white";
    static constexpr float redrawPeriod = 0.5f;

    // Stock entries in the order they first received goods; −1 marks a free position.
    static inline std::array<int, 9> memoryMaterial{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    static inline std::array<int, 16> memoryProduct{-1, -1, -1, -1, -1, -1, -1, -1,
                                                    -1, -1, -1, -1, -1, -1, -1, -1};

    // One cell of the list: its object, picture and count label.
    struct Cell {
        engine::Object* object = nullptr;
        engine::Image* icon = nullptr;
        engine::Label* label = nullptr;
    };

    std::string state = "material";
    engine::Object* btnMar = nullptr;
    engine::Object* btnPro = nullptr;
    std::vector<Cell> Items;
    int count = 0, i = 0, j = 0;
    float countTime = 0;
    CommonObjectScript* common = nullptr;
    engine::ScrollView* scrollView = nullptr;
    std::vector<std::string> blackwhiteIcon;

    static void ResetMemory();
    // "factory.storage.*".
    static void DeclareState();
    template <std::size_t N> static std::array<int, N> Free()
    {
        std::array<int, N> free;
        free.fill(-1);
        return free;
    }
    static void checknewMaterial(int index);
    static void checknewProduct(int index);

    void Material_Click();
    void Product_Click();
    // Plays the closing animation; DeActive runs at its end (at once without one).
    void Close_Click() override;
    void DeActive();
    // Draws the list of the current tab.
    void Redraw();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowTab(const std::string& tab);
    void DrawList(int* memory, int size, const int* stock, const std::vector<std::string>& icons, int greyBase,
                  const char* negativeLine, const char* entryWord);
    void FindParts();
    bool found_ = false;
    int openedFrame_ = -1;
};
