/*
 * Lists the stock of materials or products in arrival order, one cell per kind. The static memory
 * arrays hold that order: checknewMaterial and checknewProduct append to them, and DrawList adds
 * whatever they missed. Enabling the panel opens the materials tab through ShowTab, and Update
 * redraws the current tab every redrawPeriod so that stock changes appear. Closing runs through
 * Close_Click, whose animation ends in DeActive, where the object is switched off and
 * isOpenStorage is cleared.
 */
#include "factory/StorageController.h"

#include <nlohmann/json.hpp>

#include "core/Lifecycle.h"
#include "engine/StateTable.h"

#include "core/CommonObjectScript.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Panel.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ScrollView.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "presentation/AudioControl.h"

namespace {
// Stops at the first -1, so the used entries must stay packed at the front. With [3, 5, -1, ...],
// index 5 returns early and keeps its place, while index 7 becomes the third entry. When the array
// is full, a new index is dropped.
template <std::size_t N> void Remember(std::array<int, N>& memory, int index)
{
    for (int& entry : memory) {
        if (entry == index) return;
        if (entry == -1) {
            entry = index;
            return;
        }
    }
}

const std::string& Picture(const std::vector<std::string>& sheet, int i)
{
    // The caller gets a reference, so the empty result has to outlive the call.
    static const std::string none;
    return i >= 0 && i < static_cast<int>(sheet.size()) ? sheet[static_cast<std::size_t>(i)] : none;
}

std::vector<std::string> Folder(const std::string& path) { return engine::Resources::ListFolder(path, {".svg", ".png"}); }
} // namespace

void StorageController::ResetMemory() { engine::StateRegistry::ResetDeclared("factory.storage"); }

void StorageController::DeclareState()
{
    using Json = nlohmann::json;
    engine::StateTable t("factory.storage");
    // Arrival order of one mission's stock; -1 marks a free position.
    t.Array("memoryMaterial", memoryMaterial, engine::StateCodec<int>{-1, 8}).ResetOn(Lifecycle::Mission, Free<9>());
    // The bounds admit the free mark -1 and the stock indices 0 to 15; the materials above stop at
    // 8 for their nine entries.
    t.Array("memoryProduct", memoryProduct, engine::StateCodec<int>{-1, 15}).ResetOn(Lifecycle::Mission, Free<16>());
    t.Computed("open", [] {
        CommonObjectScript* c = CommonObjectScript::Current();
        return Json(c && c->isOpenStorage);
    });
}

void StorageController::checknewMaterial(int index) { Remember(memoryMaterial, index); }
void StorageController::checknewProduct(int index) { Remember(memoryProduct, index); }

void StorageController::Awake()
{
    AddHandler("DeActive", [this] { DeActive(); });
    AddHandler("Material_Click", [this] { Material_Click(); });
    AddHandler("Product_Click", [this] { Product_Click(); });
    AddHandler("Close_Click", [this] { Close_Click(); });
    FindParts();
}

// Does its work once, for whichever of Awake and OnEnable comes first. A second pass would append
// every cell to Items again.
void StorageController::FindParts()
{
    if (found_) return;
    found_ = true;
    if (engine::Object* parent = gameObject().parent()) common = parent->GetComponent<CommonObjectScript>();
    if (engine::Transform* t = transform().Find("Main/TabMaterial/Highlight")) btnMar = &t->gameObject();
    if (engine::Transform* t = transform().Find("Main/TabProduct/Highlight")) btnPro = &t->gameObject();
    if (engine::Transform* t = transform().Find("Main/Scroll")) {
        scrollView = t->gameObject().GetComponent<engine::ScrollView>();
        if (engine::Transform* content = t->Find("Content"))
            for (engine::Transform* c : content->children()) {
                // A child without an icon or a label still takes its place in the list; DrawList
                // tests each pointer before using it.
                Cell cell;
                cell.object = &c->gameObject();
                if (engine::Transform* icon = c->Find("Icon")) cell.icon = icon->gameObject().GetComponent<engine::Image>();
                if (engine::Transform* label = c->Find("Count")) cell.label = label->gameObject().GetComponent<engine::Label>();
                Items.push_back(cell);
            }
    }
    blackwhiteIcon = Folder(greySheet);
}

void StorageController::OnEnable()
{
    openedFrame_ = engine::Time::frameCount();
    FindParts();
    ShowTab("material");
}

void StorageController::Material_Click() { ShowTab("material"); }
void StorageController::Product_Click() { ShowTab("product"); }

// Redraw chooses its list by state, so state has to be set before that call. Clearing countTime
// puts the next periodic redraw a full redrawPeriod later.
void StorageController::ShowTab(const std::string& tab)
{
    state = tab;
    if (btnMar) btnMar->SetActive(tab == "material");
    if (btnPro) btnPro->SetActive(tab == "product");
    if (scrollView) {
        scrollView->horizontal = false;
        scrollView->vertical = false;
        scrollView->transform().localPosition = {-525, 75, 0};
        if (auto* panel = scrollView->GetComponent<engine::Panel>()) panel->clipOffset = {0, 0};
        scrollView->ResetPosition();
    }
    countTime = 0;
    Redraw();
}

