#pragma once
// Requests from friends: lives given to the player (the Receive tab) and lives asked of
// them (the Request tab), each a row that accepts itself.
#include "engine/Component.h"
#include "engine/Json.h"

namespace engine { class Object; }

class DialogMessage : public engine::Component {
public:
    static inline const std::string templatePath = "Meta/DialogMessage";
    static inline const std::string ItemReceive = "Meta/ItemReceive";
    engine::Object* gridViewReceive = nullptr;
    engine::Object* gridViewRequest = nullptr;
    bool isInbox = true;
    bool Show = false;

    // The dialog of the screen, made from its template when there is none yet.
    static DialogMessage* Open();
    void ShowDialog();
    void HideDialog();
    void ReceiveButton();
    void RequestButton();
    void AcceptAllButton();
    void AddItemReceive(const engine::Json& info);
    void AddItemRequest(const engine::Json& info);
    void RemoveAllItem();
    void ShowNoMessage();
    // The request list's answer (also for tests).
    void OnRequests(const std::string& body);
    int Rows(bool receive) const;

    void Awake() override;
    void Update() override;

private:
    void SetTab(bool receive);
    void AddRow(engine::Object* grid, const engine::Json& info);
};
