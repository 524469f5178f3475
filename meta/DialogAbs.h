#pragma once
// The base of every dialog between missions: a Show flag and a show and a hide, each
// with an optional callback. The default pair dims the screen with the dialog's
// background child and scales its panel child in (ease-out-back) and out (ease-in-back)
// on unscaled time, so it works while the game clock is paused; a dialog picks its
// children and timings in its constructor, or offers its own show and hide instead.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

class ModalPanel;
namespace engine { class Label; }

class DialogAbs : public engine::Component {
public:
    using CallBackShowDialog = std::function<void()>;
    using CallBackHideDialog = std::function<void()>;

    // The dialog is open or opening.
    bool Show = false;

    virtual void ShowDialog(CallBackShowDialog callback = {});
    virtual void HideDialog(CallBackHideDialog callback = {});

    void Awake() override;

    // Body texts follow the player's text size (normal or large); ShowDialog applies it.
    void ApplyTextSize();

protected:
    struct Look {
        std::string background = "BgBlack";
        std::string panel = "Main";
        float openSeconds = 0.4f;
        float closeSeconds = 0.4f;
        bool backKeyCancels = true;
    };
    Look look;

    // Runs after the hide's animation, before the callback: the dialog's own closing work.
    virtual void OnHidden() {}
    // The back key's work while open; the default hides.
    virtual void OnBackKey() { HideDialog(); }

    engine::Object* Child(const std::string& name) const;
    // The label at a path from this dialog (null when missing).
    engine::Label* ChildLabel(const std::string& path) const;
    void SetText(const std::string& path, const std::string& text) const;
    // Marks a label as body text, remembering the size its layout gives it.
    void BodyText(engine::Label* label);
    ModalPanel& Modal();

private:
    ModalPanel* modal_ = nullptr;
    std::vector<std::pair<engine::Label*, int>> bodyTexts_;
};
