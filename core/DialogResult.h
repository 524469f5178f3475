#pragma once
// The result dialog (object "DialogResult", tag "Result"), carried by the common object so
// that every mission has one. ShowResult ends the mission once: it decides the stars from
// the task list and the money, pays the diamonds, gives back the heart of a win and records
// the result in the progress cache, all in the frame it runs, then shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Grid;
class Label;
class Routine;
}
class ConfirmBox;

class DialogResult : public engine::Component {
public:
    static inline const std::string templatePath = "Common/DialogResult";
    static inline const std::string tag = "Result";
    static inline const std::string particleTemplate = "Common/PartcileResult";
    // Stars and the diamonds paid for them, of the last result of this mission.
    static inline int star = 0;
    static inline int reward = 0;
    static inline int rewardCustomer = 0;
    // How many results were shown in this run.
    static inline int showResultCount = 0;

    bool isShow = false;
    engine::Object* particleWin = nullptr;
    engine::Object* missionFail = nullptr;
    engine::Object* bgBlack = nullptr;
    engine::Object* bgMain = nullptr;
    engine::Label* lbTitle = nullptr;
    engine::Label* lbReward = nullptr;
    engine::Label* lbRewardCustomer = nullptr;
    engine::Grid* grid = nullptr;
    engine::Object* star1 = nullptr;
    engine::Object* star2 = nullptr;
    engine::Object* star3 = nullptr;
    std::string DialogConfirm = "Common/DialogConfirm";

    // Ends the mission and shows the result; a mission already over is left alone, so
    // nothing is paid twice.
    static void ShowResult();
    static DialogResult* Current();
    static void DeclareState();
    // The per-mission dialogs go when a new mission starts.
    static void Register();
    // The stars a finished mission earns: none unless every target row is met, then by money.
    static int StarsFor(bool complete, std::int64_t money, std::int64_t twoStar, std::int64_t threeStar);

    void Show();
    void OkButton();
    void TryAgainButton();

    void Awake() override;
    void Update() override;

private:
    engine::Routine Present(std::uint64_t self);
    void SetText(const char* path, const std::string& text);
    void CopyRows();
    void Close(bool tryAgain);
    void Leave();
    void ConfirmTryAgain();

    bool closing_ = false;
    bool discarded_ = false;
};
