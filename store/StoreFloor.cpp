/*
 * Instantiates the floor's panels under "UI Root" and completes them in code: products on the
 * shelf, marks under the queues, parts around the counters. Positions of marks and counters come
 * from CustomerScript and EmployeeScript, so the floor follows the places those views name. A
 * template that fails to build is skipped and the rest of the floor is still made.
 */
#include "store/StoreFloor.h"

#include "store/GuideShopScript.h"

#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "store/CustomerScript.h"
#include "store/EmployeeScript.h"
#include "store/ShopCenterScript.h"
#include "store/ShowItemScript.h"

using engine::Object;

namespace {

// A null parent or an unknown path both give null, so callers test one result.
Object* Child(Object* parent, const std::string& path)
{
    engine::Transform* t = parent ? parent->transform.Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// Builds a template as a child at a sibling place under a name.
Object* Place(const std::string& templatePath, Object* parent, const std::string& name, int siblingIndex)
{
    Object* o = engine::Templates::Instantiate(templatePath, parent);
    if (!o) return nullptr;
    o->SetName(name);
    o->transform.SetSiblingIndex(siblingIndex);
    return o;
}

// One product per shelf place, four by four, each with its first picture.
void FillShelf(Object* shelf)
{
    if (!shelf) return;
    for (int p = 0; p < 16; ++p) {
        const int col = p % 4, row = p / 4;
        Object* item = Place("Shop/Floor/ShelfItem", shelf, "Item" + std::to_string(p), p);
        if (!item) continue;
        // Columns are 98 apart and rows 68. Product 6 has column 2 and row 1, which puts it at x =
        // -147 + 196 = 49 and y = 100 - 68 + 8 = 40.
        item->transform.localPosition = {-147.f + 98.f * col, 100.f - 68.f * row + 8, 0};
        item->GetComponent<engine::Image>()->SetSprite(ShowItemScript::PicturePath(p, 1));
    }
}

// Floor marks show where each queue stands.
void MarkQueues(Object* panel)
{
    if (!panel) return;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            // Row 1, column 2 becomes "Mark12" at sibling place 7.
            Object* mark = Place("Shop/Floor/QueueMark", panel, "Mark" + std::to_string(r) + std::to_string(c), r * 5 + c);
            if (!mark) continue;
            const engine::Vec2 at{CustomerScript::FigurePosition(r, c).x, CustomerScript::FigurePosition(r, c).y};
            mark->transform.localPosition = {at.x, at.y, 0};
        }
}

// A counter's parts sit around the place of its figure; the figure itself is drawn by the view.
void BuildCounters(Object* panel)
{
    // The panel must not be null here; BuildStoreFloor checks it before the call.
    Object* staffs = Child(panel, "Staffs");
    auto* view = panel->GetComponent<EmployeeScript>();
    if (!staffs || !view) return;
    for (int i = 0; i < 3; ++i) {
        Object* counter = Place("Shop/Floor/Counter", staffs, "Counter" + std::to_string(i), i);
        if (!counter) continue;
        const engine::Vec3 at = EmployeeScript::FigurePosition(i, 1);
        // The template lays its parts out around the origin, so adding the figure's place keeps
        // their spacing.
        for (engine::Transform* part : counter->transform.children())
            part->localPosition = part->localPosition + engine::Vec3{at.x, at.y, 0};
        // Both pointers are captured by value, because the loop's locals are gone when the click
        // comes.
        counter->GetComponent<engine::Button>()->AddOnClick([view, counter] { view->Staff_Click(counter); });
        if (Object* fire = Child(counter, "KhungItem/Items/Fire"))
            fire->GetComponent<engine::Button>()->AddOnClick([view] { view->FireStaff(); });
    }
}

} // namespace

void BuildStoreFloor()
{
    // A controller that already runs is kept, and with it the state of its store.
    if (!ShopCenterScript::Current()) engine::Templates::Instantiate(ShopCenterScript::templatePath);
    engine::Templates::Instantiate(GuideShopScript::templatePath);
    Object* ui = Object::Find("UI Root");
    // Over the area's own ground, under the heads-up display.
    if (!ui) ui = engine::Templates::Instantiate("Shop/Floor/UIRoot");
    if (!ui) return;
    engine::Templates::Instantiate("Shop/Floor/StoreFloor", ui);
    FillShelf(engine::Templates::Instantiate("Shop/Floor/PanelShelf", ui));
    MarkQueues(engine::Templates::Instantiate("Shop/Floor/PanelCustomer", ui));
    if (Object* employees = engine::Templates::Instantiate("Shop/Floor/PanelEmployee", ui)) BuildCounters(employees);
}
