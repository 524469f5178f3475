#pragma once
// The in-mission pause panel: freezes the game while it is fully shown and hands over to
// play, the exit confirmation, help or the replay confirmation when it has closed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
class Label;
}
class AudioControl;
class ConfirmBox;
class ModalPanel;

class PanelPauseController : public engine::Component {
public:
    // Which button closed the panel: 1 menu, 2 play, 3 help, 4 replay.
    int IDButtonInPause = 0;
    engine::Object* PanelComfirmExitMenu = nullptr;
    engine::Label* label = nullptr;
    // Template path of the confirmation dialog.
    std::string DialogConfirm = "Common/DialogConfirm";
    engine::Image* btn_Mussic = nullptr;
    engine::Image* btn_Sound = nullptr;
    // Sound on, sound off, music on, music off.
    std::vector<std::string> texture;
    std::vector<engine::Object*> textureFuture;
    AudioControl* audioControl = nullptr;

    PanelPauseController();

    void Play_Click();
    void Menu_Click();
    void RePlay_Click();
    void Help_Click();
    void Sound_Click();
    void Music_Click();
    void QC_Click();
    void StopTime();
    void InVisible();

    // The replay confirmation open on top of the frozen game, or null.
    ConfirmBox* replayDialog() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // The promotion page opened by the teaser button (a setting).
    static inline std::string promotionUrl = "https://tillmart.example.org/more";

private:
    void Close(int id);
    void Closed();
    void RefreshSwitchPictures();
    ModalPanel& Modal();
    void Click();
    static void RequestBanner(bool show);

    ModalPanel* modal_ = nullptr;
    std::uint64_t replayDialogId_ = 0;
};
