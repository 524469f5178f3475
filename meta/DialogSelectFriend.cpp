/*
 * Lets the player choose friends to invite, to give a life to or to ask for one, all in one dialog
 * switched by mode. Open(Mode) prepares the texts and requests the list, OnFriends builds a row
 * per friend, Update keeps the select-all box and send buttons in step with the ticks, and Send
 * passes the ticked ids on, with OnSent closing the dialog. The rows are the only record of the
 * choice. Show says whether the dialog is open; a friends answer that finds it false is ignored.
 */
#include "meta/DialogSelectFriend.h"

#include "core/AchievementCounters.h"
#include "core/CommonObjectScript.h"
#include "engine/Button.h"
#include "engine/Grid.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"
#include "engine/Templates.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "meta/DialogLoadingFB.h"
#include "meta/ItemSelectFriend.h"
#include "meta/MetaUi.h"
#include "meta/MissionControl.h"
#include "social/DFB.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// Collects the rows from the scene on each call instead of keeping a list. Destroyed objects can
// still hang under the grid for a while, so they are skipped; otherwise rows of an earlier opening
// would be counted.
std::vector<::ItemSelectFriend*> RowsOf(engine::Object& root)
{
    // The leading :: is needed where DialogSelectFriend is in scope, because its own member
    // ItemSelectFriend, the row template, hides the type.
    std::vector<::ItemSelectFriend*> rows;
    if (engine::Transform* grid = root.transform.Find("Main/ScrollView/Grid"))
        for (engine::Transform* child : grid->children())
            if (!child->gameObject().isDestroyed())
                if (auto* row = child->gameObject().GetComponent<::ItemSelectFriend>()) rows.push_back(row);
    return rows;
}

// Used by the request callbacks, which keep an id instead of a pointer; null means the dialog went
// away before the answer.
DialogSelectFriend* FindById(std::uint64_t id)
{
    engine::Object* o = engine::Object::FindById(id);
    return o && !o->isDestroyed() ? o->GetComponent<DialogSelectFriend>() : nullptr;
}

} // namespace

DialogSelectFriend* DialogSelectFriend::Find()
{
    for (engine::Object* root : engine::World::Get().roots())
        if (root->name() == "DialogSelectFriend" && !root->isDestroyed())
            if (auto* d = root->GetComponent<DialogSelectFriend>()) return d;
    return nullptr;
}

// Reuses a dialog already in the scene, so a second call doesn't stack another one on top.
DialogSelectFriend* DialogSelectFriend::Open()
{
    if (DialogSelectFriend* d = Find()) return d;
    engine::Object* o = engine::Templates::Instantiate(templatePath);
    return o ? o->GetComponent<DialogSelectFriend>() : nullptr;
}

void DialogSelectFriend::Awake()
{
    AddHandler("SendInviteFriend", [this] { SendInviteFriend(); });
    AddHandler("SendHelpButton", [this] { SendHelpButton(); });
    AddHandler("SendAskFriendButton", [this] { SendAskFriendButton(); });
    AddHandler("CloseButton", [this] { CloseButton(); });
    // Both the player's touch and a change made by code can matter here; SelectAllButton therefore
    // reads the box's state itself and ignores the value passed in.
    if (engine::Transform* t = transform().Find("Main/SelectAll/CheckboxSelectAll"))
        if (auto* box = t->gameObject().GetComponent<engine::Toggle>())
            box->onValueChanged.push_back([this](bool) { SelectAllButton(); });
}

void DialogSelectFriend::ShowDialogInviteFriend() { Open(Mode::Invite); }
void DialogSelectFriend::ShowDialogHelpFriend() { Open(Mode::Help); }
void DialogSelectFriend::ShowDialogAskFriend() { Open(Mode::Ask); }

