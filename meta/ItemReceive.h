#pragma once
// One request received from a friend: a life given to the player ("SendLife") or asked of
// them ("AskLife"). Accepting deletes the request at the social network and, once that has
// gone through, pays one heart.
#include "engine/Component.h"
#include "engine/HttpClient.h"
#include "engine/Json.h"

#include <functional>
#include <set>
#include <string>

class ItemReceive : public engine::Component {
public:
    std::string requestId;
    std::string content;
    std::string data;
    std::string UserId;
    std::string userName;
    // Requests already paid in this run: a second accept of one (two rows, accept-all over
    // a tap) pays nothing.
    static inline std::set<std::string> acceptedRequests;

    void SetData(const engine::Json& info);
    void DeleteItemButton(std::function<void(const engine::HttpResponse&)> callback);
    // Deletes the request, then a heart (never above 5) and the row goes.
    void AcceptButton();
    // Gives a life back to the sender, then accepts the row.
    void SendButton();
    bool IsAccepting() const { return accepting_; }

    void Awake() override;

private:
    bool accepting_ = false;
};
