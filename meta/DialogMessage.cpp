/*
 * Lists friends' requests in two grids, lives received and lives asked for, and lets the player
 * accept them singly or all at once. ShowDialog shows the window at once and asks the server for
 * the list; OnRequests later rebuilds both grids from the answer. isInbox picks the grid that
 * SetTab shows, that AcceptAllButton works on and that the empty note describes. Show decides
 * whether a late answer still counts.
 */
#include "meta/DialogMessage.h"

#include "core/CommonObjectScript.h"
#include "core/DString.h"
#include "engine/Grid.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ScrollView.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "meta/ItemReceive.h"
#include "meta/MetaUi.h"
#include "meta/MissionControl.h"
#include "social/DFB.h"

#include <nlohmann/json.hpp>

namespace {

// Leaves out children already marked destroyed, so a list just cleared counts as empty even if
// they are still attached.
int LiveChildren(const engine::Object* grid)
{
    int n = 0;
    if (grid)
        for (engine::Transform* child : grid->transform.children()) n += child->gameObject().isDestroyed() ? 0 : 1;
    return n;
}

} // namespace

DialogMessage* DialogMessage::Open()
{
    // An existing dialog is reused first, which keeps a second one from being made beside it.
    for (engine::Object* root : engine::World::Get().roots())
        if (root->name() == "DialogMessage" && !root->isDestroyed())
            if (auto* d = root->GetComponent<DialogMessage>()) return d;
    engine::Object* o = engine::Templates::Instantiate(templatePath);
    return o ? o->GetComponent<DialogMessage>() : nullptr;
}

void DialogMessage::Awake()
{
    if (engine::Transform* t = transform().Find("Main/ScrollView/GridReceive")) gridViewReceive = &t->gameObject();
    if (engine::Transform* t = transform().Find("Main/ScrollView/GridRequest")) gridViewRequest = &t->gameObject();
    AddHandler("ReceiveButton", [this] { ReceiveButton(); });
    AddHandler("RequestButton", [this] { RequestButton(); });
    AddHandler("AcceptAllButton", [this] { AcceptAllButton(); });
    AddHandler("ButtonClose", [this] { HideDialog(); });
}

void DialogMessage::Update()
{
    // Accepted rows remove themselves; the empty-list note follows.
    if (Show) ShowNoMessage();
}

void DialogMessage::ShowDialog()
{
    const LanguageDictionary& text = *MissionControl::Language;
    MetaUi::SetText(&gameObject(), "Main/StateInbox", text[isInbox ? "No_message" : "No_request"]);
    for (const char* tab : {"TabRequestOn", "TabRequestOff"}) MetaUi::SetText(&gameObject(), std::string("Main/") + tab + "/Request", text["Request"]);
    for (const char* tab : {"TabReceiveOn", "TabReceiveOff"}) MetaUi::SetText(&gameObject(), std::string("Main/") + tab + "/Receive", text["Receive"]);
    MetaUi::SetText(&gameObject(), "Main/Logo/name", text["Your_Message"]);
    MetaUi::SetText(&gameObject(), "Main/AcceptAll/Label", text["Accept_all"]);
    Show = true;
    CommonObjectScript::isViewPoppup = true;
    MetaUi::SetActive(&gameObject(), "BgBlack", true);
    MetaUi::SetActive(&gameObject(), "Main", true);
    // Opens on the tab used last, since hiding leaves isInbox as it was.
    SetTab(isInbox);
    // The callback carries the id and not a pointer, because the dialog can be destroyed before
    // the answer arrives.
    const std::uint64_t self = gameObject().id();
    DFB::API("v2.2/me/apprequests?fields=id,from,message,data&limit=30", [self](const engine::HttpResponse& r) {
        engine::Object* o = engine::Object::FindById(self);
        auto* dialog = o && !o->isDestroyed() ? o->GetComponent<DialogMessage>() : nullptr;
        // The player closed the dialog meanwhile: the answer is dropped.
        if (!dialog || !dialog->Show) return;
        if (!r.error.empty()) {
            engine::Log::Error("Requests: " + r.error);
            if (MissionControl* map = MissionControl::Current()) map->ShowConfirm();
            return;
        }
        dialog->OnRequests(r.body);
    });
}

void DialogMessage::OnRequests(const std::string& body)
{
    // The old rows go before the body is read, so an answer replaces the lists and never adds to
    // them. A body that doesn't parse, or has no data array, leaves both empty.
    RemoveAllItem();
    const std::optional<engine::Json> answer = engine::ParseJson(body);
    const engine::Json* data = answer ? engine::GetMember(*answer, "data") : nullptr;
    if (data && data->is_array())
        for (const engine::Json& entry : *data) {
            // The entry's own data string sorts it: an asked life goes to the Request tab, a sent
            // one to the Receive tab, and other kinds are skipped.
            const std::string kind = engine::GetString(entry, "data");
            if (kind == DString::DATA_ASK_LIFE)
                AddItemRequest(entry);
            else if (kind == DString::DATA_SEND_LIFE)
                AddItemReceive(entry);
        }
    // Both lists from their start.
    SetTab(isInbox);
}

