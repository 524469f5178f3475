/*
 * Lists sandbox users and hands the touched id, or an empty string for nobody, to a callback. Show
 * creates the dialog, SetUsers stores the callback and builds the rows, and each way out goes
 * through Close or OnDestroy. choose_ doubles as the "not answered yet" mark: whoever answers
 * empties it first, so the callback runs at most once.
 */
#include "meta/DialogPickUser.h"

#include "core/CommonObjectScript.h"
#include "engine/Grid.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "meta/ItemPickUser.h"
#include "meta/MissionControl.h"
#include "meta/SocialLogin.h"

void DialogPickUser::Show(const std::vector<DFB::SandboxUser>& users, std::function<void(const std::string&)> choose)
{
    engine::Object* o = engine::Templates::Instantiate(templatePath);
    auto* picker = o ? o->GetComponent<DialogPickUser>() : nullptr;
    if (!picker) {
        // The caller waits for an answer, so a picker that can't be created reports nobody.
        if (choose) choose("");
        return;
    }
    picker->SetUsers(users, std::move(choose));
}

void DialogPickUser::Awake()
{
    AddHandler("ButtonClose", [this] {
        SocialLogin::Cancel();
        Close("");
    });
}

void DialogPickUser::SetUsers(const std::vector<DFB::SandboxUser>& users, std::function<void(const std::string&)> choose)
{
    // Stored before the grid is looked up, so a panel without a grid can still answer when closed.
    choose_ = std::move(choose);
    CommonObjectScript::isViewPoppup = true;
    if (engine::Transform* t = transform().Find("Main/Title"))
        if (auto* label = t->gameObject().GetComponent<engine::Label>())
            label->SetText((*MissionControl::Language)["Choose_player"]);
    engine::Transform* grid = transform().Find("Main/Grid");
    if (!grid) return;
    int rows = 0;
    for (const DFB::SandboxUser& user : users) {
        if (rows++ >= MaxRows) break;
        engine::Object* row = engine::Templates::Instantiate(rowTemplate, &grid->gameObject());
        if (auto* item = row ? row->GetComponent<ItemPickUser>() : nullptr) {
            row->SetName("User" + user.id);
            item->SetData(user.id, user.name, [this](const std::string& id) { Close(id); });
        }
    }
    if (auto* layout = grid->gameObject().GetComponent<engine::Grid>()) layout->Reposition();
}

void DialogPickUser::Close(const std::string& id)
{
    // Emptied before Destroy so that OnDestroy finds nothing left to answer. The callback runs
    // last, after the popup flag is cleared, so a dialog it opens can set the flag again.
    auto choose = std::move(choose_);
    choose_ = nullptr;
    CommonObjectScript::isViewPoppup = false;
    engine::Object::Destroy(&gameObject());
    if (choose) choose(id);
}

void DialogPickUser::OnDestroy()
{
    // Gone with a scene change: nobody was picked.
    if (auto choose = std::move(choose_)) {
        choose_ = nullptr;
        CommonObjectScript::isViewPoppup = false;
        choose("");
    }
}
