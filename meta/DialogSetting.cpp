/*
 * Each button changes one setting, stores it, applies it to the running game and redraws what
 * shows it. The music and sound states are held in the dialog's flags, in AudioControl's switches
 * and in PlayerPrefs, and the two toggles write all three together. A change of language goes
 * through ChangeLanguage, which loads the dictionary first and then redraws the dialog and the
 * current map. Opening the dialog takes the same route, so its texts and marks are fresh at every
 * opening.
 */
#include "meta/DialogSetting.h"

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "presentation/FactoryTexts.h"
#include "core/TextSize.h"
#include "core/VariableSystem.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "meta/DialogConfirm.h"
#include "meta/DialogLoading.h"
#include "meta/MissionControl.h"
#include "core/LoadingScene.h"
#include "engine/Templates.h"
#include "social/DataCache.h"
#include "social/DFB.h"
#include "presentation/AudioControl.h"

namespace {
// These two arrays run in parallel: ShowChoices compares the language with kLanguages[i] and marks
// the button at kLanguageButtons[i]. A further language needs an entry at the same index in both,
// and a higher bound in that loop.
const char* const kLanguages[] = {"English", "Vietnamese", "Chinese"};
const char* const kLanguageButtons[] = {"Main/LangEN", "Main/LangVI", "Main/LangZH"};
} // namespace

DialogSetting::DialogSetting()
{
    look.openSeconds = 0.3f;
    look.closeSeconds = 0.3f;
}

void DialogSetting::Awake()
{
    DialogAbs::Awake();
    musicOn = AudioControl::musicEnable;
    soundOn = AudioControl::soundEnable;
    AddHandler("ButtonClose", [this] { HideDialogSetting(); });
    AddHandler("MusicButton", [this] { MusicButton(); });
    AddHandler("SoundButton", [this] { SoundButton(); });
    AddHandler("LanguageEnglish", [this] { LanguageButton("English"); });
    AddHandler("LanguageVietnamese", [this] { LanguageButton("Vietnamese"); });
    AddHandler("LanguageChinese", [this] { LanguageButton("Chinese"); });
    AddHandler("TextNormal", [this] { TextSizeButton(0); });
    AddHandler("TextLarge", [this] { TextSizeButton(1); });
    AddHandler("ButtonHelp", [this] { ButtonHelp(); });
    AddHandler("ButtonInfo", [this] { ButtonInfo(); });
    AddHandler("ButtonFB", [this] { ButtonFB(); });
    BodyText(ChildLabel("Main/TextSizeTitle"));
    BodyText(ChildLabel("Main/LanguageTitle"));
}

void DialogSetting::ShowDialog(CallBackShowDialog callback)
{
    // The stored switches replace what Awake took from AudioControl; a player who never touched
    // them gets 1, which is on. They must be read before ChangeLanguage, which draws both switches
    // from these flags.
    musicOn = engine::PlayerPrefs::GetInt(AudioControl::key_music_enable, 1) == 1;
    soundOn = engine::PlayerPrefs::GetInt(AudioControl::key_sound_enable, 1) == 1;
    DialogAbs::ShowDialog(std::move(callback));
    ChangeLanguage();
}

void DialogSetting::ShowDialogSetting() { ShowDialog(); }
void DialogSetting::HideDialogSetting() { HideDialog(); }

void DialogSetting::OnHidden() { DialogLoading::HideMapLoading(); }

void DialogSetting::MusicButton()
{
    AdvertisingSystem::Control(AD::Native, "107");
    // The flag flips first, and the steps below pass the new value on to AudioControl and, as 1 or
    // 0, to PlayerPrefs. ShowDialog reads the same key, so without the save the next opening would
    // show the old state.
    musicOn = !musicOn;
    AudioControl::musicEnable = musicOn;
    engine::PlayerPrefs::SetInt(AudioControl::key_music_enable, musicOn ? 1 : 0);
    if (musicOn)
        AudioControl::ResumeAllMusic();
    else
        AudioControl::StopAllMusic();
    ShowSwitch("Music", musicOn);
}

void DialogSetting::SoundButton()
{
    AdvertisingSystem::Control(AD::Native, "107");
    // Same steps as for the music but under a key of its own, so one can be off while the other is
    // on.
    soundOn = !soundOn;
    AudioControl::soundEnable = soundOn;
    engine::PlayerPrefs::SetInt(AudioControl::key_sound_enable, soundOn ? 1 : 0);
    if (soundOn)
        AudioControl::ResumeAllSound();
    else
        AudioControl::StopAllSound();
    ShowSwitch("Sound", soundOn);
}

void DialogSetting::LanguageButton(const std::string& language)
{
    AudioControl::DPlaySound("Click 1");
    // The full English word is the value compared in ShowChoices, so it has to be set before
    // ChangeLanguage; a spelling that kLanguages lacks would leave all three buttons unmarked.
    VariableSystem::language = language;
    VariableSystem::SaveData();
    ChangeLanguage();
    FactoryTexts::SetLaguage();
}

void DialogSetting::TextSizeButton(int size)
{
    AudioControl::DPlaySound("Click 1");
    TextSize::Set(size);
    ApplyTextSize();
    ShowChoices();
}

