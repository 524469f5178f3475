#pragma once
// The life of a panel that covers the game: open, close and the end of the close. A
// panel adds one to its own object in Awake, with the options it opts into, and routes
// its animation events here: the event at the end of its open animation calls Opened,
// the one at the end of its close animation calls Finish, which runs the panel's closing
// work. Back key, the return from the background and the end of the mission ask the
// panel to cancel (its own cancel button's work), never to close behind its back.
//
// Open and close are animator states or scale tweens of one child. The popup flag
// CommonObjectScript::isViewPoppup is cleared before the closing work, because that work
// may open the next popup. A panel that hands the screen to another modal (the pause
// panel to help or the replay question) keeps the flag for it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ease.h"

class ModalPanel : public engine::Component {
public:
    enum class PopupFlag {
        None,
        // Set by Open, cleared by Finish.
        OnShow,
        // Set by Opened (the open animation has ended), cleared by Finish.
        OnOpened,
    };

    struct Options {
        // Animator states of the panel's object; empty: none. A state the controller
        // lacks is skipped: the open counts as done, the close finishes at once.
        std::string openState;
        std::string closeState;
        // Scale tweens of the child at scaleTarget (empty: the panel itself) instead of
        // states: in from 0 to 1, out to 0.
        bool scaleTweens = false;
        std::string scaleTarget = "Main";
        float openSeconds = 0.4f;
        float closeSeconds = 0.4f;
        engine::Ease openEase = engine::Ease::OutBack;
        engine::Ease closeEase = engine::Ease::InBack;
        // Tweens on real time; for states, switches the animator to real time (otherwise
        // the animator keeps the clock its controller names).
        bool unscaled = false;
        // The open animation ends with an event that calls Opened; otherwise Opened runs
        // when the open tween ends, or at once.
        bool openedByEvent = false;
        // Open on every activation of the object; otherwise the panel calls Open itself.
        bool openOnEnable = true;

        bool backKeyCancels = false;
        bool resumeCancels = false;
        // CommonObjectScript::isEndGame or isViewComplete.
        bool missionEndCancels = false;
        // The back key of the frame the panel opened is the one that opened it.
        bool firstFrameGuard = false;
        PopupFlag popupFlag = PopupFlag::None;
        // Time scale 0 once opened, 1 when the close starts.
        bool freezeTime = false;

        // Whether a cancel is taken now (the tutorial holds some panels open).
        std::function<bool()> canCancel;
        // The cancel: the panel's cancel button work; without one, Close.
        std::function<void()> cancel;
        std::function<void()> opened;
        // The panel's closing work, run by Finish.
        std::function<void()> closed;
        // Asked by Finish: true when the closing work hands the screen to another modal,
        // which keeps the popup flag.
        std::function<bool()> handsOver;
    };

    explicit ModalPanel(Options options);

    // The object's modal panel with these options: added when it has none yet, else
    // given them (a layout may have added it already).
    static ModalPanel& On(engine::Object& object, Options options);

    // Shows the panel's open: popup flag, first-frame mark, open animation. then runs
    // once Opened has.
    void Open(std::function<void()> then = {});
    // The end of the open animation: freeze, popup flag, the panel's opened hook.
    void Opened();
    // Starts the close animation (again, when already closing: as a second tap replays it)
    // and unfreezes; Finish runs at its end. then runs after the closing work.
    void Close(std::function<void()> then = {});
    // The end of the close: popup flag cleared, then the panel's closing work.
    void Finish();
    // Ends at once, without animation or closing work (the panel goes away otherwise).
    void Dismiss();
    // The back key, resume or mission end's request, as the options allow.
    void Cancel();

    bool isClosing() const { return closing_; }
    // Shown and not closing: cancels are taken.
    bool isUp() const;
    int shownFrame() const { return shownFrame_; }
    const Options& options() const { return options_; }
    // The object the scale tweens move, instead of scaleTarget.
    void SetScaleTarget(engine::Object* target);

    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Object* ScaleObject() const;
    bool PlayState(const std::string& state);

    Options options_;
    bool shown_ = false;
    bool closing_ = false;
    int shownFrame_ = -1;
    std::uint64_t scaleObjectId_ = 0;
    std::uint64_t tweenId_ = 0;
    std::function<void()> afterOpen_;
    std::function<void()> afterClose_;
};
