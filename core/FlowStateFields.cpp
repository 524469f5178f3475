/*
 * Puts the warning queue's statics and the loading overlay's members behind named text paths, each
 * with a getter that builds JSON and, where writing is allowed, a setter that checks the JSON
 * before storing it. RegisterFlowStateFields hands these functions to the registry. Warning paths
 * work directly on the statics of WarningTextView, while loading paths look up the current overlay
 * on each call and keep no pointer between calls. A setter that refuses a value returns false.
 */
#include "core/FlowStateFields.h"

#include "core/LoadingScene.h"
#include "core/WarningTextView.h"
#include "engine/StateRegistry.h"
#include "engine/StateValue.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>

using engine::StateRegistry;
using Json = nlohmann::json;

namespace {

bool ReadWarning(const Json& value, WarningTextClass& out, std::string& error)
{
    // The order matters: operator[] on a const object must not be given a missing key, so both
    // contains tests come before the text is looked at.
    if (!value.is_object() || !value.contains("text") || !value.contains("type") || !value["text"].is_string()) {
        error = "expected {\"text\": string, \"type\": integer}";
        return false;
    }
    // Filled aside and moved out at the end, so a bad type leaves the caller's warning as it was.
    WarningTextClass w;
    w.text = value["text"].get<std::string>();
    if (!engine::StateValue::ReadInt(value["type"], w.type, error)) return false;
    out = std::move(w);
    return true;
}

Json QueueJson()
{
    Json queue = Json::array();
    for (const WarningTextClass& w : WarningTextView::queueWarning) queue.push_back({{"text", w.text}, {"type", w.type}});
    return queue;
}

// An empty subPath replaces the whole queue, "2" replaces entry 2, and "2.text" or "2.type"
// changes one member of it. Entries are never added by index.
bool WriteQueue(const std::string& subPath, const Json& value, std::string& error)
{
    auto& queue = WarningTextView::queueWarning;
    if (subPath.empty()) {
        if (!value.is_array()) {
            error = "expected an array of warnings";
            return false;
        }
        // The new list is built aside, so one bad item refuses the write and leaves the live queue
        // untouched.
        std::vector<WarningTextClass> next;
        for (const Json& item : value) {
            WarningTextClass w;
            if (!ReadWarning(item, w, error)) return false;
            next.push_back(std::move(w));
        }
        queue = std::move(next);
        // Keeps the view index inside the new queue: index 3 with three new entries goes back to
        // 0, and so does any index when the queue becomes empty.
        if (WarningTextView::countAtView >= static_cast<int>(queue.size())) WarningTextView::countAtView = 0;
        return true;
    }
    const auto dot = subPath.find('.');
    const std::string head = subPath.substr(0, dot);
    // "0.text" splits into "0" and "text". Without a dot, head is the whole path and rest is
    // empty, which means the entire entry.
    const std::string rest = dot == std::string::npos ? "" : subPath.substr(dot + 1);
    int index = -1;
    auto [ptr, ec] = std::from_chars(head.data(), head.data() + head.size(), index);
    // from_chars stops at the first character that is no digit, so the ptr test is what refuses
    // "1x". The error code covers text without a number and numbers too large for int.
    if (head.empty() || ec != std::errc() || ptr != head.data() + head.size() || index < 0 ||
        index >= static_cast<int>(queue.size())) {
        // The empty queue needs its own message, since size() - 1 is unsigned and would wrap round
        // to a huge number.
        error = queue.empty() ? "the warning queue is empty" : "index must be 0.." + std::to_string(queue.size() - 1);
        return false;
    }
    WarningTextClass& w = queue[index];
    if (rest.empty()) return ReadWarning(value, w, error);
    if (rest == "type") return engine::StateValue::ReadInt(value, w.type, error);
    if (rest == "text") {
        if (!value.is_string()) {
            error = "expected a string";
            return false;
        }
        w.text = value.get<std::string>();
        return true;
    }
    error = "a warning has only text and type";
    return false;
}

// Writers of the current overlay; false when the scene has none.
template <typename Apply> bool WithOverlay(std::string& error, Apply apply)
{
    LoadingScene* overlay = LoadingScene::Current();
    if (!overlay) {
        error = "the current scene has no loading overlay";
        return false;
    }
    return apply(*overlay);
}

} // namespace

void RegisterFlowStateFields()
{
    StateRegistry::RegisterSection("warnings.queue", QueueJson, WriteQueue);
    StateRegistry::RegisterField(
        "warnings.countAtView", [] { return Json(WarningTextView::countAtView); },
        [](const Json& v, std::string& e) {
            int index = 0;
            if (!engine::StateValue::ReadInt(v, index, e)) return false;
            // Index 0 passes even with an empty queue, as that is the resting value WriteQueue
            // sets. With three entries 0 to 2 pass and 3 is refused.
            if (index < 0 || (index > 0 && index >= static_cast<int>(WarningTextView::queueWarning.size()))) {
                e = "index outside the warning queue";
                return false;
            }
            WarningTextView::countAtView = index;
            return true;
        });
    StateRegistry::RegisterField(
        "warnings.timeViewCount", [] { return Json(WarningTextView::timeViewCount); },
        [](const Json& v, std::string& e) { return engine::StateValue::ReadFloat(v, WarningTextView::timeViewCount, e); });
    StateRegistry::RegisterField(
        "warnings.timeView", [] { return Json(WarningTextView::timeView); },
        [](const Json& v, std::string& e) { return engine::StateValue::ReadFloat(v, WarningTextView::timeView, e); });
    StateRegistry::RegisterField("warnings.current", [] { return Json(WarningTextView::CurrentText()); });

    StateRegistry::RegisterField("loading.present", [] { return Json(LoadingScene::Current() != nullptr); });
    StateRegistry::RegisterField(
        "loading.show",
        [] {
            LoadingScene* o = LoadingScene::Current();
            // Reads as false without an overlay, so a dump works in every scene; loading.present
            // tells the two cases apart.
            return Json(o && o->show);
        },
        [](const Json& v, std::string& e) {
            return WithOverlay(e, [&](LoadingScene& o) { return engine::StateValue::ReadBool(v, o.show, e); });
        });
    StateRegistry::RegisterField(
        "loading.scene",
        [] {
            LoadingScene* o = LoadingScene::Current();
            return Json(o ? o->scene : std::string());
        },
        [](const Json& v, std::string& e) {
            return WithOverlay(e, [&](LoadingScene& o) {
                if (!v.is_string()) {
                    e = "expected a scene name";
                    return false;
                }
                o.scene = v.get<std::string>();
                return true;
            });
        });
    StateRegistry::RegisterField(
        "loading.time_delay",
        [] {
            LoadingScene* o = LoadingScene::Current();
            return Json(o ? o->time_delay : 0.f);
        },
        [](const Json& v, std::string& e) {
            return WithOverlay(e, [&](LoadingScene& o) { return engine::StateValue::ReadFloat(v, o.time_delay, e); });
        });
    StateRegistry::RegisterField("loading.inGame", [] {
        LoadingScene* o = LoadingScene::Current();
        return Json(o ? o->inGame() : false);
    });
}
