#pragma once
// Picks friends to invite, to give a life to or to ask for one; the friends come from the
// social network, the chosen ones get one app request.
#include "engine/Component.h"
#include "engine/HttpClient.h"
#include "engine/Json.h"

#include <string>
#include <vector>

class DialogSelectFriend : public engine::Component {
public:
    enum class Mode { Invite, Help, Ask };
    static inline const std::string templatePath = "Meta/DialogSelectFriend";
    static inline const std::string ItemSelectFriend = "Meta/ItemSelectFriend";
    static constexpr int max_friend_list = 25;
    bool Show = false;
    bool unselectFriend = false;
    Mode mode = Mode::Help;

    // The dialog of the screen, made from its template when there is none yet.
    static DialogSelectFriend* Open();
    // The dialog of the screen, or none.
    static DialogSelectFriend* Find();
    void ShowDialogInviteFriend();
    void ShowDialogHelpFriend();
    void ShowDialogAskFriend();
    void SendInviteFriend();
    void SendHelpButton();
    void SendAskFriendButton();
    void SelectAllButton();
    void CloseButton();
    void RemoveAllItem();
    void AddItemSelectFriendAPI(const engine::Json& info, bool isAppUser);
    // The friend list's answer (also for tests).
    void OnFriends(const engine::HttpResponse& r);
    std::vector<std::string> CheckedIds() const;
    int Rows() const;

    void Awake() override;
    void Update() override;

private:
    void Open(Mode m);
    void ResetScroll();
    void Send(const std::string& what);
    void OnSent(const engine::HttpResponse& r, int recipients);
};
