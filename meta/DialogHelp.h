#pragma once
// Sixteen help pages scrolled sideways, with a dot per page and page buttons.
#include <vector>

#include "meta/DialogAbs.h"

namespace engine { class ScrollView; }

class DialogHelp : public DialogAbs {
public:
    static constexpr int PageCount = 16;
    static constexpr float PageWidth = 720;

    engine::ScrollView* scroll = nullptr;
    std::vector<engine::Object*> pages;  // the dots' "On"
    engine::Object* dialogMain = nullptr;
    engine::Object* bgBlack = nullptr;

    void ShowDialog(CallBackShowDialog callback = {}) override;
    // 1-based page the scroll has centred.
    int CurrentPage() const;
    void ShowPage(int page);
    // The page texts in the current language.
    void RefreshTexts();

    void Awake() override;
    void Update() override;

protected:
    void OnHidden() override;
};