void DialogSetting::ShowSwitch(const std::string& name, bool on)
{
    // The sprite name is put together from the switch and its state: "Music" with on false gives
    // "Common/Panels/MusicOff". A child that the template lacks is skipped.
    if (engine::Object* o = Child("Main/" + name))
        if (auto* image = o->GetComponent<engine::Image>())
            image->SetSprite(std::string("Common/Panels/") + name + (on ? "On" : "Off"));
    // On and Off are separate captions, and just one of the two is active at a time.
    if (engine::Object* label = Child("Main/" + name + "/On")) label->SetActive(on);
    if (engine::Object* label = Child("Main/" + name + "/Off")) label->SetActive(!on);
}

void DialogSetting::ShowChoices()
{
    // The chosen language and size stand out; the others stay plain.
    for (int i = 0; i < 3; i++)
        if (engine::Object* mark = Child(std::string(kLanguageButtons[i]) + "/Chosen"))
            mark->SetActive(VariableSystem::language == kLanguages[i]);
    // 0 and 1 are the values the two size handlers pass to TextSizeButton; another size would
    // leave both marks hidden.
    if (engine::Object* mark = Child("Main/TextNormal/Chosen")) mark->SetActive(TextSize::textSize == 0);
    if (engine::Object* mark = Child("Main/TextLarge/Chosen")) mark->SetActive(TextSize::textSize == 1);
}

void DialogSetting::ChangeLanguage()
{
    // The dictionary is loaded before the reference to it is taken, so the texts below are looked
    // up in the language just chosen.
    MissionControl::LoadLanguage();
    const LanguageDictionary& text = *MissionControl::Language;
    SetText("Main/Background/Logo/Name", text["SETTING"]);
    SetText("Main/Music/Label", text["Music"]);
    SetText("Main/Sound/Label", text["Sound"]);
    SetText("Main/Help/Label", text["Help"]);
    SetText("Main/Info/Label", text["Info"]);
    SetText("Main/LanguageTitle", text["LANGUAGE"]);
    SetText("Main/TextSizeTitle", text["Text_size"]);
    SetText("Main/TextNormal/Label", text["Text_normal"]);
    SetText("Main/TextLarge/Label", text["Text_large"]);
    // The names serve as path parts here, giving "Main/Music/On", "Main/Music/Off" and the same
    // pair for Sound. Both captions get their text, even the hidden one, so a later toggle only
    // has to switch between them.
    for (const char* name : {"Music", "Sound"}) {
        SetText(std::string("Main/") + name + "/On", text["ON"]);
        SetText(std::string("Main/") + name + "/Off", text["OFF"]);
    }
    ShowSwitch("Music", musicOn);
    ShowSwitch("Sound", soundOn);
    ShowChoices();
    // With no current map only the dialog itself is redrawn.
    if (MissionControl* map = MissionControl::Current()) map->RedrawTexts();
}

void DialogSetting::Update()
{
    // Written on every update, so the label follows a login or logout that completes while the
    // dialog is open.
    SetText("Main/Fb/Label", (*MissionControl::Language)[DFB::IsLoggedIn() ? "Logout" : "Login"]);
}

void DialogSetting::ButtonHelp()
{
    AudioControl::DPlaySound("Click 1");
    // The help dialog is reached through its DialogAbs base, so its own class need not be known
    // here. When the object or the component is not found, the tap only makes its sound.
    if (engine::Object* help = MissionControl::DialogRoot("DialogHelp"))
        if (auto* dialog = help->GetComponent<DialogAbs>()) dialog->ShowDialog();
}

void DialogSetting::ButtonInfo()
{
    AudioControl::DPlaySound("Click 1");
    if (engine::Object* info = MissionControl::DialogRoot("DialogInfo"))
        if (auto* dialog = info->GetComponent<DialogAbs>()) dialog->ShowDialog();
}

void DialogSetting::ButtonFB()
{
    AudioControl::DPlaySound("Click 1");
    // A player who is not logged in is handed to the map's login and never reaches the logout
    // question below.
    if (!DFB::IsLoggedIn()) {
        // The map's login, which says when the network cannot be reached.
        if (MissionControl* map = MissionControl::Current()) map->LoginButton(false);
        ChangeLanguage();
        return;
    }
    // Saved before the question is asked, so it happens whatever the player answers.
    DataCache::SaveAchievementCache(true);
    engine::Object* box = engine::Templates::Instantiate("Common/DialogConfirm");
    auto* confirm = box ? box->GetComponent<DialogConfirm>() : nullptr;
    if (!confirm) return;
    const LanguageDictionary& text = *MissionControl::Language;
    // The order matters: the session ends and the user's data and friends go before the
    // achievements are fetched again, and the scene is loaded last, so it starts from the cleared
    // state. The callback captures nothing, so it does not depend on this dialog still existing.
    confirm->ShowDialog(text["Logout"], text["Logout_confirm"], [] {
        DFB::FBLogout();
        DataCache::DeleteUserData();
        MissionControl::IdUserFriends.clear();
        DataCache::GetAchievementCacheData();
        LoadingScene::ShowLoadingScene("Mission", true);
    }, {});
}
