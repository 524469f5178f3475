/*
 * Publishes the mission's statics and the fields of the current common object as named registry
 * entries under "common.". Each entry is a pair of callbacks: one turns the value into JSON, the
 * other takes JSON, has StateValue read it with its bounds, and reports a refusal through the
 * error text. Statics are bound by reference once, while object fields look the object up again at
 * every access, because it comes and goes with the mission. Stock arrays are sections, so a script
 * can address the whole array or one entry.
 */
#include "core/CommonStateFields.h"

#include <charconv>
#include <climits>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/StateRegistry.h"
#include "engine/StateValue.h"

using Json = nlohmann::json;
using engine::StateRegistry;

namespace {

// The callbacks keep the reference after this function returns, so pass only variables that live
// for the whole run, never a member of the common object.
void StaticInt(const std::string& name, int& field, long long low, long long high)
{
    StateRegistry::RegisterField(
        "common." + name, [&field] { return Json(field); },
        [&field, low, high](const Json& v, std::string& e) { return engine::StateValue::ReadInt(v, low, high, field, e); });
}

void StaticBool(const std::string& name, bool& field)
{
    StateRegistry::RegisterField(
        "common." + name, [&field] { return Json(field); },
        [&field](const Json& v, std::string& e) { return engine::StateValue::ReadBool(v, field, e); });
}

// N is deduced from the array, so the size check, the index limit and the error texts follow when
// an array changes its length.
template <std::size_t N> void StockSection(const std::string& name, std::array<int, N>& stock)
{
    StateRegistry::RegisterSection(
        "common." + name,
        [&stock] {
            Json out = Json::array();
            for (int v : stock) out.push_back(v);
            return out;
        },
        [&stock](const std::string& subPath, const Json& value, std::string& error) {
            // An empty sub path addresses the whole array; other text is taken as one index.
            if (subPath.empty()) {
                if (!value.is_array() || value.size() != N) {
                    error = "expected an array of " + std::to_string(N) + " integers";
                    return false;
                }
                // Entries go into a temporary first, so one bad entry refuses the whole write and
                // leaves the stock as it was.
                std::array<int, N> read{};
                for (std::size_t i = 0; i < N; ++i)
                    if (!engine::StateValue::ReadInt(value[i], INT_MIN, INT_MAX, read[i], error)) return false;
                stock = read;
                return true;
            }
            int index = -1;
            // The end pointer must reach the end of the text: "3x" parses as 3 but stops early and
            // is refused. "-1" parses fully and fails the sign test. With nine materials "8" is
            // the last valid index, and "9" answers "index must be 0..8".
            auto [ptr, ec] = std::from_chars(subPath.data(), subPath.data() + subPath.size(), index);
            if (ec != std::errc() || ptr != subPath.data() + subPath.size() || index < 0 ||
                index >= static_cast<int>(N)) {
                error = "index must be 0.." + std::to_string(N - 1);
                return false;
            }
            return engine::StateValue::ReadInt(value, INT_MIN, INT_MAX, stock[static_cast<std::size_t>(index)], error);
        });
}

// A field of the one common object; null while there is none.
void InstanceField(const std::string& name, std::function<Json(CommonObjectScript&)> read,
                   std::function<bool(CommonObjectScript&, const Json&, std::string&)> write = {})
{
    // Without a write function the writer stays empty, which is how the labels and buttons entries
    // are registered.
    StateRegistry::FieldWriter writer;
    if (write) {
        writer = [write](const Json& v, std::string& e) {
            // Looked up at each write instead of being captured, since a kept pointer would dangle
            // once the mission's object is destroyed.
            CommonObjectScript* c = CommonObjectScript::Current();
            if (!c) {
                e = "no common object";
                return false;
            }
            return write(*c, v, e);
        };
    }
    StateRegistry::RegisterField(
        "common." + name,
        [read] {
            CommonObjectScript* c = CommonObjectScript::Current();
            return c ? read(*c) : Json();
        },
        writer);
}

} // namespace

