/*
 * Opens and closes a dialog through one ModalPanel that is built on first use. Showing sets Show,
 * resizes the registered body labels, activates the object, its background and its panel, then
 * starts the opening. Hiding starts the closing and leaves Show true until that ends. A derived
 * dialog must fill look before the first Modal() call, normally the one in Awake, because the
 * panel's options are taken from it only once.
 */
#include "meta/DialogAbs.h"

#include <utility>

#include "core/ModalPanel.h"
#include "core/TextSize.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Transform.h"

void DialogAbs::Awake() { Modal(); }

engine::Object* DialogAbs::Child(const std::string& name) const
{
    if (name.empty()) return nullptr;
    engine::Transform* t = transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

engine::Label* DialogAbs::ChildLabel(const std::string& path) const
{
    engine::Object* o = Child(path);
    return o ? o->GetComponent<engine::Label>() : nullptr;
}

void DialogAbs::SetText(const std::string& path, const std::string& text) const
{
    if (engine::Label* label = ChildLabel(path)) label->SetText(text);
}

void DialogAbs::BodyText(engine::Label* label)
{
    if (!label) return;
    // Each label is registered once. A second entry made after ApplyTextSize could store the
    // already changed size as its base.
    for (const auto& body : bodyTexts_)
        if (body.first == label) return;
    bodyTexts_.emplace_back(label, label->fontSize);
}

void DialogAbs::ApplyTextSize()
{
    // Sizes are worked out from the stored base, so showing the dialog repeatedly does not enlarge
    // them again.
    for (const auto& [label, base] : bodyTexts_) label->fontSize = TextSize::BodyFontSize(base);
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
    ApplyTextSize();
    gameObject().SetActive(true);
    if (engine::Object* bg = Child(look.background)) bg->SetActive(true);
    if (engine::Object* panel = Child(look.panel)) panel->SetActive(true);
    Modal().Open(std::move(callback));
}

void DialogAbs::HideDialog(CallBackHideDialog callback)
{
    // A second hide while the first is running would restart the closing tween.
    if (!Show || Modal().isClosing()) return;
    Modal().Close([this, callback = std::move(callback)] {
        // Show drops first, so OnHidden and the callback already see the dialog as closed.
        Show = false;
        if (engine::Object* bg = Child(look.background)) bg->SetActive(false);
        if (engine::Object* panel = Child(look.panel)) panel->SetActive(false);
        OnHidden();
        if (callback) callback();
    });
}
