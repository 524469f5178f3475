#pragma once
// The closing rule every town panel and result popup shares: it closes by its close
// button, the back key, the return from the background or the end of the mission, but
// the last three hold while the town tutorial runs. It opens with its "Visible" state when
// activated and closes with "Invisible", whose end event calls "CloseEnd"; then the panel
// is put away (deactivated, or destroyed for a result popup) and the town is free again.
#include <functional>

#include "engine/Component.h"

class ModalPanel;

class TownPanel : public engine::Component {
public:
    // A result popup: destroyed once closed, instead of kept for the next opening.
    bool destroyOnClose = false;
    // The owner's closing work, after the town is freed.
    std::function<void()> onClosed;
    // The owner's cancel (back key, resume, end of mission); without one, Close.
    std::function<void()> onCancel;

    TownPanel();

    static TownPanel* Of(engine::Object* object);
    // The panel of a result popup; the first time, its cancel and its close are wired to
    // the popup's Close_Click and Closed.
    template <class Popup> static TownPanel* OfResult(Popup& popup, bool destroyOnClose)
    {
        TownPanel* panel = Of(&popup.gameObject());
        if (panel && !panel->onClosed) {
            panel->destroyOnClose = destroyOnClose;
            panel->onCancel = [&popup] { popup.Close_Click(); };
            panel->onClosed = [&popup] { popup.Closed(); };
        }
        return panel;
    }

    void Close();
    bool isClosing() const;
    ModalPanel& Modal();

    void Awake() override;
    void OnEnable() override;
    // Going with its scene while shown (the player left the town) ends it as a close does.
    void OnDestroy() override;

private:
    ModalPanel* modal_ = nullptr;
    bool shown_ = false;
};
