#include "core/WarningTextView.h"

#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace {
std::string shownText;
}

WarningTextView::WarningTextView(const std::string& textWarning, int typeWarning)
{
    isDenyAdd = false;
    for (const WarningTextClass& w : queueWarning)
        if (w.type == typeWarning) {
            isDenyAdd = true;
            break;
        }
    if (!isDenyAdd) queueWarning.emplace_back(textWarning, typeWarning);
}

void WarningTextView::RemoveWarning(int Type)
{
    if (queueWarning.empty()) return;
    int size = static_cast<int>(queueWarning.size());
    if (countAtView >= 0 && countAtView < size && queueWarning[countAtView].type == Type) {
        timeViewCount = timeView;
        return;
    }
    // The first entry is left alone on purpose: it may be the one the view is about to take.
    for (int i = size - 1; i >= 1; i--) {
        if (queueWarning[i].type != Type) continue;
        queueWarning.erase(queueWarning.begin() + i);
        // Keep pointing at the warning on display when an earlier entry goes.
        if (i < countAtView) countAtView--;
    }
}

void WarningTextView::ResetQueue()
{
    queueWarning.clear();
    timeViewCount = 0;
    countAtView = 0;
    isDenyAdd = false;
    shownText.clear();
}

std::string WarningTextView::CurrentText() { return queueWarning.empty() ? std::string() : shownText; }

void WarningTextView::Awake()
{
    timeView = 4.0f;
    if (!LBWarningText) LBWarningText = gameObject().GetComponentInChildren<engine::Label>(true);
}

void WarningTextView::Update()
{
    if (queueWarning.empty()) {
        shownText.clear();
        if (LBWarningText) LBWarningText->SetText("");
        SetAnchorVisible(false);
        return;
    }
    SetAnchorVisible(true);
    if (timeViewCount < timeView) {
        timeViewCount += engine::Time::deltaTime();
        RefreshText();
    } else {
        if (countAtView >= 0 && countAtView < static_cast<int>(queueWarning.size()))
            queueWarning.erase(queueWarning.begin() + countAtView);
        isUpdate = true;
        timeViewCount = 0;
        countAtView = 0;
    }
}

void WarningTextView::RefreshText()
{
    if (!isUpdate) return;
    if (countAtView < 0 || countAtView >= static_cast<int>(queueWarning.size())) countAtView = 0;
    for (int i = 0; i < static_cast<int>(queueWarning.size()); i++)
        if (queueWarning[i].type < queueWarning[countAtView].type) countAtView = i;
    shownText = queueWarning[countAtView].text;
    if (LBWarningText) LBWarningText->SetText(shownText);
    isUpdate = false;
}

void WarningTextView::SetAnchorVisible(bool visible)
{
    if (anchorControl && anchorControl->activeSelf() != visible) anchorControl->SetActive(visible);
}
