#pragma once
// The main menu: the title, an animal strolling over the field and the play button
// that leads to the mission map.
#include <string>

#include "engine/Component.h"

namespace engine { class Button; class Label; class Object; }

class MenuControll : public engine::Component {
public:
    // Settings of the shipped game.
    static inline std::string feedbackAddress = "feedback@tillmart.vn";

    std::string DialogConfirm = "Common/DialogConfirm";
    engine::Object* pig = nullptr;
    engine::Button* play = nullptr;
    engine::Label* lbTouchStart = nullptr;
    bool isShowLogin = false;
    bool exitScene = false;
    float time = 0;

    void PlayButton();
    // The map's login; once logged in the menu goes on to the map.
    void LoginButton();
    void NothankButton() {}
    void Btn_Moregame_Click();
    void Btn_Feedback_Click();
    void BackgroundMoveFinish();
    void CallbackLogoScaleFinish();
    // The menu's texts in the player's language.
    void RedrawTexts();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void LoggedIn();
    void StrollPig();
    float pigTarget_ = -250;
    float pigSpeed_ = 100;
};