// Only stores callbacks and touches no common object, so it can run before the first mission
// starts.
void RegisterCommonStateFields()
{
    using C = CommonObjectScript;
    // A written amount shows on the heads-up display at the next frame, as a paid one does.
    StateRegistry::RegisterField(
        "common.dollar", [] { return Json(C::dollar); },
        [](const Json& v, std::string& e) {
            // The redraw flag is raised only after the amount was accepted; a refused value
            // returns first and leaves both untouched.
            if (!engine::StateValue::ReadInt(v, INT_MIN, INT_MAX, C::dollar, e)) return false;
            C::isChangedDollar = true;
            return true;
        });
    // The field is a float holding whole days, so it is dumped through an int and written through
    // one, limited to 0..100000.
    StateRegistry::RegisterField(
        "common.maxTimeOfMission", [] { return Json(static_cast<int>(C::maxTimeOfMission)); },
        [](const Json& v, std::string& e) {
            int days = 0;
            if (!engine::StateValue::ReadInt(v, 0, 100000, days, e)) return false;
            C::maxTimeOfMission = static_cast<float>(days);
            return true;
        });
    StaticInt("idDay", C::idDay, 1, 7);
    StaticInt("indexGuide", C::indexGuide, INT_MIN, INT_MAX);
    StaticBool("isGuide", C::isGuide);
    StaticBool("isChangedDollar", C::isChangedDollar);
    StaticInt("rewardCustomerRate", C::rewardCustomerRate, 0, 2);
    StaticBool("isEndGame", C::isEndGame);
    StaticBool("isLeavedFarm", C::isLeavedFarm);
    StaticBool("isViewPoppup", C::isViewPoppup);
    StaticBool("isViewComplete", C::isViewComplete);
    StockSection("arrayMaterials", C::arrayMaterials);
    StockSection("arrayProducts", C::arrayProducts);

    // Computed from the lookup and registered without a writer, so a script can test for the
    // object but not create it.
    StateRegistry::RegisterField("common.present", [] { return Json(C::Current() != nullptr); });
    // The upper bound is the length of a day, so the clock can be put at any point from 0 to 24
    // seconds.
    InstanceField(
        "countTimeOneDay", [](C& c) { return Json(c.countTimeOneDay); },
        [](C& c, const Json& v, std::string& e) { return engine::StateValue::ReadFloat(v, 0, C::secondsPerDay, c.countTimeOneDay, e); });
    InstanceField(
        "weatherDay", [](C& c) { return Json(c.weatherDay); },
        [](C& c, const Json& v, std::string& e) {
            // The spelling must match exactly. A value that is no string skips the loop and ends
            // at the same error as an unknown name, which also keeps get<std::string> from
            // throwing on it.
            static const char* const names[] = {"nang", "mua", "tuyet", "may", "sap nang", "sap mua", "sap tuyet"};
            if (v.is_string())
                for (const char* n : names)
                    if (v.get<std::string>() == n) {
                        c.weatherDay = n;
                        return true;
                    }
            e = "expected a weather name";
            return false;
        });
    InstanceField(
        "currentStar", [](C& c) { return Json(c.currentStar); },
        [](C& c, const Json& v, std::string& e) { return engine::StateValue::ReadInt(v, 0, INT_MAX, c.currentStar, e); });
    InstanceField(
        "targetStar", [](C& c) { return Json(c.targetStar); },
        [](C& c, const Json& v, std::string& e) { return engine::StateValue::ReadInt(v, 0, INT_MAX, c.targetStar, e); });
    InstanceField(
        "isOpennew", [](C& c) { return Json(c.isOpennew); },
        [](C& c, const Json& v, std::string& e) { return engine::StateValue::ReadBool(v, c.isOpennew, e); });
    InstanceField(
        "isOpenStorage", [](C& c) { return Json(c.isOpenStorage); },
        [](C& c, const Json& v, std::string& e) { return engine::StateValue::ReadBool(v, c.isOpenStorage, e); });
    InstanceField(
        "itemSelected", [](C& c) { return Json(c.itemSelected); },
        [](C& c, const Json& v, std::string& e) {
            // Tested first because get<std::string> throws on JSON of another type. Any text is
            // accepted, the empty one included.
            if (!v.is_string()) {
                e = "expected a text";
                return false;
            }
            c.itemSelected = v.get<std::string>();
            return true;
        });
    InstanceField(
        "typeReasearch", [](C& c) { return Json(c.typeReasearch); },
        [](C& c, const Json& v, std::string& e) { return engine::StateValue::ReadInt(v, INT_MIN, INT_MAX, c.typeReasearch, e); });
    InstanceField(
        "isPlayHetGio", [](C& c) { return Json(c.isPlayHetGio); },
        [](C& c, const Json& v, std::string& e) { return engine::StateValue::ReadBool(v, c.isPlayHetGio, e); });
    // A null label is written as null instead of being skipped, so positions in the dump match the
    // indexes of labelsInCommon.
    InstanceField("labels", [](C& c) {
        Json out = Json::array();
        for (engine::Label* l : c.labelsInCommon) out.push_back(l ? Json(l->text) : Json());
        return out;
    });
    // Dumps whether each button can be pressed, in the order of buttonsCommon, again with null
    // holding the place of a missing one.
    InstanceField("buttons", [](C& c) {
        Json out = Json::array();
        for (engine::Button* b : c.buttonsCommon) out.push_back(b ? Json(b->interactable) : Json());
        return out;
    });
}
