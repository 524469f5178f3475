#pragma once
// The generic confirm box: a title, a text, OK and Cancel. Callers create it as a copy
// of its template; it moves itself under the persistent "AudioControl" so it survives a
// scene change, and destroys itself when answered. Core's panels reach it as a ConfirmBox.
#include <functional>
#include <string>

#include "core/ConfirmBox.h"
#include "engine/Component.h"

class ModalPanel;

class DialogConfirm : public engine::Component, public ConfirmBox {
public:
    using Action = ConfirmBox::Action;

    Action okAction;
    Action cancelAction;
    engine::Object* bgBlack = nullptr;
    engine::Object* bgMain = nullptr;
    bool Show = false;

    void ShowDialog(const std::string& title, const std::string& content, Action ok, Action cancel) override;
    void ShowDialogHideCancel(const std::string& title, const std::string& content, Action ok, Action cancel);
    void ButtonOk() override;
    void ButtonCancel() override;

    void Awake() override;

private:
    ModalPanel& Modal();
    void Close(bool ok);
    void Closed();
    ModalPanel* modal_ = nullptr;
    bool answeredOk_ = false;
};
