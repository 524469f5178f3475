#include "meta/DialogAbs.h"

#include <utility>

#include "core/ModalPanel.h"
#include "engine/Object.h"
#include "engine/Transform.h"

void DialogAbs::Awake() { Modal(); }

engine::Object* DialogAbs::Child(const std::string& name) const
{
    if (name.empty()) return nullptr;
    engine::Transform* t = transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

ModalPanel& DialogAbs::Modal()
{
    if (modal_) return *modal_;
    ModalPanel::Options options;
    options.scaleTweens = true;
    options.scaleTarget = look.panel;
    options.openSeconds = look.openSeconds;
    options.closeSeconds = look.closeSeconds;
    options.unscaled = true;
    options.openOnEnable = false;
    options.backKeyCancels = look.backKeyCancels;
    options.cancel = [this] { OnBackKey(); };
    modal_ = &ModalPanel::On(gameObject(), std::move(options));
    return *modal_;
}

void DialogAbs::ShowDialog(CallBackShowDialog callback)
{
    Show = true;
    gameObject().SetActive(true);
    if (engine::Object* bg = Child(look.background)) bg->SetActive(true);
    if (engine::Object* panel = Child(look.panel)) panel->SetActive(true);
    Modal().Open(std::move(callback));
}

void DialogAbs::HideDialog(CallBackHideDialog callback)
{
    if (!Show) return;
    Modal().Close([this, callback = std::move(callback)] {
        Show = false;
        if (engine::Object* bg = Child(look.background)) bg->SetActive(false);
        if (engine::Object* panel = Child(look.panel)) panel->SetActive(false);
        OnHidden();
        if (callback) callback();
    });
}