// Starts each opening from an empty list, with the panel hidden behind the loading display until
// OnFriends shows it. The mode has to be set first, since OnFriends and OnSent read it when their
// answers arrive.
void DialogSelectFriend::Open(Mode m)
{
    mode = m;
    Show = true;
    CommonObjectScript::isViewPoppup = true;
    RemoveAllItem();
    const LanguageDictionary& text = *MissionControl::Language;
    // Exactly one of the three send buttons is visible, the one that matches the mode.
    MetaUi::SetActive(&gameObject(), "Main/SendInvite", m == Mode::Invite);
    MetaUi::SetActive(&gameObject(), "Main/SendLife", m == Mode::Help);
    MetaUi::SetActive(&gameObject(), "Main/SendAskLife", m == Mode::Ask);
    MetaUi::SetText(&gameObject(), "Main/Title", text[m == Mode::Invite ? "Invite_friend_detail" : m == Mode::Help ? "Help_friend_detail" : "Ask_friend_detail"]);
    MetaUi::SetText(&gameObject(), "Main/Logo/name", text[m == Mode::Ask ? "Ask_friend" : "Friend_list"]);
    MetaUi::SetText(&gameObject(), "Main/SelectAll/Label", text["Select_all"]);
    for (const char* b : {"SendInvite", "SendLife", "SendAskLife"}) MetaUi::SetText(&gameObject(), std::string("Main/") + b + "/Label", text["Send"]);
    // The panel waits for the friends.
    MetaUi::SetActive(&gameObject(), "BgBlack", true);
    MetaUi::SetActive(&gameObject(), "Main", false);
    DialogLoadingFB::ShowFBLoading();
    const std::uint64_t self = gameObject().id();
    auto answer = [self](const engine::HttpResponse& r) {
        if (DialogSelectFriend* d = FindById(self)) d->OnFriends(r);
    };
    if (m == Mode::Invite)
        DFB::FBGetInviteFriend(150, answer);
    else
        DFB::FBGetUserFriend(100, answer);
}

void DialogSelectFriend::OnFriends(const engine::HttpResponse& r)
{
    // The player closed the dialog meanwhile: the answer is dropped.
    if (!Show) return;
    DialogLoadingFB::HideFBLoading();
    if (!r.error.empty()) {
        engine::Log::Error("Friends: " + r.error);
        // Main is still hidden at this point, so closing takes only the flags and the background.
        Show = false;
        CommonObjectScript::isViewPoppup = false;
        MetaUi::SetActive(&gameObject(), "BgBlack", false);
        if (MissionControl* map = MissionControl::Current()) map->ShowConfirm();
        return;
    }
    // Clears again just before filling, so rows that came in since Open are not doubled.
    RemoveAllItem();
    const std::optional<engine::Json> body = engine::ParseJson(r.body);
    const engine::Json* data = body ? engine::GetMember(*body, "data") : nullptr;
    if (data && data->is_array()) {
        const int n = static_cast<int>(data->size());
        // A list longer than max_friend_list is cut to a run of neighbouring entries from a random
        // start, so different openings can offer different friends. A shorter list is shown whole
        // from entry 0.
        const int first = n > max_friend_list ? engine::Random::Range(0, n - max_friend_list + 1) : 0;
        for (int i = first; i < std::min(n, first + max_friend_list); i++)
            AddItemSelectFriendAPI((*data)[static_cast<size_t>(i)], mode != Mode::Invite);
    }
    // Also reached when the body has no "data" array: the panel then opens with an empty list.
    MetaUi::SetActive(&gameObject(), "Main", true);
    ResetScroll();
}

void DialogSelectFriend::ResetScroll()
{
    if (engine::Transform* t = transform().Find("Main/ScrollView"))
        if (auto* scroll = t->gameObject().GetComponent<engine::ScrollView>()) scroll->ResetPosition();
}

void DialogSelectFriend::AddItemSelectFriendAPI(const engine::Json& info, bool isAppUser)
{
    engine::Transform* grid = transform().Find("Main/ScrollView/Grid");
    if (!grid) return;
    engine::Object* row = engine::Templates::Instantiate(ItemSelectFriend, &grid->gameObject());
    auto* item = row ? row->GetComponent<::ItemSelectFriend>() : nullptr;
    if (!item) return;
    row->transform.localScale = {1, 1, 1};
    // Comes before SetName, which builds the object's name from the row's UserId.
    item->SetDataAPI(info, isAppUser);
    row->SetName("Friend" + item->UserId);
    if (auto* layout = grid->gameObject().GetComponent<engine::Grid>()) layout->Reposition();
    ResetScroll();
}

// Recomputes everything from the rows each frame, so ticking a row needs no callback into the
// dialog.
void DialogSelectFriend::Update()
{
    if (!Show) return;
    const std::vector<::ItemSelectFriend*> rows = RowsOf(gameObject());
    int checked = 0;
    for (::ItemSelectFriend* row : rows) {
        if (row->IsChecked())
            checked++;
        else
            unselectFriend = true;
    }
    // The box is on when every row is ticked: 4 of 4 turns it on, 3 of 4 turns it off. An empty
    // list compares 0 with 0 and also reads as on.
    if (engine::Transform* t = transform().Find("Main/SelectAll/CheckboxSelectAll"))
        if (auto* box = t->gameObject().GetComponent<engine::Toggle>()) box->SetIsOn(checked == static_cast<int>(rows.size()), false);
    // Giving and inviting need someone chosen; asking may go to nobody yet.
    for (const char* b : {"Main/SendLife", "Main/SendInvite"})
        if (engine::Transform* t = transform().Find(b))
            if (auto* button = t->gameObject().GetComponent<engine::Button>()) button->interactable = checked > 0;
}