// Pictures loaded on the common object are preferred. Without them the folder is listed anew at
// each redraw.
void StorageController::Redraw()
{
    if (state == "product") {
        const std::vector<std::string> icons = common && !common->spriteProducts.empty()
                                                   ? common->spriteProducts
                                                   : Folder("Factory/Button/Images/Product");
        DrawList(memoryProduct.data(), 16, CommonObjectScript::arrayProducts.data(), icons, 0,
                 "Âm sản phẩm, cần check lại ngay", "Sản phẩm ");
    } else {
        const std::vector<std::string> icons = common && !common->spriteMaterials.empty()
                                                   ? common->spriteMaterials
                                                   : Folder("Factory/Button/Images/Material");
        DrawList(memoryMaterial.data(), 9, CommonObjectScript::arrayMaterials.data(), icons, 16,
                 "Âm nguyên liệu, cần check lại ngay", "Nguyên liệu ");
    }
}

// Draws the remembered entries first, then stocked ones that memory lacks, and finally hides the
// cells left over. The member count is both the number of entries listed and the cell that fill
// writes to, so it is raised after each fill. Both tabs share the grey sheet: greyBase is 0 for
// products and 16 for materials, which puts product 3 at picture 3 and material 3 at picture 19.
void StorageController::DrawList(int* memory, int size, const int* stock, const std::vector<std::string>& icons,
                                 int greyBase, const char* negativeLine, const char* entryWord)
{
    // A negative amount is logged and shown as 0, but the stock itself stays as it is, so the log
    // lines repeat at each redraw until the amount recovers.
    auto shown = [&](int e) {
        int value = stock[e];
        if (value < 0) {
            engine::Log::Error(negativeLine);
            engine::Log::Error(std::string(entryWord) + std::to_string(e) + " còn " + std::to_string(value));
            value = 0;
        }
        return value;
    };
    auto fill = [&](int e, int value, bool colour) {
        // With fewer cells than entries the surplus is not drawn, yet the loops below still count
        // it, so the arrival order is kept for kinds that have no cell.
        if (count >= static_cast<int>(Items.size())) return;
        Cell& cell = Items[static_cast<std::size_t>(count)];
        if (cell.object) cell.object->SetActive(true);
        if (cell.label) {
            cell.label->SetText(std::to_string(value));
            cell.label->SetColor({1, 1, 1, 1});
        }
        if (cell.icon) {
            cell.icon->SetSprite(colour ? Picture(icons, e) : Picture(blackwhiteIcon, greyBase + e));
            cell.icon->SetColor({1, 1, 1, 1});
        }
    };

    count = 0;
    for (i = 0; i < size && memory[i] != -1; ++i) {
        const int e = memory[i];
        if (e < 0 || e >= size) continue;
        const int value = shown(e);
        // Memory does not shrink when goods run out: a kind that has fallen to 0 keeps its cell,
        // in grey with the number 0, and regains its colour in the same place.
        fill(e, value, value >= 1);
        count += 1;
    }
    // Goods that arrived without being recorded (a writer that forgot) join at the end.
    for (j = 0; j < size; ++j) {
        if (stock[j] < 1) continue;
        bool known = false;
        for (int k = 0; k < count && k < size; ++k)
            if (memory[k] == j) known = true;
        if (known || count >= size) continue;
        // Storing the index makes its place permanent, and the next redraw finds it in the first
        // loop. With memory [2, -1, ...] and stock of kinds 2 and 6, count is 1 here, so 6 goes
        // into memory[1].
        memory[count] = j;
        fill(j, stock[j], true);
        count += 1;
    }
    for (int k = count; k < static_cast<int>(Items.size()); ++k)
        if (Items[static_cast<std::size_t>(k)].object) Items[static_cast<std::size_t>(k)].object->SetActive(false);
}

void StorageController::Update()
{
    // Unscaled time keeps the list refreshing while the game clock stands still.
    countTime += engine::Time::unscaledDeltaTime();
    if (countTime >= redrawPeriod) {
        countTime = 0;
        Redraw();
    }
    // A touch on the right half of the screen (outside the panel) closes it; not the touch
    // that opened it, when a quick tap on the storage button (right half too) pressed and
    // released within the frame the panel came up in.
    if (engine::Input::GetPointerDown() && engine::Time::frameCount() != openedFrame_ &&
        engine::Input::pointerPosition().x > engine::Screen::kVirtualWidth / 2.f)
        Close_Click();
}

void StorageController::Close_Click()
{
    auto* animator = GetComponent<engine::Animator>();
    // Already closing: a second touch must not restart the animation.
    if (animator && animator->IsInState("StopShowStorage") && animator->isPlaying()) return;
    AudioControl::DPlaySound("Click 1");
    if (!animator || !animator->PlayIfHas("StopShowStorage")) DeActive();
}

// Clearing isOpenStorage also lets the farm camera be dragged again, since
// CameracontrollerScript::CanDrag refuses while it is set. When the panel has no common object of
// its own, the current one is used.
void StorageController::DeActive()
{
    gameObject().SetActive(false);
    if (CommonObjectScript* c = common ? common : CommonObjectScript::Current()) c->isOpenStorage = false;
    if (CommonObjectScript::isGuide && engine::SceneManager::ActiveSceneName() == "Farm")
        if (engine::Object* guide = engine::Object::Find("GuideFarmController")) guide->SendMessage("NextGuideText");
}
