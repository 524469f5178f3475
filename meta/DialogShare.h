#pragma once
// The rate prompt, offered by the map after more than six mission starts.
#include <string>

#include "meta/DialogAbs.h"

class DialogShare : public DialogAbs {
public:
    // The game's page in the application store: a setting of the shipped game.
    static inline std::string storeLink = "market://details?id=vn.tillmart.game";
    engine::Object* main = nullptr;
    engine::Object* black = nullptr;

    DialogShare();

    void ShowDialog(CallBackShowDialog callback = {}) override;
    void ButtonRate();
    void ButtonShare();
    void ButtonNothank();

    void Awake() override;

protected:
    void OnHidden() override;
};
