#pragma once
// The generic confirm box as core's panels use it (the pause panel's try-again, the
// result). The component is meta's DialogConfirm; core builds the template's layout
// and asks attach for the component that answers it.
#include <functional>
#include <string>

namespace engine { class Object; }

class ConfirmBox {
public:
    using Action = std::function<void()>;
    static inline const std::string templatePath = "Common/DialogConfirm";

    virtual ~ConfirmBox() = default;
    virtual void ShowDialog(const std::string& title, const std::string& content, Action ok, Action cancel) = 0;
    virtual void ButtonOk() = 0;
    virtual void ButtonCancel() = 0;

    // Adds the confirm box component to a template root; filled by meta.
    static inline std::function<ConfirmBox*(engine::Object& root)> attach;

    static ConfirmBox* Attach(engine::Object& root) { return attach ? attach(root) : nullptr; }
};
