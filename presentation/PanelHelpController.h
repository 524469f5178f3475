#pragma once
// The tutorial's help panel: the guide girl with a speech box showing one line at a time,
// counting the taps on it. Every tutorial speaks through one. It also keeps the tutorial
// from trapping a player: when its owner reports a step it cannot show, or nothing the
// step asks for happens for a minute, the panel offers a skip button that ends the
// tutorial through the owner's onSkip.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine { class Label; }

class PanelHelpController : public engine::Component {
public:
    static inline const char* const templatePath = "Common/PanelHelp";
    // Seconds without an accepted touch before the skip is offered.
    static constexpr float idleSkipSeconds = 60;

    std::string orientationPanel = "RightToLeft";
    engine::Label* label = nullptr;
    engine::Object* backGroundLabel = nullptr;
    engine::Object* skipButton = nullptr;
    bool updateText = false;
    std::string textView;
    int countClick = 0;
    bool isView = true;
    // Why the skip is offered; empty while it is not.
    std::string skipReason;
    float idleSeconds = 0;
    // The owner's step asks for a touch under its circles (as last watched).
    bool checksCircles = false;
    // Ends the owner's tutorial cleanly (its flags, the guide, the HUD).
    std::function<void()> onSkip;
    // The owner's own look at its circles (a circle on the object it marks must let a touch
    // there reach that object); empty when fine.
    std::function<std::string()> circleCheck;

    void Awake() override;
    void Update() override;

    // The side the owner asks for; the panel itself may stand on the other side (or at the
    // top of the free band) while a circle of the step lies where it would go.
    void setOrientationPanel(const std::string& RightToLeftOrLeftToRight);
    void setTextView(const std::string& text);
    void SetStatusHelp(bool view);
    void OnClick();
    void BtnNext_Click();
    void CompleteAnimation();

    // Seconds a circle may stay off-screen or over nothing touchable (the camera may be
    // on its way to it).
    static constexpr float circleGraceSeconds = 1.5f;

    // The owner's step this frame: a change (or a tap on the panel) counts as progress.
    // With checkCircles the touch asked for is under a circle: one that stays off-screen
    // or over nothing touchable offers the skip too.
    void Watch(int step, bool checkCircles);
    // The next arrow, for steps read by tapping the panel.
    void SetNextShown(bool shown);
    // Why some shown circle cannot be touched, empty when every one can.
    static std::string CircleTrouble();
    // The same with the owner's own check.
    std::string StepCircleTrouble() const;
    void OfferSkip(const std::string& why);
    void Skip_Click();

    // Where the panel stands now: "RightToLeft", "LeftToRight" or "Top".
    const std::string& placement() const { return placement_; }
    // Pixels the panel rises for the top of the free band (from the layout).
    float topRise = 0;

private:
    struct Rest {
        engine::Object* object;
        float x, y;
    };
    // The pieces' places as laid out for "RightToLeft"; the other side mirrors them.
    std::vector<Rest> rest_;
    std::string placement_;
    engine::Vec2 RestPlace(const Rest& r, const std::string& where) const;
    void Place(const std::string& where);
    // Standing there, the girl, the speech box or the arrow would lie over a shown circle's middle.
    bool CoversCircle(const std::string& where) const;
    void KeepCirclesClear();

    int watchedStep_ = -1000;
    int watchedClicks_ = 0;
    float circleBadSeconds_ = 0;
};
