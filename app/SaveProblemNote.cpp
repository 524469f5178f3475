/*
 * Builds the note in code, a root object holding a background image and a label, and puts the
 * component on the root to run it. Update then writes the text again each frame, counts unscaled
 * time and destroys the root once kSeconds have passed.
 */
#include "app/SaveProblemNote.h"

#include "core/VariableSystem.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/UiRoot.h"

void SaveProblemNote::ShowOnce()
{
    if (shown_) return;
    // Set before anything is built and never cleared, so a later call does nothing even after the
    // note is gone.
    shown_ = true;
    engine::Object* root = engine::Object::Create(kName);
    // Above every screen's own UI.
    root->AddComponent<engine::UiRoot>()->sortingOrder = 1000;
    // Keeps the note up when a scene loads while it shows.
    engine::Object::DontDestroyOnLoad(root);

    engine::Object* note = engine::Object::Create("Note", root);
    note->transform.localPosition = engine::Vec3(0, 300);
    auto* back = note->AddComponent<engine::Image>();
    back->size = {760, 56};
    back->raycastTarget = false;
    back->SetColor(engine::Color::Rgb255(60, 38, 18, 215));

    engine::Object* text = engine::Object::Create("Label", note);
    auto* label = text->AddComponent<engine::Label>(Text(VariableSystem::language), 24);
    label->depth = 1;
    label->wrapWidth = 720;
    label->SetColor(engine::Color::Rgb255(253, 243, 220));
    root->AddComponent<SaveProblemNote>()->label_ = label;
}

std::string SaveProblemNote::Text(const std::string& language)
{
    if (language == "Vietnamese") return "Tạm thời không lưu được tiến trình, trò chơi vẫn tiếp tục";
    if (language == "Chinese") return "暂时无法保存进度，游戏继续进行";
    return "Progress cannot be saved for now; the game plays on";
}

void SaveProblemNote::Update()
{
    // The language is read at start-up, after the note may have gone up.
    if (label_) label_->SetText(Text(VariableSystem::language));
    shownFor_ += engine::Time::unscaledDeltaTime();
    if (shownFor_ >= kSeconds) engine::Object::Destroy(&gameObject());
}
