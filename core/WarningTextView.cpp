/*
 * Queues warnings and shows them one at a time on the ticker's label. Update drives it: while the
 * current warning has time left, RefreshText keeps the label right; once the time is up, the entry
 * is erased and isUpdate asks for a new choice on a later Update. The clock stands still while the
 * ticker is hidden for a popup or dialog. The queue and its index are shared by the static methods
 * and the state table, so code that shortens the queue must also keep countAtView in range.
 */
#include "core/WarningTextView.h"

#include <nlohmann/json.hpp>

#include "core/HudArea.h"
#include "core/Lifecycle.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/PointerDispatcher.h"
#include "engine/Screen.h"
#include "engine/StateTable.h"
#include "engine/Time.h"
#include "engine/TouchBlocker.h"
#include "engine/TouchableCheck.h"
#include "engine/Widget.h"

// A queued warning in the state dump: {"text", "type"}, written whole or by member.
template <> struct engine::StateCodec<WarningTextClass> {
    nlohmann::json Read(const WarningTextClass& w) const { return {{"text", w.text}, {"type", w.type}}; }
    bool Write(const std::string& sub, const nlohmann::json& v, WarningTextClass& w, std::string& e) const
    {
        // The sub path selects one member; an empty one means the whole warning.
        if (sub == "type") return StateValue::ReadInt(v, w.type, e);
        if (sub == "text") {
            if (!v.is_string()) {
                e = "expected a string";
                return false;
            }
            w.text = v.get<std::string>();
            return true;
        }
        if (!sub.empty()) {
            e = "a warning has only text and type";
            return false;
        }
        if (!v.is_object() || !v.contains("text") || !v.contains("type") || !v["text"].is_string()) {
            e = "expected {\"text\": string, \"type\": integer}";
            return false;
        }
        // Filled apart from w, so a bad type leaves the old warning whole.
        WarningTextClass read;
        read.text = v["text"].get<std::string>();
        if (!StateValue::ReadInt(v["type"], read.type, e)) return false;
        w = std::move(read);
        return true;
    }
    // Differs from w in both members: text "a" with type 2 becomes "a*" with 3.
    WarningTextClass Other(const WarningTextClass& w) const { return {w.text + "*", w.type + 1}; }
};

namespace {
// The text last chosen for the label, kept here so that CurrentText can answer without a view.
std::string shownText;
}

WarningTextView::WarningTextView(const std::string& textWarning, int typeWarning)
{
    // Building a view with these arguments is what queues a warning. Each type is held once: a
    // second one is dropped along with its text, and isDenyAdd tells the caller so.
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
        // The warning on display is not erased here. Its time is marked as used up, so the next
        // Update takes it out and asks for a new choice.
        timeViewCount = timeView;
        return;
    }
    // The first entry is left alone on purpose: it may be the one the view is about to take.
    for (int i = size - 1; i >= 1; i--) {
        if (queueWarning[i].type != Type) continue;
        // The loop runs from the end, so an erase shifts only entries already checked. With entry
        // 3 on display, erasing entry 1 moves it to 2, and countAtView follows.
        queueWarning.erase(queueWarning.begin() + i);
        // Keep pointing at the warning on display when an earlier entry goes.
        if (i < countAtView) countAtView--;
    }
}

void WarningTextView::ResetQueue()
{
    engine::StateRegistry::ResetDeclared("warnings");
    // These two are not in the state table, so resetting the table does not reach them.
    isDenyAdd = false;
    shownText.clear();
}

void WarningTextView::DeclareState()
{
    using Json = nlohmann::json;
    engine::StateTable t("warnings");
    t.List("queue", queueWarning).ResetOn(Lifecycle::Mission, {}).OnWrite([] {
        // A shorter queue may leave the index past its end.
        if (countAtView >= static_cast<int>(queueWarning.size())) countAtView = 0;
    });
    t.Int("countAtView", countAtView).ResetOn(Lifecycle::Mission, 0).Accept([](const int& index, std::string& e) {
        // Index 0 is accepted even for an empty queue, since that is its resting value.
        if (index >= 0 && (index == 0 || index < static_cast<int>(queueWarning.size()))) return true;
        e = "index outside the warning queue";
        return false;
    });
    t.Float("timeViewCount", timeViewCount, -1e30f, 1e30f).ResetOn(Lifecycle::Mission, 0);
    t.Float("timeView", timeView, -1e30f, 1e30f).ResetOn(Lifecycle::Run, 4.0f);
    t.Computed("current", [] { return Json(CurrentText()); });
    // What the view shows is not a field: it goes with the queue.
    Lifecycle::OnRaise("warnings", Lifecycle::Mission, [] {
        isDenyAdd = false;
        shownText.clear();
    });
}

