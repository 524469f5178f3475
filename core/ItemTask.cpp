#include "core/ItemTask.h"

#include <algorithm>

#include "core/CommonObjectScript.h"
#include "core/ItemAbstract.h"
#include "core/MissionData.h"
#include "core/MissionPowerUp.h"
#include "core/MissionTargets.h"
#include "core/MissionTexts.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Toggle.h"

namespace {

engine::Label* LabelAt(engine::Transform& root, const char* path)
{
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<engine::Label>() : nullptr;
}

// Days the mission gives in all, as the day clock started it.
int AllDays()
{
    const float days = static_cast<float>(MissionData::targetCommon.maxTime);
    return static_cast<int>(MissionPowerUp::MoreTime ? CommonObjectScript::MoreTimeDays(days) : days);
}

} // namespace

void ItemTask::Awake() { FindParts(); }

// Rows are made under a hidden list, where Awake waits for the list to show: the parts are
// looked up on first use too.
void ItemTask::FindParts()
{
    if (partsFound_) return;
    partsFound_ = true;
    if (!lbContent) lbContent = LabelAt(transform(), "Content");
    if (!lbResult) lbResult = LabelAt(transform(), "Result");
    if (!lbPace) lbPace = LabelAt(transform(), "Pace");
    if (!togComplete)
        if (engine::Transform* t = transform().Find("Toggle")) togComplete = t->gameObject().GetComponent<engine::Toggle>();
    if (lbContent) {
        oldColor = lbContent->color();
        baseContentSize_ = lbContent->fontSize;
    }
    if (lbResult) baseResultSize_ = lbResult->fontSize;
    if (lbPace) {
        basePaceSize_ = lbPace->fontSize;
        lbPace->gameObject().SetActive(false);
    }
}

void ItemTask::SetData(const std::string& text, ItemAbstract* record)
{
    FindParts();
    content = text;
    item = record;
    key = MissionTargets::Key(record);
    typeShow1 = record && record->typeShow == 1;
    if (lbContent) lbContent->SetText(text);
    if (lbResult) lbResult->SetText("(0/" + std::to_string(record ? record->getTarget() : 0) + ")");
    FitRow();
}

ItemAbstract* ItemTask::Record() const { return key.empty() ? item : MissionTargets::Find(key); }

std::string ItemTask::ResultText() const { return lbResult ? lbResult->text : ""; }

void ItemTask::Refresh()
{
    FindParts();
    ItemAbstract* record = Record();
    if (!record) {
        finish = false;
        onTrack = false;
        return;
    }
    item = record;
    // Two rows may show two targets of one record: each reads it its own way.
    record->typeShow = typeShow1 ? 1 : 0;
    const int current = record->getCurrent();
    const int target = record->getTarget();
    if (lbResult) {
        std::string text = "(" + std::to_string(current) + "/" + std::to_string(target) + ")";
        if (text != lbResult->text) {
            lbResult->SetText(std::move(text));
            FitRow();
        }
    }
    finish = current >= target;
    if (togComplete && togComplete->isOn() != finish) togComplete->SetIsOn(finish, false);
    if (lbContent) lbContent->SetColor(finish ? newColor : oldColor);
    if (lbResult) lbResult->SetColor(finish ? newColor : oldColor);

    // Pace: the count so far, spread over every day of the mission, reaches the target.
    // Not on the first day (nothing to judge by) and not for level targets.
    const int allDays = AllDays();
    const int played = allDays - static_cast<int>(CommonObjectScript::maxTimeOfMission);
    onTrack = CommonObjectScript::Current() && !finish && typeShow1 && played >= 1 && played <= allDays &&
              static_cast<long long>(current) * allDays >= static_cast<long long>(target) * played;
    if (lbPace) {
        if (onTrack && lbPace->text.empty()) lbPace->SetText(MissionTexts::Text("On_track"));
        if (lbPace->gameObject().activeSelf() != onTrack) lbPace->gameObject().SetActive(onTrack);
        // The badge grows with the word of the player's language.
        if (onTrack)
            if (engine::Transform* t = lbPace->transform().Find("Badge"))
                if (auto* badge = t->gameObject().GetComponent<engine::Image>())
                    badge->size.x = std::max(96.f, lbPace->NaturalSize().x + 18);
    }
}

void ItemTask::SetLargeText(bool large)
{
    FindParts();
    large_ = large;
    auto scaled = [large](int base) { return large ? base * 5 / 4 : base; };
    if (lbPace && basePaceSize_) lbPace->fontSize = scaled(basePaceSize_);
    FitRow();
}

void ItemTask::FitRow()
{
    // The count keeps to the row's right edge and the line takes what is left, each a
    // size smaller where it would run past: "(4200/5000)" or a long line must stay inside.
    constexpr float kRight = 510, kLeft = 60, kGap = 10, kResultMax = 150;
    auto scaled = [this](int base) { return large_ ? base * 5 / 4 : base; };
    auto fit = [](engine::Label& label, int size, float width) {
        label.fontSize = size;
        const float w = label.NaturalSize().x;  // text width grows with the size
        if (w > width) label.fontSize = std::max(12, static_cast<int>(size * width / w));
    };
    float resultLeft = kRight;
    if (lbResult && baseResultSize_) {
        fit(*lbResult, scaled(baseResultSize_), kResultMax);
        const float w = lbResult->NaturalSize().x;
        if (w > 0) {
            lbResult->transform().localPosition.x = kRight - w / 2;
            resultLeft = kRight - w;
        }
    }
    if (lbContent && baseContentSize_) fit(*lbContent, scaled(baseContentSize_), resultLeft - kGap - kLeft);
}
