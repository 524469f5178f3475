/*
 * Shows one friend's request and settles it with the social network. SetData fills the row from
 * the request's JSON. AcceptButton deletes the request and pays the heart only when the answer
 * reports success; SendButton first sends a life back and then goes the same way. Answers may
 * arrive after the row has gone, so callbacks look it up by object id instead of holding a
 * pointer.
 */
#include "meta/ItemReceive.h"

#include "core/DString.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "meta/Avatar.h"
#include "presentation/AudioControl.h"
#include "social/DFB.h"

#include <nlohmann/json.hpp>

namespace {

// The row's own object, found again when an answer arrives: it may have gone meanwhile.
std::function<ItemReceive*()> Finder(std::uint64_t objectId)
{
    return [objectId]() -> ItemReceive* {
        engine::Object* o = engine::Object::FindById(objectId);
        return o && !o->isDestroyed() ? o->GetComponent<ItemReceive>() : nullptr;
    };
}

} // namespace

void ItemReceive::Awake()
{
    AddHandler("AcceptButton", [this] { AcceptButton(); });
    AddHandler("SendButton", [this] { SendButton(); });
}

void ItemReceive::SetData(const engine::Json& info)
{
    requestId = engine::GetString(info, "id");
    data = engine::GetString(info, "data");
    // Without a sender UserId stays empty on a new row, and SendButton then does nothing.
    if (const engine::Json* from = engine::GetMember(info, "from")) {
        UserId = engine::GetString(*from, "id");
        userName = engine::GetString(*from, "name");
    }
    std::string message;
    if (data == DString::DATA_SEND_LIFE)
        message = DString::ForLanguage("gave you a life. Accept and send back!", "tặng bạn 1 tim. Chấp nhận và gửi lại tim!",
                                       "送给你一颗心。接受并回赠吧！");
    else if (data == DString::DATA_ASK_LIFE)
        message = DString::ForLanguage("need a life. Accept and send back!", "cần giúp đỡ. Chấp nhận để gửi tim!",
                                       "需要一颗心。接受并送出吧！");
    // Data of another kind leaves the message empty, so the row shows just the name and a colon.
    content = userName + ": " + message;
    if (engine::Transform* t = transform().Find("Content"))
        if (auto* label = t->gameObject().GetComponent<engine::Label>()) label->SetText(content);
    // The sender's picture, through the avatar cache like the map's.
    if (engine::Transform* t = transform().Find("Avatar"))
        if (auto* avatar = t->gameObject().GetComponent<Avatar>()) avatar->SetData(UserId);
}

// With an invalid id the callback is never called, so callers must undo their own waiting state.
void ItemReceive::DeleteItemButton(std::function<void(const engine::HttpResponse&)> callback)
{
    if (!DFB::IsCacheableId(requestId)) {
        engine::Log::Info("Request id not valid: " + requestId);
        return;
    }
    DFB::FBDeleteRequest(requestId, std::move(callback));
}

void ItemReceive::AcceptButton()
{
    if (accepting_) return;
    accepting_ = true;
    auto row = Finder(gameObject().id());
    // Copied, because the answer needs the id even if the row is gone by then.
    const std::string id = requestId;
    DeleteItemButton([row, id](const engine::HttpResponse& r) {
        ItemReceive* self = row();
        if (!r.error.empty()) {
            engine::Log::Info("Accepting a request failed: " + r.error);
            // Released so that the player can try again.
            if (self) self->accepting_ = false;
            return;
        }
        // Paid whether or not the row still exists, since the request is already deleted. insert
        // reports false for an id seen before, so a repeat earns nothing.
        if (acceptedRequests.insert(id).second) AudioControl::AddHeart(1);
        if (self) engine::Object::Destroy(&self->gameObject());
    });
    // No answer will come for such an id, so the row is released here.
    if (!DFB::IsCacheableId(requestId)) accepting_ = false;
}

void ItemReceive::SendButton()
{
    if (accepting_ || UserId.empty()) return;
    auto row = Finder(gameObject().id());
    DFB::FBSendLife({UserId}, [row](const engine::HttpResponse& r) {
        if (!r.error.empty()) return;
        // A cancelled send arrives without an error; the request must then stay in the list.
        if (auto answer = engine::ParseJson(r.body); answer && engine::HasMember(*answer, "cancelled")) return;
        // AcceptButton has its own guard, so this does nothing if an accept is already under way.
        if (ItemReceive* self = row()) self->AcceptButton();
    });
}
