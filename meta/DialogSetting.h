#pragma once
// Settings between missions: music, sound, the language (English, Vietnamese, Chinese),
// the reading text size, help, credits and the social-network button.
#include <string>

#include "meta/DialogAbs.h"

class DialogSetting : public DialogAbs {
public:
    std::string DilogConfirm = "Common/DialogConfirm";
    bool musicOn = true;
    bool soundOn = true;

    DialogSetting();

    // The only way the map opens and closes it.
    void ShowDialogSetting();
    void HideDialogSetting();
    void ShowDialog(CallBackShowDialog callback = {}) override;

    void MusicButton();
    void SoundButton();
    // Makes language the player's ("English", "Vietnamese" or "Chinese") and redraws.
    void LanguageButton(const std::string& language);
    // Redraws every text of the dialog and the map in the current language.
    void ChangeLanguage();
    void TextSizeButton(int size);
    void ButtonHelp();
    void ButtonInfo();
    void ButtonFB();

    void Awake() override;
    void Update() override;

protected:
    void OnHidden() override;

private:
    void ShowSwitch(const std::string& name, bool on);
    void ShowChoices();
};
