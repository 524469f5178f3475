/*
 * Publishes the store to the state registry as named readers and writers. Static fields are bound
 * by reference, while the controller's fields look it up on each access and so follow a replaced
 * controller. Queues and employees are whole sections whose writers split an index path first.
 * Written values pass through the range checks of StateValue, a queue place is changed on a copy
 * and then redrawn, and an employee write marks its counter as changed.
 */
#include "store/StoreStateFields.h"

#include <charconv>
#include <climits>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/StateRegistry.h"
#include "engine/StateValue.h"
#include "store/CustomerScript.h"
#include "store/ShopCenterScript.h"

using Json = nlohmann::json;
using engine::StateRegistry;

namespace {

// Fills the error together with the null result, so a writer can simply return false.
ShopCenterScript* Shop(std::string& error)
{
    ShopCenterScript* shop = ShopCenterScript::Current();
    if (!shop) error = "no store controller";
    return shop;
}

// The lambdas keep a reference to the field, so it has to live as long as the registry uses them;
// the static members passed here do.
void StaticInt(const std::string& name, int& field, long long low, long long high)
{
    StateRegistry::RegisterField(
        "store." + name, [&field] { return Json(field); },
        [&field, low, high](const Json& v, std::string& e) { return engine::StateValue::ReadInt(v, low, high, field, e); });
}

void StaticBool(const std::string& name, bool& field)
{
    StateRegistry::RegisterField(
        "store." + name, [&field] { return Json(field); },
        [&field](const Json& v, std::string& e) { return engine::StateValue::ReadBool(v, field, e); });
}

// Wraps a reader and an optional writer that expect a live controller. Without a write function
// the registry receives an empty writer, which is how numberOfStaff stays read only.
void ShopField(const std::string& name, std::function<Json(ShopCenterScript&)> read,
               std::function<bool(ShopCenterScript&, const Json&, std::string&)> write = {})
{
    StateRegistry::FieldWriter writer;
    if (write)
        writer = [write](const Json& v, std::string& e) {
            ShopCenterScript* shop = Shop(e);
            // With no controller the error is already set by Shop, and write is not called.
            return shop && write(*shop, v, e);
        };
    StateRegistry::RegisterField(
        "store." + name,
        [read] {
            ShopCenterScript* shop = ShopCenterScript::Current();
            // A default Json is null, the value shown while no controller runs.
            return shop ? read(*shop) : Json();
        },
        writer);
}

// Takes a pointer to a member rather than a reference, because the controller is known only at the
// time of access. ReadFloat gets the member itself and stores into it.
template <class Member> void ShopFloat(const std::string& name, Member member, float low, float high)
{
    ShopField(
        name, [member](ShopCenterScript& s) { return Json(s.*member); },
        [member, low, high](ShopCenterScript& s, const Json& v, std::string& e) {
            return engine::StateValue::ReadFloat(v, low, high, s.*member, e);
        });
}

Json PlaceJson(const Customer& c)
{
    // An empty place reads as null, the same form WritePlaceData takes to empty one, so a read
    // value can be written back.
    if (c.isEmpty()) return Json();
    return Json{{"type", c.typeCustomer}, {"product", c.indexProduct}, {"timeWait", c.timeWait}};
}

// Writes into the customer it is given, which is a working copy of the callers; an unknown member
// name is an error.
bool WritePlaceMember(Customer& c, const std::string& member, const Json& v, std::string& e)
{
    if (member == "type") return engine::StateValue::ReadInt(v, 0, Customer::numberOfAppearances - 1, c.typeCustomer, e);
    if (member == "product") return engine::StateValue::ReadInt(v, 0, 15, c.indexProduct, e);
    if (member == "timeWait") return engine::StateValue::ReadFloat(v, -1, 100000, c.timeWait, e);
    e = "no such field: " + member;
    return false;
}

// The floor draws a queue as customers come and go; a written place is drawn at once.
void RedrawPlace(const ShopCenterScript& shop, int row, int column)
{
    // Without a view there is nothing to draw, and the data written before still stands.
    CustomerScript* view = CustomerScript::Current();
    if (!view) return;
    const Customer& c = shop.cusDatas[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    // A reference to the view's own slot, so setting it to null below clears the slot and not a
    // local copy.
    engine::Object*& figure = view->figures[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (!c.isEmpty()) {
        view->CreateCustomer(row, column, c.typeCustomer, c.indexProduct, false);
    } else if (figure) {
        engine::Object::Destroy(figure);
        // Left as it was, the slot would point to a destroyed object.
        figure = nullptr;
    }
}

// Changes the data of one place without drawing it. An empty member means the whole place,
// otherwise only that member is written. On failure the place keeps its former customer.
bool WritePlaceData(ShopCenterScript& shop, int row, int column, const std::string& member, const Json& v, std::string& e)
{
    Customer& c = shop.cusDatas[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (!member.empty()) {
        // Only a product may start a customer, so type and timeWait are refused on an empty place.
        if (c.isEmpty() && member != "product") {
            e = "the place is empty (write its product first)";
            return false;
        }
        // A product written on an empty place puts a customer there (appearance 0).
        Customer made = c.isEmpty() ? Customer(0) : c;
        // A newly made customer does not know its place yet, so both indexes are set here; for an
        // existing one they are merely confirmed.
        made.indexRow = row;
        made.indexcolum = column;
        if (!WritePlaceMember(made, member, v, e)) return false;
        // Stored only after the member was accepted, so a value out of range leaves no half-made
        // customer.
        c = made;
        return true;
    }
    if (v.is_null()) {
        c = Customer();
        // The fresh Customer replaces the indexes too, so even an empty place is given its row and
        // column again.
        c.indexRow = row;
        c.indexcolum = column;
        return true;
    }
    // The product is required, while type and timeWait may be left out.
    if (!v.is_object() || !v.contains("product")) {
        e = "expected null or {type, product, timeWait}";
        return false;
    }
    // When a type is given, 0 is just a start value that the loop overwrites. Without one the
    // constructor receives -1, and the appearance it sets stays.
    Customer made(v.contains("type") ? 0 : -1);
    made.indexRow = row;
    made.indexcolum = column;
    // One unknown key or bad value refuses the whole object, since made is copied to the place
    // only after the loop. The members do not depend on each other, so their order is free.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (!WritePlaceMember(made, it.key(), it.value(), e)) return false;
    c = made;
    return true;
}

// Draws only after an accepted write, so a refused one changes neither the data nor the floor.
bool WritePlace(ShopCenterScript& shop, int row, int column, const std::string& member, const Json& v, std::string& e)
{
    if (!WritePlaceData(shop, row, column, member, v, e)) return false;
    RedrawPlace(shop, row, column);
    return true;
}

// The type is included for reading, although WriteStaff refuses to change it.
Json StaffJson(const Staff& s)
{
    return Json{{"type", s.typeStaff},
                {"level", s.levelStaff},
                {"statement", s.statement},
                {"timeService", s.timeService},
                {"curtimeService", s.curtimeService},
                {"percentSick", s.percentSick},
                {"speed", s.speed},
                {"health", s.health},
                {"mental", s.mental},
                {"countTimeHealing", s.countTimeHealing},
                {"countToCheck", s.countToCheck}};
}

// Writes one member straight into the employee. The ranges are given per member, for example
// percentSick from 0 to 100 and level from 1 to 4.
bool WriteStaff(Staff& s, const std::string& member, const Json& v, std::string& e)
{
    if (member == "statement") {
        // Staff recognises states by comparing text, so only these exact spellings are let
        // through: the four serving states, the three problems and their three recoveries.
        static const char* const states[] = {"stand", "sell", "training",  "training_stand", "sleep",
                                             "sick",  "lazy", "fix_sleep", "fix_sick",       "fix_lazy"};
        if (v.is_string())
            for (const char* state : states)
                if (v.get<std::string>() == state) {
                    s.statement = state;
                    return true;
                }
        e = "expected an employee state";
        return false;
    }
    if (member == "level") return engine::StateValue::ReadInt(v, 1, 4, s.levelStaff, e);
    if (member == "timeService") return engine::StateValue::ReadFloat(v, 0, 1000, s.timeService, e);
    if (member == "curtimeService") return engine::StateValue::ReadFloat(v, 0, 1000, s.curtimeService, e);
    if (member == "percentSick") return engine::StateValue::ReadInt(v, 0, 100, s.percentSick, e);
    if (member == "speed") return engine::StateValue::ReadInt(v, 0, SHRT_MAX, s.speed, e);
    if (member == "health") return engine::StateValue::ReadInt(v, 0, SHRT_MAX, s.health, e);
    if (member == "mental") return engine::StateValue::ReadInt(v, 0, SHRT_MAX, s.mental, e);
    // Unlike the other times of an employee, this one may go down to -1.
    if (member == "countTimeHealing") return engine::StateValue::ReadFloat(v, -1, 1000, s.countTimeHealing, e);
    if (member == "countToCheck") return engine::StateValue::ReadInt(v, 0, 3, s.countToCheck, e);
    // An empty member means an attempt to write the employee as a whole; it gets the same
    // explanation as a write to the type, and other names are reported as unknown.
    e = member.empty() || member == "type" ? "write the employee's members one by one (type is read only)"
                                           : "no such field: " + member;
    return false;
}

}  // namespace

void RegisterStoreStateFields()
{
    using S = ShopCenterScript;
    // Needs no controller and has no writer, so a script can ask it before using the other fields.
    StateRegistry::RegisterField("store.present", [] { return Json(S::Current() != nullptr); });
    StaticInt("bonusCustomer", S::bonusCustomer, 0, INT_MAX);
    StaticInt("maxCustomer", S::maxCustomer, 0, INT_MAX);
    StaticBool("isAddCustomer", S::isAddCustomer);
    StaticBool("isNeedWarning", S::isNeedWarning);

    // These fields share one pattern and differ only in member and range; valpercent is the one
    // that may be negative.
    ShopFloat("countTime", &S::countTime, 0, 1e6f);
    ShopFloat("valpercent", &S::valpercent, -1e6f, 1e6f);
    ShopFloat("maxTimeOfMission", &S::maxTimeOfMission, 0, 1e5f);
    ShopFloat("countTimeBonusCus", &S::countTimeBonusCus, 0, 1e6f);
    ShopFloat("countTimeTraining", &S::countTimeTraining, 0, 1e6f);
    // ShopFloat serves float members only, so integers and flags pass their own reader and writer.
    ShopField(
        "indexTraining", [](S& s) { return Json(s.indexTraining); },
        [](S& s, const Json& v, std::string& e) { return engine::StateValue::ReadInt(v, -1, 2, s.indexTraining, e); });
    ShopField("numberOfStaff", [](S& s) { return Json(s.numberOfStaff); });
    ShopField(
        "isCanSick", [](S& s) { return Json(s.isCanSick); },
        [](S& s, const Json& v, std::string& e) { return engine::StateValue::ReadBool(v, s.isCanSick, e); });
    ShopField(
        "isUsingItemWeather", [](S& s) { return Json(s.isUsingItemWeather); },
        [](S& s, const Json& v, std::string& e) { return engine::StateValue::ReadBool(v, s.isUsingItemWeather, e); });

    StateRegistry::RegisterSection(
        "store.queues",
        [] {
            S* shop = S::Current();
            if (!shop) return Json();
            Json rows = Json::array();
            // Outer entries are rows and inner ones columns, matching the order of indexes in a
            // path.
            for (const auto& row : shop->cusDatas) {
                Json places = Json::array();
                for (const Customer& c : row) places.push_back(PlaceJson(c));
                rows.push_back(places);
            }
            return rows;
        },
        [](const std::string& subPath, const Json& v, std::string& e) {
            S* shop = Shop(e);
            if (!shop) return false;
            int row = 0, column = 0;
            std::string rest, member;
            // The path "1.3.product" gives row 1, column 3 and member "product". With "1.3" the
            // member stays empty and the whole place is written. An index outside the queues is
            // refused before cusDatas is touched.
            if (!engine::StateValue::SplitIndex(subPath, S::rows, row, rest, e)) return false;
            if (!engine::StateValue::SplitIndex(rest, S::columns, column, member, e)) return false;
            return WritePlace(*shop, row, column, member, v, e);
        });

    StateRegistry::RegisterSection(
        "store.staff",
        [] {
            S* shop = S::Current();
            if (!shop) return Json();
            Json out = Json::array();
            for (const Staff& s : shop->staffDatas) out.push_back(StaffJson(s));
            return out;
        },
        [](const std::string& subPath, const Json& v, std::string& e) {
            S* shop = Shop(e);
            if (!shop) return false;
            int index = 0;
            std::string member;
            if (!engine::StateValue::SplitIndex(subPath, S::rows, index, member, e)) return false;
            Staff& staff = shop->staffDatas[static_cast<std::size_t>(index)];
            // The type cannot be written, so an empty counter stays empty: a write here cannot
            // hire anyone.
            if (!staff.exists()) {
                e = "no employee at counter " + std::to_string(index);
                return false;
            }
            if (!WriteStaff(staff, member, v, e)) return false;
            // Raised for this counter alone, and only once the write was accepted.
            shop->changeStaffs[static_cast<std::size_t>(index)] = true;
            return true;
        });
}