void DialogMessage::AddRow(engine::Object* grid, const engine::Json& info)
{
    if (!grid) return;
    engine::Object* row = engine::Templates::Instantiate(ItemReceive, grid);
    // Inside this class the plain name ItemReceive is the template path; the leading :: reaches
    // the component class.
    auto* item = row ? row->GetComponent<::ItemReceive>() : nullptr;
    if (!item) return;
    row->transform.localScale = {1, 1, 1};
    // Comes before the naming below, which reads requestId from the row.
    item->SetData(info);
    row->SetName("Row" + item->requestId);
    // The grid lays its rows out again after each one is added.
    if (auto* layout = grid->GetComponent<engine::Grid>()) layout->Reposition();
}

void DialogMessage::AddItemReceive(const engine::Json& info) { AddRow(gridViewReceive, info); }
void DialogMessage::AddItemRequest(const engine::Json& info) { AddRow(gridViewRequest, info); }

void DialogMessage::RemoveAllItem()
{
    for (engine::Object* grid : {gridViewReceive, gridViewRequest})
        if (grid)
            for (engine::Transform* child : grid->transform.children()) engine::Object::Destroy(&child->gameObject());
}

int DialogMessage::Rows(bool receive) const { return LiveChildren(receive ? gridViewReceive : gridViewRequest); }

void DialogMessage::ShowNoMessage()
{
    // Counts only the current tab, so the note can show on one tab while the other has rows.
    MetaUi::SetActive(&gameObject(), "Main/StateInbox", Rows(isInbox) == 0);
}

void DialogMessage::SetTab(bool receive)
{
    isInbox = receive;
    if (gridViewReceive) gridViewReceive->SetActive(receive);
    if (gridViewRequest) gridViewRequest->SetActive(!receive);
    // One window scrolls the current list, from its start.
    if (engine::Transform* t = transform().Find("Main/ScrollView"))
        if (auto* scroll = t->gameObject().GetComponent<engine::ScrollView>()) {
            // The content is swapped before the reset, so that the reset applies to the list now
            // shown.
            scroll->content = receive ? gridViewReceive : gridViewRequest;
            scroll->ResetPosition();
        }
    MetaUi::SetActive(&gameObject(), "Main/TabReceiveOn", receive);
    MetaUi::SetActive(&gameObject(), "Main/TabReceiveOff", !receive);
    MetaUi::SetActive(&gameObject(), "Main/TabRequestOn", !receive);
    MetaUi::SetActive(&gameObject(), "Main/TabRequestOff", receive);
    MetaUi::SetText(&gameObject(), "Main/StateInbox", (*MissionControl::Language)[receive ? "No_message" : "No_request"]);
    ShowNoMessage();
}

void DialogMessage::ReceiveButton() { SetTab(true); }
void DialogMessage::RequestButton() { SetTab(false); }

void DialogMessage::AcceptAllButton()
{
    engine::Object* grid = isInbox ? gridViewReceive : gridViewRequest;
    if (!grid) return;
    // Rows are gathered first because an accepted row removes itself, which could change the
    // grid's children during the walk.
    std::vector<::ItemReceive*> rows;
    for (engine::Transform* child : grid->transform.children())
        if (!child->gameObject().isDestroyed())
            if (auto* item = child->gameObject().GetComponent<::ItemReceive>()) rows.push_back(item);
    if (rows.empty()) return;
    if (isInbox) {
        // Received lives need no gift in return, so each row accepts itself straight away.
        for (::ItemReceive* row : rows) row->AcceptButton();
        return;
    }
    // Asked-for lives: one gift to every sender, then every row is accepted.
    std::vector<std::string> senders;
    std::vector<std::uint64_t> ids;
    for (::ItemReceive* row : rows) {
        // A row without a sender id adds no gift, but its object id is still kept for the
        // accepting step.
        if (!row->UserId.empty()) senders.push_back(row->UserId);
        ids.push_back(row->gameObject().id());
    }
    // Rows are accepted only once the send has been answered. After an error or a "cancelled"
    // answer they stay in the list, so the player can try again. The ids are copied into the
    // callback and looked up anew, since rows may be gone by then.
    DFB::FBSendLife(senders, [ids](const engine::HttpResponse& r) {
        if (!r.error.empty()) {
            engine::Log::Info("Giving lives failed: " + r.error);
            return;
        }
        if (auto answer = engine::ParseJson(r.body); answer && engine::HasMember(*answer, "cancelled")) return;
        for (std::uint64_t id : ids)
            if (engine::Object* o = engine::Object::FindById(id); o && !o->isDestroyed())
                if (auto* row = o->GetComponent<::ItemReceive>()) row->AcceptButton();
    });
}

void DialogMessage::HideDialog()
{
    // The badge follows what was accepted, without waiting for the next poll.
    if (Show)
        if (MissionControl* map = MissionControl::Current()) map->CountMessage();
    // From here on a pending answer to ShowDialog's request is dropped.
    Show = false;
    CommonObjectScript::isViewPoppup = false;
    MetaUi::SetActive(&gameObject(), "BgBlack", false);
    MetaUi::SetActive(&gameObject(), "Main", false);
    RemoveAllItem();
}