// Turning the box on ticks every row. Turning it off unticks them only while unselectFriend is
// false, so a box that went off because one friend was unticked doesn't clear the others.
void DialogSelectFriend::SelectAllButton()
{
    engine::Transform* t = transform().Find("Main/SelectAll/CheckboxSelectAll");
    auto* box = t ? t->gameObject().GetComponent<engine::Toggle>() : nullptr;
    if (!box) return;
    if (box->isOn())
        for (::ItemSelectFriend* row : RowsOf(gameObject())) row->SetChecked(true);
    else if (!unselectFriend)
        for (::ItemSelectFriend* row : RowsOf(gameObject())) row->SetChecked(false);
    unselectFriend = false;
}

std::vector<std::string> DialogSelectFriend::CheckedIds() const
{
    std::vector<std::string> ids;
    // The cast is there only because RowsOf takes a non-const object; nothing is changed through
    // it. Rows without a UserId are left out, so fewer ids than ticks can come back.
    for (::ItemSelectFriend* row : RowsOf(const_cast<DialogSelectFriend*>(this)->gameObject()))
        if (row->IsChecked() && !row->UserId.empty()) ids.push_back(row->UserId);
    return ids;
}

int DialogSelectFriend::Rows() const { return static_cast<int>(RowsOf(const_cast<DialogSelectFriend*>(this)->gameObject()).size()); }

void DialogSelectFriend::SendInviteFriend() { Send("invite"); }
void DialogSelectFriend::SendHelpButton() { Send("help"); }
void DialogSelectFriend::SendAskFriendButton() { Send("ask"); }

void DialogSelectFriend::Send(const std::string& what)
{
    const std::vector<std::string> to = CheckedIds();
    // Update doesn't disable the ask button when nobody is ticked, so this check is what stops an
    // empty request.
    if (to.empty()) return;
    const std::uint64_t self = gameObject().id();
    // Counted now and carried along, because the rows may have changed by the time the answer
    // comes.
    const int recipients = static_cast<int>(to.size());
    auto answer = [self, recipients](const engine::HttpResponse& r) {
        if (DialogSelectFriend* d = FindById(self)) d->OnSent(r, recipients);
    };
    if (what == "invite")
        DFB::FBRequestDirect(to, "Invite Your Friends", "Play this game with me!", answer);
    else if (what == "help")
        DFB::FBSendLife(to, answer);
    else
        DFB::FBAskForLife(to, answer);
}

// A failed sending keeps the dialog and its ticks, so the player can try again.
void DialogSelectFriend::OnSent(const engine::HttpResponse& r, int recipients)
{
    if (!r.error.empty()) {
        engine::Log::Info("Friends: sending failed: " + r.error);
        return;
    }
    engine::Log::Info("Friends: sent: " + r.body);
    const std::optional<engine::Json> body = engine::ParseJson(r.body);
    const bool sent = body && body->is_object() && engine::HasMember(*body, "request");
    // Without "request" the player cancelled: nothing counts and the dialog stays.
    if (mode == Mode::Ask) {
        CloseButton();
        return;
    }
    if (!sent) return;
    // Progress goes by friends, not by sendings: one invitation to 4 friends passes 4 to counter
    // 22, and a life sent to 4 friends passes 4 to counter 1.
    AchievementCounters::AddDataAchievement(mode == Mode::Invite ? 22 : 1, recipients);
    CloseButton();
}

void DialogSelectFriend::RemoveAllItem()
{
    if (engine::Transform* grid = transform().Find("Main/ScrollView/Grid"))
        for (engine::Transform* child : grid->children()) engine::Object::Destroy(&child->gameObject());
}

// Hides the dialog without destroying it, so a later Open() finds it and reuses it. Show goes
// false first, which makes OnFriends drop an answer still on its way, and the loading display is
// taken down here because that dropped answer won't do it.
void DialogSelectFriend::CloseButton()
{
    Show = false;
    CommonObjectScript::isViewPoppup = false;
    MetaUi::SetActive(&gameObject(), "BgBlack", false);
    MetaUi::SetActive(&gameObject(), "Main", false);
    DialogLoadingFB::HideFBLoading();
    RemoveAllItem();
}
