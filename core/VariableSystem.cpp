#include "core/VariableSystem.h"

#include "core/AchievementCounters.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/StateTable.h"
#include "core/Lifecycle.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include <nlohmann/json.hpp>

using engine::Log;
using engine::PlayerPrefs;

namespace {

std::string Trimmed(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

bool EqualsIgnoreCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return i == a.size() && b[i] == '\0';
}

// What the store holds as far as this run knows, and the store session it belongs to.
struct Stored {
    unsigned session = 0;
    std::string language;
    int heart = 0;
    int diamond = 0;
    std::vector<bool> guidedLevels;
};
Stored stored_;

} // namespace

void VariableSystem::Start()
{
    language = PlayerPrefs::GetString("language", "English");
    // The language is never empty once loaded: every text lookup compares against it.
    if (language.empty()) language = "English";
    // A value edited or left by an older build outside the ranges would break the
    // life clock and the no-negative rule, so it is brought back into range.
    heart = std::clamp(PlayerPrefs::GetInt("heart", MaxHeart), 0, MaxHeart);
    diamond = std::max(PlayerPrefs::GetInt("diamond", 8), 0);
    mission = 0;
    isNeedUpdateValueDiamond = true;
    guidedLevels = ParseGuidedLevels(PlayerPrefs::GetString("guidedLevels", ""));

    stored_ = Stored{PlayerPrefs::Session(), language, heart, diamond, guidedLevels};
    // Other code changes these fields directly (the briefing spends a heart, the common
    // object grows the guided list), so the store is brought up to date every frame.
    PlayerPrefs::SetWriter("VariableSystem", [] { SaveChanged(); });
}

bool VariableSystem::Loaded() { return PlayerPrefs::IsOpen() && stored_.session == PlayerPrefs::Session(); }

void VariableSystem::StoreLanguage()
{
    PlayerPrefs::SetString("language", language);
    stored_.language = language;
}

void VariableSystem::StoreHeart()
{
    PlayerPrefs::SetInt("heart", heart);
    stored_.heart = heart;
}

void VariableSystem::StoreDiamond()
{
    PlayerPrefs::SetInt("diamond", diamond);
    stored_.diamond = diamond;
}

void VariableSystem::SaveData()
{
    const bool loaded = Loaded();
    if (!loaded || language != stored_.language) StoreLanguage();
    if (!loaded || heart != stored_.heart) StoreHeart();
}

void VariableSystem::SaveGuide()
{
    PlayerPrefs::SetString("guidedLevels", GuidedLevelsToText(guidedLevels));
    stored_.guidedLevels = guidedLevels;
}

void VariableSystem::SaveChanged()
{
    if (!Loaded()) return;
    if (language != stored_.language) StoreLanguage();
    if (heart != stored_.heart) StoreHeart();
    if (diamond != stored_.diamond) StoreDiamond();
    if (guidedLevels != stored_.guidedLevels) SaveGuide();
}

bool VariableSystem::AddDiamond(int value)
{
    const long long next = static_cast<long long>(diamond) + value;
    if (next < 0) {
        Log::Warning("Trừ nhiều tiền quá, không chấp nhận được. Cần check lại ngay !!!!");
        return false;
    }
    if (next > INT_MAX) {
        Log::Warning("AddDiamond: diamond count would overflow, change refused");
        return false;
    }
    diamond = static_cast<int>(next);
    isNeedUpdateValueDiamond = true;
    if (value < 0) {
        AchievementCounters::AddDataAchievement(4, 1);
        AchievementCounters::AddDataAchievement(5, -value);
    }
    StoreDiamond();
    return true;
}

std::string VariableSystem::GuidedLevelsToText(const std::vector<bool>& levels)
{
    std::string text;
    for (bool guided : levels) text += guided ? "True;" : "False;";
    return text;
}

std::vector<bool> VariableSystem::ParseGuidedLevels(const std::string& text)
{
    std::vector<bool> levels;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = Trimmed(text.substr(start, end - start));
        if (!piece.empty()) {
            // An unknown word keeps its place as "not guided" so later missions keep their index.
            levels.push_back(EqualsIgnoreCase(piece, "True"));
            if (!EqualsIgnoreCase(piece, "True") && !EqualsIgnoreCase(piece, "False"))
                Log::Warning("guidedLevels: unknown entry '" + piece + "' read as False");
        }
        start = end + 1;
    }
    return levels;
}

void VariableSystem::DeclareState()
{
    using Json = nlohmann::json;
    engine::StateTable t("player");
    t.String("language", language).ResetOn(Lifecycle::Run, "English").Accept([](const std::string& name, std::string& e) {
        if (!name.empty()) return true;
        e = "expected a language name";
        return false;
    });
    t.Int("heart", heart, 0, MaxHeart).ResetOn(Lifecycle::Run, 5);
    // The store mirrors every diamond change, so a fixture survives a restart like a real change.
    t.Int("diamond", diamond, 0, INT_MAX).ResetOn(Lifecycle::Run, 8).OnWrite([] {
        isNeedUpdateValueDiamond = true;
        StoreDiamond();
    });
    t.Int("mission", mission, 0, INT_MAX).ResetOn(Lifecycle::Run, 0);
    t.Bool("isNeedUpdateValueDiamond", isNeedUpdateValueDiamond).ResetOn(Lifecycle::Run, false);
    t.Custom(
        "guidedLevels",
        [] {
            Json levels = Json::array();
            for (bool guided : VariableSystem::guidedLevels) levels.push_back(guided);
            return levels;
        },
        [](const std::string& subPath, const Json& value, std::string& error) {
            auto& levels = guidedLevels;
            if (subPath.empty()) {
                if (!value.is_array()) {
                    error = "expected an array of booleans";
                    return false;
                }
                std::vector<bool> read;
                for (const Json& item : value) {
                    bool guided = false;
                    if (!engine::StateValue::ReadBool(item, guided, error)) return false;
                    read.push_back(guided);
                }
                levels = read;
                return true;
            }
            // Writing mission i's entry grows the list with "not guided" as the game itself does.
            int index = 0;
            std::string rest;
            if (!engine::StateValue::SplitIndex(subPath, 1000, index, rest, error)) return false;
            bool guided = false;
            if (!rest.empty() || !engine::StateValue::ReadBool(value, guided, error)) {
                if (error.empty()) error = "no such field";
                return false;
            }
            if (index >= static_cast<int>(levels.size())) levels.resize(index + 1, false);
            levels[index] = guided;
            return true;
        });
}
