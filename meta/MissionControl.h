#pragma once
// The mission map: the process-wide mission texts and counters, and the map screen's
// behaviour (100 mission buttons over eight sections, the heart clock, the counters and
// the buttons that open the dialogs between missions).
#include <cstdint>
#include <string>

#include "core/LanguageDictionary.h"
#include "engine/Component.h"

namespace engine { class Label; class Object; class ScrollView; }
class DialogAbs;
class ItemMission;

class MissionControl : public engine::Component {
public:
    static inline LanguageDictionary LanguageEN;
    static inline LanguageDictionary LanguageVI;
    static inline LanguageDictionary LanguageZH;
    // Points at LanguageVI, LanguageZH or LanguageEN, whichever the player's language selects.
    static inline LanguageDictionary* Language = &LanguageEN;

    // Number of entries of the saved mission results shown on the map.
    static inline int max_mission = 0;
    static inline int countShowDialogLogin = 0;
    // Mission starts since the rate prompt was last offered.
    static inline int countShowRate = 0;
    static inline bool showDialogTryAgain = false;
    static inline std::string IdUserFriends;
    static constexpr int MAX_MISSION = 100;
    static constexpr int SectionCount = 8;
    static inline const std::string itemTemplate = "Meta/ItemMission";
    static inline const std::string sectionTemplate = "Meta/BackgroundMission";
    static inline const std::string avatarTemplate = "Meta/Avatar";

    // Loads the three files the first time, then (every call) points Language at the
    // player's language, so a language change only needs to call it again.
    static void LoadLanguage();
    // The heart counter's plus: the refill dialog below 5 hearts, else the heart-full note.
    // The briefing calls it when the player has no heart.
    static void AddHeartButton();
    // Asking friends for lives: the login when logged out, else the friend picker.
    static void ShowAskForFriend();
    // Clears the six power-ups and every booster: modifiers last one mission.
    static void ResetAllItem();
    // Loads the map with the briefing of the current mission reopened.
    static void ShowTryAgain();

    // The section that holds mission m ("Background1" … "Background8").
    static std::string GetParentItemMission(int mission);
    // Stars and open missions from the local cache.
    static void ShowStarMission();
    // The player's own mark from the local cache, and the map scrolled to it.
    static void ShowCurrentMission();
    // A dialog of the screen by name: a scene root, active or not (null when missing).
    static engine::Object* DialogRoot(const std::string& name);
    // The map item of a mission on the map on screen, or null.
    static ItemMission* FindItem(int mission);

    // Heart refill against the wall clock: hearts due are added, the countdown text
    // ("mm:ss", or the full text at 5 hearts) is returned.
    static std::string RunHeartClock(std::int64_t now);
    // The countdown's text at 5 hearts.
    static std::string FullText();

    // Development builds answer the developer keys (F daily gift, S rate prompt; X on the menu).
    static bool DeveloperKeys();
    // The map on screen, or null.
    static MissionControl* Current();
    // "map.*": max_mission, the scroll, the open dialog, the heart clock's text.
    static void DeclareState();

    // Per screen.
    engine::Label* lbLife = nullptr;
    engine::Label* lbDiamond = nullptr;
    engine::Label* lbTimeLife = nullptr;
    engine::ScrollView* scroll = nullptr;
    bool showLogin = false;
    float time_count_message = 0;
    int countMessage = 0;
    std::string DialogConfirm = "Common/DialogConfirm";
    std::string timeLifeText;

    void HomeButton();
    void SettingButton();
    void ButtonAchievement();
    void ButtonGift();
    void ButtonShop();
    void LoginButton(bool hideLoading = false);
    // The login prompt over the veil; it comes back after more than five mission starts.
    void ShowLoginDialog();
    void HideLoginDialog();
    // The friend-count rewards.
    void ButtonEvent();
    void ShowConfirm();
    // The login button shows only while logged out.
    void ShowLoggedIn();
    // The friends' requests: lives received and asked for.
    void ButtonShowMessage();
    // Giving lives to friends who play.
    void ButtonHelpFriend();
    // Inviting friends who do not play yet.
    void ButtonInviteFriend();
    // The unread-requests badge on the message button.
    void CountMessage();
    // The friends who play, for the server's rankings and the map's avatars.
    static void GetFriendsList();
    void ShowRateDialog();
    void HideAllDialogs();
    // The map's own texts in the current language.
    void RedrawTexts();
    // Name of the front dialog that is open ("none" when none).
    std::string OpenDialog() const;
    float ScrollX() const;
    void SetScrollX(float x);
    // Scrolls so that the map point x (content pixels from its left edge) is near the left.
    void ScrollToContentX(float x);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The login prompt is due on this screen, once nothing else is open.
    bool promptLogin_ = false;
    void BuildMap();
    void Back();
    DialogAbs* Dialog(const std::string& name) const;
};
