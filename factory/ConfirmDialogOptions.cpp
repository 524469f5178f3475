/*
 * Fills the modal panel options that both confirmation dialogs share, so that they differ only in
 * the two callbacks passed in.
 */
#include "factory/ConfirmDialogOptions.h"

#include <utility>

#include "factory/FactoryFloorHelp.h"

ModalPanel::Options ConfirmDialogOptions::Make(std::function<void()> cancel, std::function<void()> closed)
{
    ModalPanel::Options o;
    o.openState = "Visible";
    o.closeState = "Invisible";
    o.backKeyCancels = true;
    o.resumeCancels = true;
    o.missionEndCancels = true;
    o.popupFlag = ModalPanel::PopupFlag::OnShow;
    // The tutorial flag is read whenever this is called, not once when the options are made.
    o.canCancel = [] { return !FactoryFloorHelp::Active(); };
    o.cancel = std::move(cancel);
    o.closed = std::move(closed);
    return o;
}
