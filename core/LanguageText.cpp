#include "core/LanguageText.h"

#include <nlohmann/json.hpp>

#include "core/DString.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Object.h"

void LanguageText::Refresh()
{
    if (auto* label = GetComponent<engine::Label>()) label->SetText(DString::ForLanguage(english, vietnamese, chinese));
}

void LanguageText::Register()
{
    engine::Layout::RegisterComponent("LanguageText", [](engine::Object& o, const nlohmann::json& entry, std::string& e) {
        std::string en, vi, zh;
        if (!engine::Layout::ReadSettings(entry, {{"en", engine::Layout::Text(en)}, {"vi", engine::Layout::Text(vi)},
                                                  {"zh", engine::Layout::Text(zh)}},
                                          e))
            return false;
        // Every designed text has its three languages, or the file does not build.
        if (en.empty() || vi.empty() || zh.empty()) {
            e = "LanguageText needs \"en\", \"vi\" and \"zh\"";
            return false;
        }
        auto* text = o.AddComponent<LanguageText>();
        text->english = std::move(en);
        text->vietnamese = std::move(vi);
        text->chinese = std::move(zh);
        // Shown at once, so the label never carries another language's text.
        text->Refresh();
        return true;
    });
}
