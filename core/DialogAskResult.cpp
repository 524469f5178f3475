/*
 * Asks whether to end the mission early and pays for the days left. The opening, closing and
 * freezing are left to a ModalPanel on the same object, while this component fills the texts and
 * keeps Show, which makes repeated clicks harmless. ButtonOk closes the question, adds the bonus
 * and moves on to DialogResult::ShowResult; ButtonCancel only closes it. An instance destroys
 * itself if another one exists, or once the map scene is active while it is not showing.
 */
#include "core/DialogAskResult.h"

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "core/CommonObjectScript.h"
#include "core/DialogResult.h"
#include "core/MissionTexts.h"
#include "core/ModalPanel.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "presentation/AudioControl.h"

namespace {

void SetLabel(engine::Transform& root, const char* path, const std::string& text)
{
    engine::Transform* t = root.Find(path);
    if (auto* l = t ? t->gameObject().GetComponent<engine::Label>() : nullptr) l->SetText(text);
}

} // namespace

DialogAskResult* DialogAskResult::Current()
{
    engine::Object* o = engine::Object::Find("DialogAskResult");
    return o ? o->GetComponent<DialogAskResult>() : nullptr;
}

// The product is truncated, not the days: 2.5 days left give 500.
int DialogAskResult::Bonus() { return static_cast<int>(CommonObjectScript::maxTimeOfMission * moneyPerDay); }

ModalPanel& DialogAskResult::Modal()
{
    // Built once and then reused. Awake calls this early, so the panel is set up before the first
    // ShowDialog.
    if (modal_) return *modal_;
    ModalPanel::Options o;
    o.scaleTweens = true;
    o.scaleTarget = "Main";
    o.unscaled = true;
    o.openOnEnable = false;
    o.freezeTime = true;
    o.backKeyCancels = true;
    o.resumeCancels = true;
    o.firstFrameGuard = true;
    // The flag is this dialog's own: after Ok the result takes it over, after Cancel it goes.
    o.popupFlag = ModalPanel::PopupFlag::None;
    // Cancelling by the back key or on resume takes the same path as the button, so the same flags
    // are cleared.
    o.cancel = [this] { ButtonCancel(); };
    modal_ = &ModalPanel::On(gameObject(), std::move(o));
    return *modal_;
}

void DialogAskResult::Awake()
{
    // Objects already marked destroyed are passed over, so a dialog on its way out does not make
    // its successor remove itself.
    for (engine::Object* o : engine::World::Get().Named(gameObject().name()))
        if (o != &gameObject() && !o->isDestroyed() && o->GetComponent<DialogAskResult>()) {
            // The mission's question is already there.
            engine::Object::Destroy(&gameObject());
            return;
        }
    if (engine::Transform* t = transform().Find("Main")) bgMain = &t->gameObject();
    if (engine::Transform* t = transform().Find("Black")) bgBlack = &t->gameObject();
    AddHandler("ShowDialog", [this] { ShowDialog(); });
    AddHandler("ButtonOk", [this] { ButtonOk(); });
    AddHandler("ButtonCancel", [this] { ButtonCancel(); });
    Modal();
    if (bgMain) bgMain->SetActive(false);
    if (bgBlack) bgBlack->SetActive(false);
}

void DialogAskResult::ShowDialog(std::function<void()> callback)
{
    if (Show || CommonObjectScript::isEndGame) return;
    Show = true;
    engine::Transform& root = transform();
    SetLabel(root, "Main/Title", MissionTexts::Text("COMPLETE"));
    SetLabel(root, "Main/Ok/Label", MissionTexts::Text("Ok"));
    SetLabel(root, "Main/Cancel/Label", MissionTexts::Text("Cancel"));
    SetLabel(root, "Main/Detail", MissionTexts::Text("Quest_finish_detail"));
    SetLabel(root, "Main/Line1", std::to_string(static_cast<int>(CommonObjectScript::maxTimeOfMission)) + " " +
                                     MissionTexts::Text("day_reamain_equal") + " = ");
    SetLabel(root, "Main/Line2", std::to_string(Bonus()));
    CommonObjectScript::isViewComplete = true;
    // Set by hand because the panel runs with PopupFlag::None.
    CommonObjectScript::isViewPoppup = true;
    if (bgBlack) bgBlack->SetActive(true);
    if (bgMain) bgMain->SetActive(true);
    Modal().Open(std::move(callback));
}

void DialogAskResult::HideDialog(std::function<void()> callback)
{
    if (!Show) return;
    // Cleared before the panel starts to close, so another click during the closing does nothing.
    // The two objects are switched off only in the callback, when the panel is done.
    Show = false;
    CommonObjectScript::isViewComplete = false;
    Modal().Close([this, callback = std::move(callback)] {
        if (bgBlack) bgBlack->SetActive(false);
        if (bgMain) bgMain->SetActive(false);
        if (callback) callback();
    });
}

void DialogAskResult::ButtonCancel()
{
    if (!Show) return;
    AudioControl::DPlaySound("Click 1");
    // The question is not asked again until a row is added (DialogTask keeps its mark).
    HideDialog([] { CommonObjectScript::isViewPoppup = false; });
}

void DialogAskResult::ButtonOk()
{
    if (!Show) return;
    AdvertisingSystem::Control(AD::Native, "103");
    AudioControl::DPlaySound("Click 1");
    const bool over = CommonObjectScript::isEndGame;
    HideDialog();
    // The days are paid once: a mission already over has had its result.
    if (over) return;
    // Must come before ShowResult: the result rates CommonObjectScript::dollar, so this bonus can
    // lift the mission over a star threshold.
    CommonObjectScript::AddDollarStatic(Bonus());
    DialogResult::ShowResult();
}

void DialogAskResult::Update()
{
    if (!Show && engine::SceneManager::ActiveSceneName() == "Mission") {
        engine::Object::Destroy(&gameObject());
        return;
    }
#ifdef TILLMART_DEV_KEYS
    // Developer key: the question at once, as if every target were met.
    if (engine::Input::GetKeyDown("T") && !Show && !CommonObjectScript::isEndGame && CommonObjectScript::Current() &&
        engine::SceneManager::ActiveSceneName() != "Mission")
        ShowDialog();
#endif
}
