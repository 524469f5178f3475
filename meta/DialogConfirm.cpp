/*
 * Asks one question and runs one of two actions with the answer. Both buttons and the panel's
 * cancel callback lead to Close, which records the answer and starts the closing. The panel's
 * closed callback then hides the boards, runs the chosen action and destroys the object. A box is
 * therefore good for one answer, and each question needs a new copy.
 */
#include "meta/DialogConfirm.h"

#include "core/ModalPanel.h"
#include "meta/MissionControl.h"
#include "engine/Label.h"
#include "engine/Object.h"

namespace {
void SetLabel(engine::Object* root, const std::string& path, const std::string& text)
{
    if (!root) return;
    if (engine::Transform* t = root->transform.Find(path))
        if (auto* label = t->gameObject().GetComponent<engine::Label>()) label->SetText(text);
}
} // namespace

ModalPanel& DialogConfirm::Modal()
{
    if (modal_) return *modal_;
    ModalPanel::Options o;
    o.scaleTweens = true;
    o.unscaled = true;
    o.openOnEnable = false;
    o.backKeyCancels = true;
    o.resumeCancels = true;
    o.firstFrameGuard = true;
    o.popupFlag = ModalPanel::PopupFlag::OnShow;
    o.cancel = [this] { ButtonCancel(); };
    o.closed = [this] { Closed(); };
    modal_ = &ModalPanel::On(gameObject(), std::move(o));
    return *modal_;
}

void DialogConfirm::Awake()
{
    AddHandler("ButtonOk", [this] { ButtonOk(); });
    AddHandler("ButtonCancel", [this] { ButtonCancel(); });
    if (engine::Object* audio = engine::Object::Find("AudioControl")) {
        transform().SetParent(&audio->transform);
        // Reset after the move, because localPosition is relative to the new parent.
        transform().localPosition = {0, 0, 0};
    }
    if (!bgMain)
        if (engine::Transform* t = transform().Find("Main")) bgMain = &t->gameObject();
    if (!bgBlack)
        if (engine::Transform* t = transform().Find("Black")) bgBlack = &t->gameObject();
    Modal();
}

void DialogConfirm::ShowDialog(const std::string& title, const std::string& content, Action ok, Action cancel)
{
    Show = true;
    okAction = std::move(ok);
    cancelAction = std::move(cancel);
    SetLabel(bgMain, "Logo/Title", title);
    SetLabel(bgMain, "TextShow", content);
    SetLabel(bgMain, "Ok/LabelOK", (*MissionControl::Language)["Ok"]);
    SetLabel(bgMain, "Cancel/LabelCancel", (*MissionControl::Language)["Cancel"]);
    gameObject().SetActive(true);
    if (bgBlack) bgBlack->SetActive(true);
    if (bgMain) bgMain->SetActive(true);
    // Without its board the dialog has nothing to scale: it opens and closes at once.
    Modal().SetScaleTarget(bgMain);
    Modal().Open();
}

void DialogConfirm::ShowDialogHideCancel(const std::string& title, const std::string& content, Action ok, Action cancel)
{
    ShowDialog(title, content, std::move(ok), std::move(cancel));
    if (!bgMain) return;
    if (engine::Transform* okButton = bgMain->transform.Find("Ok")) okButton->localPosition.x = 0;
    // Hiding the button does not remove the cancel path: the panel's cancel callback is still
    // ButtonCancel, so the cancel action can run without the button.
    if (engine::Transform* cancelButton = bgMain->transform.Find("Cancel")) cancelButton->gameObject().SetActive(false);
}

void DialogConfirm::ButtonOk() { Close(true); }

void DialogConfirm::ButtonCancel() { Close(false); }

void DialogConfirm::Close(bool ok)
{
    // Answered once: closing, or already gone at the end of this frame.
    if (Modal().isClosing() || gameObject().isDestroyed()) return;
    // Set before the panel closes, since Closed reads it to pick the action.
    answeredOk_ = ok;
    Modal().Close();
}

void DialogConfirm::Closed()
{
    if (bgBlack) bgBlack->SetActive(false);
    if (bgMain) bgMain->SetActive(false);
    // Works on a copy, so the callable survives even if the action replaces the stored ones. It
    // runs before Destroy, while this object can still be used. An empty action is allowed: the
    // box then just closes.
    Action action = answeredOk_ ? okAction : cancelAction;
    if (action) action();
    engine::Object::Destroy(&gameObject());
    Show = false;
}
