/*
 * Wraps one ModalPanel, created on first use, in the closing rules town panels share. Close begins
 * the closing, the CloseEnd handler finishes it, and the closed callback then frees the town and
 * puts the panel away. shown_ ties the two endings together, so onClosed runs once whether the
 * panel closes or is destroyed while shown.
 */
#include "town/TownPanel.h"

#include "core/CommonObjectScript.h"
#include "core/ModalPanel.h"
#include "engine/Object.h"
#include "town/CreatTownScenesController.h"
#include "town/TownScenesController.h"

TownPanel::TownPanel()
{
    AddHandler("CloseEnd", [this] { Modal().Finish(); });
}

TownPanel* TownPanel::Of(engine::Object* object) { return object ? object->GetComponent<TownPanel>() : nullptr; }

ModalPanel& TownPanel::Modal()
{
    if (modal_) return *modal_;
    ModalPanel::Options o;
    o.openState = "Visible";
    o.closeState = "Invisible";
    o.backKeyCancels = true;
    o.resumeCancels = true;
    o.missionEndCancels = true;
    o.firstFrameGuard = true;
    o.popupFlag = ModalPanel::PopupFlag::OnShow;
    o.canCancel = [] { return !TownScenesController::isHelp; };
    o.cancel = [this] {
        // An owner's onCancel replaces Close entirely, so it has to start the closing itself.
        if (onCancel)
            onCancel();
        else
            Close();
    };
    o.closed = [this] {
        // Cleared before the object is destroyed below; otherwise OnDestroy would run onClosed a
        // second time.
        shown_ = false;
        CreatTownScenesController::isDenyContinue = false;
        if (onClosed) onClosed();
        if (destroyOnClose)
            engine::Object::Destroy(&gameObject());
        else
            gameObject().SetActive(false);
    };
    modal_ = &ModalPanel::On(gameObject(), std::move(o));
    return *modal_;
}

void TownPanel::Close() { Modal().Close(); }

bool TownPanel::isClosing() const { return modal_ && modal_->isClosing(); }

void TownPanel::Awake() { Modal(); }

void TownPanel::OnEnable() { shown_ = true; }

void TownPanel::OnDestroy()
{
    if (!shown_) return;
    shown_ = false;
    CommonObjectScript::isViewPoppup = false;
    CreatTownScenesController::isDenyContinue = false;
    if (onClosed) onClosed();
}
