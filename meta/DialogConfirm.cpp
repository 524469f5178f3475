#include "meta/DialogConfirm.h"

#include "core/CommonObjectScript.h"
#include "meta/MissionControl.h"
#include "engine/Ease.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace {
void SetLabel(engine::Object* root, const std::string& path, const std::string& text)
{
    if (!root) return;
    if (engine::Transform* t = root->transform.Find(path))
        if (auto* label = t->gameObject().GetComponent<engine::Label>()) label->SetText(text);
}
} // namespace

void DialogConfirm::Awake()
{
    AddHandler("ButtonOk", [this] { ButtonOk(); });
    AddHandler("ButtonCancel", [this] { ButtonCancel(); });
    if (engine::Object* audio = engine::Object::Find("AudioControl")) {
        transform().SetParent(&audio->transform);
        transform().localPosition = {0, 0, 0};
    }
    if (!bgMain)
        if (engine::Transform* t = transform().Find("Main")) bgMain = &t->gameObject();
    if (!bgBlack)
        if (engine::Transform* t = transform().Find("Black")) bgBlack = &t->gameObject();
}

void DialogConfirm::ShowDialog(const std::string& title, const std::string& content, Action ok, Action cancel)
{
    Show = true;
    closing_ = false;
    shownFrame_ = engine::Time::frameCount();
    CommonObjectScript::isViewPoppup = true;
    okAction = std::move(ok);
    cancelAction = std::move(cancel);
    SetLabel(bgMain, "Logo/Title", title);
    SetLabel(bgMain, "TextShow", content);
    SetLabel(bgMain, "Ok/LabelOK", (*MissionControl::Language)["Ok"]);
    SetLabel(bgMain, "Cancel/LabelCancel", (*MissionControl::Language)["Cancel"]);
    gameObject().SetActive(true);
    if (bgBlack) bgBlack->SetActive(true);
    if (bgMain) {
        bgMain->SetActive(true);
        engine::Tween::ScaleTo(bgMain, 1, 0.4f).From(0.f).Ease(engine::Ease::OutBack).Unscaled();
    }
}

void DialogConfirm::ShowDialogHideCancel(const std::string& title, const std::string& content, Action ok, Action cancel)
{
    ShowDialog(title, content, std::move(ok), std::move(cancel));
    if (!bgMain) return;
    if (engine::Transform* okButton = bgMain->transform.Find("Ok")) okButton->localPosition.x = 0;
    if (engine::Transform* cancelButton = bgMain->transform.Find("Cancel")) cancelButton->gameObject().SetActive(false);
}

void DialogConfirm::ButtonOk() { Close(true); }

void DialogConfirm::ButtonCancel() { Close(false); }

void DialogConfirm::Close(bool ok)
{
    if (closing_) return;
    closing_ = true;
    std::uint64_t selfId = gameObject().id();
    auto finish = [this, ok, selfId] {
        if (!engine::Object::FindById(selfId)) return;
        CommonObjectScript::isViewPoppup = false;
        if (bgBlack) bgBlack->SetActive(false);
        if (bgMain) bgMain->SetActive(false);
        Action action = ok ? okAction : cancelAction;
        if (action) action();
        engine::Object::Destroy(&gameObject());
        Show = false;
    };
    if (bgMain)
        engine::Tween::ScaleTo(bgMain, 0, 0.4f).Ease(engine::Ease::InBack).Unscaled().OnComplete(finish);
    else
        finish();
}

void DialogConfirm::Update()
{
    if (Show && !closing_ && engine::Input::BackPressed() && engine::Time::frameCount() != shownFrame_) ButtonCancel();
}

void DialogConfirm::OnApplicationPause(bool paused)
{
    if (!paused && Show && !closing_) ButtonCancel();
}