namespace {
// CoversSomething goes through the touchable items, so Update asks it only on every fifth pass
// with a warning queued and uses the kept answer in between.
constexpr int kLookEvery = 5;
const char* const kTickerTag = "WarningTicker";
} // namespace

// The queue is checked too, because shownText can still hold the last text until Update clears it.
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
    if (--framesToLook_ <= 0) {
        covering_ = CoversSomething();
        framesToLook_ = kLookEvery;
    }
    // The ticker steps aside for what is open, and its warning waits meanwhile.
    SetAnchorVisible(!covering_);
    if (timeViewCount < timeView) {
        // Time counts only while the ticker can be seen, so a warning gets its full timeView even
        // if a dialog interrupts it.
        if (!covering_) timeViewCount += engine::Time::deltaTime();
        RefreshText();
    } else {
        if (countAtView >= 0 && countAtView < static_cast<int>(queueWarning.size()))
            queueWarning.erase(queueWarning.begin() + countAtView);
        // The next choice starts from entry 0, and without isUpdate RefreshText would leave the
        // old text on the label.
        isUpdate = true;
        timeViewCount = 0;
        countAtView = 0;
    }
}

void WarningTextView::RefreshText()
{
    // A choice holds until its time is up, so a lower kind queued meanwhile waits its turn. The
    // queue must not be empty here, which Update checks first.
    if (!isUpdate) return;
    if (countAtView < 0 || countAtView >= static_cast<int>(queueWarning.size())) countAtView = 0;
    for (int i = 0; i < static_cast<int>(queueWarning.size()); i++)
        if (queueWarning[i].type < queueWarning[countAtView].type) countAtView = i;
    // The search ends on the lowest type: for types 3, 1, 2 it moves from entry 0 to entry 1 and
    // stays. Equal types do not replace the one already picked.
    shownText = queueWarning[countAtView].text;
    if (LBWarningText) LBWarningText->SetText(shownText);
    isUpdate = false;
}

engine::Rect WarningTextView::ShownArea()
{
    // The first active object with the tag counts; with none, the area is empty.
    for (engine::Object* o : engine::Object::FindObjectsWithTag(kTickerTag))
        if (o->activeInHierarchy()) return HudArea::Bounds(*o);
    return {};
}

bool WarningTextView::CoversSomething() const
{
    const auto* bar = anchorControl ? anchorControl->GetComponent<engine::Widget>() : nullptr;
    if (!bar) return false;
    const engine::Widget::Placement p = bar->Place();
    const engine::Vec2 c = engine::Screen::UiToVirtual(p.centre);
    // Place gives a centre but the overlap test takes a corner: centre (100, 50) and size 40 by 20
    // start at (80, 40).
    const engine::Rect place{c.x - p.size.x / 2, c.y - p.size.y / 2, p.size.x, p.size.y};
    for (const engine::TouchableCheck::Item& item : engine::PointerDispatcher::Touchables(false)) {
        const engine::Object* hit = engine::Object::FindById(item.hit);
        if (!hit) continue;
        // A modal's dim (a blocker, or a picture that takes no touch; not a floor's own
        // background): the ticker waits for it to close.
        if (item.fullScreen) return !item.world && (!item.receiver || hit->GetComponent<engine::TouchBlocker>());
        // Items listed after a full-screen one are not reached, since that one settles the answer
        // either way.
        if (HudArea::IsPopup(*hit) && engine::TouchableCheck::Overlap(place, item.rect)) return true;
    }
    return false;
}

void WarningTextView::SetAnchorVisible(bool visible)
{
    // Update calls this on each pass, so SetActive is kept for real changes.
    if (anchorControl && anchorControl->activeSelf() != visible) anchorControl->SetActive(visible);
}
