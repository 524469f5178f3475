/*
 * Builds and runs the mission map: sections of mission buttons, the heart and diamond counters,
 * the login state and the dialogs over them. Awake publishes the instance through current_ and
 * builds the buttons, which Start then fills with saved results and avatars. Update polls the back
 * key, the heart clock, the login state and the retry flag each frame. Static methods and network
 * callbacks reach the screen through Current(), which is null while no map is awake. Process-wide
 * counters and flags such as countShowRate and showDialogTryAgain carry requests from one scene to
 * the next.
 */
#include "meta/MissionControl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "ads/Analytics.h"
#include "core/AchievementCounters.h"
#include "core/CommonObjectScript.h"
#include "core/DString.h"
#include "core/Lifecycle.h"
#include "core/LoadingScene.h"
#include "core/TextSize.h"
#include "core/VariableSystem.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Time.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/ScrollView.h"
#include "engine/StateRegistry.h"
#include "engine/StateTable.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "meta/BackgroundMission.h"
#include "meta/DataMissionControlNew.h"
#include "meta/DialogAbs.h"
#include "meta/DialogAchievement.h"
#include "meta/DialogConfirm.h"
#include "meta/DialogEventFriend.h"
#include "meta/DialogLoading.h"
#include "meta/DialogLogin.h"
#include "meta/DialogMessage.h"
#include "meta/DialogSelectFriend.h"
#include "meta/DialogMission.h"
#include "meta/DialogSetting.h"
#include "meta/DialogShare.h"
#include "meta/ItemMission.h"
#include "meta/SocialLogin.h"
#include "presentation/AudioControl.h"
#include "social/DFB.h"
#include "social/DHS.h"
#include "social/DataCache.h"

#include <nlohmann/json.hpp>

namespace {

// The awake map, not owned here. Awake sets it and OnDestroy clears it.
MissionControl* current_ = nullptr;

// Width of one map section in content units. BuildMap spaces both the sections and the missions
// inside them from it.
constexpr float kSectionWidth = 1600;
// The first mission of each section (the last section runs to the end of the map).
constexpr int kSectionFirst[MissionControl::SectionCount] = {1, 16, 31, 48, 57, 67, 81, 87};

// Keeps the last section whose first mission is not above the given one, which relies on
// kSectionFirst being in ascending order. Mission 30 passes 1 and 16 but not 31, so it gives
// section 2. A number below 1 gives section 1 and one beyond the map gives the last section.
int SectionOf(int mission)
{
    int section = 1;
    for (int i = 0; i < MissionControl::SectionCount; i++)
        if (mission >= kSectionFirst[i]) section = i + 1;
    return section;
}

// Dialogs live as scene roots, some of them inactive until shown.
engine::Object* Root(const std::string& name)
{
    // Objects already marked destroyed can still be in the root list, so they are passed over.
    // Otherwise a dialog on its way out could be returned.
    for (engine::Object* root : engine::World::Get().roots())
        if (root->name() == name && !root->isDestroyed()) return root;
    return nullptr;
}

// Null covers both a missing root and a root without a dialog component, so callers need a single
// check.
DialogAbs* DialogOf(const std::string& name)
{
    engine::Object* root = Root(name);
    return root ? root->GetComponent<DialogAbs>() : nullptr;
}

// Everything the map's back key closes at once (the briefing and the shop close one by one).
const char* const kDialogs[] = {"DialogSetting",     "DialogHelp",      "DialogInfo",        "DialogShare",
                                "DialogRefill",      "DialogAchievement", "DialogDailyGift", "DialogSpecialGift",
                                "DialogEventFriend"};

void SetLabel(engine::Object* root, const std::string& path, const std::string& text)
{
    if (!root) return;
    if (engine::Transform* t = root->transform.Find(path))
        if (auto* label = t->gameObject().GetComponent<engine::Label>()) label->SetText(text);
}

// A message box with one button. Both callbacks are empty, so pressing OK runs nothing of the
// map's.
void ShowConfirmOk(const std::string& title, const std::string& text)
{
    engine::Object* box = engine::Templates::Instantiate("Common/DialogConfirm");
    if (auto* confirm = box ? box->GetComponent<DialogConfirm>() : nullptr) confirm->ShowDialogHideCancel(title, text, {}, {});
}

} // namespace

// ---------------------------------------------------------------- process-wide

void MissionControl::LoadLanguage()
{
    // Each dictionary is loaded once, so later calls only point Language at the right one. Call
    // this again after VariableSystem::language changes, or texts stay in the old language. Any
    // value other than "Vietnamese" or "Chinese" falls back to English.
    if (!LanguageEN.IsLoaded()) LanguageEN.Load("Mission/Language/EN");
    if (!LanguageVI.IsLoaded()) LanguageVI.Load("Mission/Language/VI");
    if (!LanguageZH.IsLoaded()) LanguageZH.Load("Mission/Language/ZH");
    if (VariableSystem::language == "Vietnamese") Language = &LanguageVI;
    else if (VariableSystem::language == "Chinese") Language = &LanguageZH;
    else Language = &LanguageEN;
}

void MissionControl::ResetAllItem()
{
    // What gets reset is decided by the state declared under "boosters", not by a list here.
    engine::StateRegistry::ResetDeclared("boosters");
}

void MissionControl::ShowTryAgain()
{
    LoadingScene::ShowLoadingScene("Mission", true);
    // Only a request: the next map's Update sees the flag, clears it and presses the button of the
    // mission in VariableSystem::mission. While it is set, Start also holds back the rate prompt.
    showDialogTryAgain = true;
}

void MissionControl::AddHeartButton()
{
    AdvertisingSystem::Control(AD::Native, "101");
    AudioControl::DPlaySound("Click 1");
    // Five is the full set of hearts. Below it the refill dialog opens, and at five the player is
    // only told so.
    if (VariableSystem::heart < 5) {
        if (DialogAbs* refill = DialogOf("DialogRefill"))
            refill->ShowDialog();
        else
            engine::Log::Info("map: no refill dialog on this screen");
        return;
    }
    ShowConfirmOk((*Language)["REFILL"], (*Language)["Heart_full"]);
}

void MissionControl::ShowAskForFriend()
{
    MissionControl* map = Current();
    if (!map) return;
    // Logged out: the login prompt first.
    if (!DFB::IsLoggedIn()) {
        map->ShowLoginDialog();
        return;
    }
    if (DialogSelectFriend* dialog = DialogSelectFriend::Open()) dialog->ShowDialogAskFriend();
}

// Logged out, this goes straight into the login, while ButtonInviteFriend and ShowAskForFriend
// open the login prompt first.
void MissionControl::ButtonHelpFriend()
{
    AudioControl::DPlaySound("Click 1");
    if (!DFB::IsLoggedIn()) {
        LoginButton(false);
        return;
    }
    if (DialogSelectFriend* dialog = DialogSelectFriend::Open()) dialog->ShowDialogHelpFriend();
}

void MissionControl::ButtonInviteFriend()
{
    AudioControl::DPlaySound("Click 1");
    if (!DFB::IsLoggedIn()) {
        ShowLoginDialog();
        return;
    }
    if (DialogSelectFriend* dialog = DialogSelectFriend::Open()) dialog->ShowDialogInviteFriend();
}

// Builds the comma-separated id list used by the server request. With friends 11 and 12 and the
// player 7, it becomes "11,12,7". A failed or malformed answer returns early, leaving the old list
// and getFriendlistFinish untouched. The callback captures nothing and writes only static state,
// so it does not need the map to be there when the answer arrives.
void MissionControl::GetFriendsList()
{
    DFB::API("v2.2/me/friends?fields=id,name", [](const engine::HttpResponse& r) {
        if (!r.error.empty()) return;
        const std::optional<engine::Json> answer = engine::ParseJson(r.body);
        const engine::Json* data = answer ? engine::GetMember(*answer, "data") : nullptr;
        if (!data || !data->is_array()) return;
        std::string ids;
        int friends = 0;
        for (const engine::Json& f : *data) {
            const std::string id = engine::GetString(f, "id");
            // The player's own id is skipped here because it is appended once after the loop, and
            // it must not count as a friend.
            if (!DFB::IsCacheableId(id) || id == DFB::UserId) continue;
            ids += id + ",";
            ++friends;
        }
        // The player's own id always goes too, so the server lists the player with no friends.
        IdUserFriends = ids + DFB::UserId;
        DataMissionControlNew::getFriendlistFinish = true;
        // The stored total is a high-water mark. With 5 stored, 7 friends store 7 and raise the
        // event, while 4 friends change nothing, so regaining lost friends does not raise it
        // again.
        if (friends > engine::PlayerPrefs::GetInt(DialogEventFriend::key_data_total_friend, 0)) {
            engine::PlayerPrefs::SetInt(DialogEventFriend::key_data_total_friend, friends);
            DialogEventFriend::hasEvent = true;
        }
    });
}

engine::Object* MissionControl::DialogRoot(const std::string& name) { return Root(name); }

std::string MissionControl::GetParentItemMission(int mission) { return "Background" + std::to_string(SectionOf(mission)); }

// Looks a mission's button up by the names BuildMap gives: mission 16 is at
// "Map/Content/Background2/MissionItem/16". Returns null without a map, for numbers below 1 and
// for buttons that were not built, so callers must check.
ItemMission* MissionControl::FindItem(int mission)
{
    MissionControl* map = Current();
    if (!map || mission < 1) return nullptr;
    engine::Transform* t =
        map->transform().Find("Map/Content/" + GetParentItemMission(mission) + "/MissionItem/" + std::to_string(mission));
    return t ? t->gameObject().GetComponent<ItemMission>() : nullptr;
}

// The cache is indexed from 0 and missions from 1, hence m - 1. max_mission becomes the number of
// cached entries, capped at MAX_MISSION, not the number of open ones. Entries whose Open is not 1
// keep the look that Setup gave them.
void MissionControl::ShowStarMission()
{
    DataCache::GetMissionDataCache();
    const int n = std::min(static_cast<int>(DataCache::dataMissionCache.size()), MAX_MISSION);
    max_mission = n;
    for (int m = 1; m <= n; m++) {
        const MissionDataSave& d = DataCache::dataMissionCache[m - 1];
        if (d.Open != 1) continue;
        if (ItemMission* item = FindItem(m)) item->SetData(d);
    }
}

// Places the avatars of the player and friends, then scrolls to the mission of interest. All old
// avatars are removed first, so a repeated call does not pile them up.
void MissionControl::ShowCurrentMission()
{
    for (int m = 1; m <= MAX_MISSION; m++)
        if (ItemMission* item = FindItem(m)) item->RemoveAllAvatar();
    DataCache::GetCurrentMission();
    ItemMission* mine = nullptr;
    for (const CurrentMission& entry : DataCache::dataCurrentMission) {
        int mission = 0;
        try {
            // The mission number is stored as text. stoi throws on empty, non-numeric or
            // out-of-range text, and such an entry is skipped without losing the rest.
            mission = std::stoi(entry.Mission);
        } catch (...) {
            continue;
        }
        ItemMission* item = FindItem(mission);
        if (!item) continue;
        // "Me" marks the player's own entry and is no real id, so it is let through before the id
        // check that other entries must pass.
        if (entry.FB_id != "Me" && !DFB::IsCacheableId(entry.FB_id)) continue;
        item->AddAvatar(avatarTemplate, entry.FB_id);
        if (entry.FB_id != "Me") continue;
        item->SetCurrentMission();
        mine = item;
    }
    // A mission chosen in this run takes over as the scroll target. The current-mission marker
    // stays on the player's own entry.
    if (VariableSystem::mission > 0)
        if (ItemMission* playing = FindItem(VariableSystem::mission)) mine = playing;
    MissionControl* map = Current();
    if (!map || !mine) return;
    const engine::Transform& item = mine->transform();
    // A button sits in the MissionItem holder, so the section is two levels up. The button's x is
    // relative to its section and the section's to the content, so the two are added.
    const engine::Transform* section = item.parent() ? item.parent()->parent() : nullptr;
    const float x = item.localPosition.x + (section ? section->localPosition.x : 0);
    // Section 1 starts at x = -640, so adding 640 gives the distance from the map's left edge.
    // Mission 16 lies at -680 in section 2, whose x is 1760: 1080 + 640 = 1720.
    map->ScrollToContentX(x + 640);
}

std::string MissionControl::FullText() { return DString::ForLanguage("Full", "Đầy", "满的"); }

// Advances the heart timer and returns the text to show: the full word or the time left. It
// compares stored wall-clock time rather than counting frames, so hearts also fall due while the
// game is closed. Update calls it every frame, and a call before the due time changes nothing.
std::string MissionControl::RunHeartClock(std::int64_t now)
{
    // A reference, so the full check after AddHeart reads the live count and not an earlier copy.
    int& heart = VariableSystem::heart;
    if (heart >= 5) {
        heart = 5;
        return FullText();
    }
    const int interval = AudioControl::max_time_receive_heat;
    // Seconds past the due time: negative while still waiting, positive once a heart is due.
    const std::int32_t d = static_cast<std::int32_t>(now) - static_cast<std::int32_t>(AudioControl::time_add_heart);
    // Sets the next due time one interval from now and stores it at once, so the wait survives a
    // restart of the game.
    auto restart = [&] {
        AudioControl::time_add_heart = now + interval;
        engine::PlayerPrefs::SetString(AudioControl::key_time_add_heart, std::to_string(AudioControl::time_add_heart));
    };
    if (d <= 0) {
        // A wall clock set back would stretch the wait past one heart's interval: the
        // wait starts again from one interval, and no heart comes from it.
        if (-static_cast<std::int64_t>(d) > interval) {
            restart();
            return DString::ConvertSecondsToMinute(static_cast<float>(interval));
        }
        return DString::ConvertSecondsToMinute(static_cast<float>(-static_cast<std::int64_t>(d)));
    }
    // The heart that was due counts as one, plus one for each whole interval since. With an
    // interval of 600 and d = 1250, due is 1250 / 600 + 1 = 3. A player with 1 heart gets all 3,
    // while one with 4 gets just 1, because the grant is capped at what is missing from five.
    const int due = d / interval + 1;
    AudioControl::AddHeart(std::min(5 - heart, due));
    if (heart >= 5) return FullText();
    // What had run of the next interval is dropped: the next heart is a full interval away.
    restart();
    return DString::ConvertSecondsToMinute(static_cast<float>(interval));
}

MissionControl* MissionControl::Current() { return current_; }

bool MissionControl::DeveloperKeys()
{
#ifdef TILLMART_DEV_KEYS
    return true;
#else
    return false;
#endif
}

void MissionControl::DeclareState()
{
    engine::StateTable t("map");
    t.Int("max_mission", max_mission, 0, MAX_MISSION).ResetOn(Lifecycle::Run, 0);
    t.Int("countShowRate", countShowRate, 0, 1000000).ResetOn(Lifecycle::Run, 0);
    t.Int("countShowDialogLogin", countShowDialogLogin, 0, 1000000).ResetOn(Lifecycle::Run, 0);
    t.Bool("showDialogTryAgain", showDialogTryAgain).ResetOn(Lifecycle::Run, false);
    // When the next heart is due (Unix seconds); a write is stored as the game stores it.
    t.Custom(
        "timeAddHeart", [] { return nlohmann::json(AudioControl::time_add_heart); },
        [](const std::string& sub, const nlohmann::json& v, std::string& e) {
            // Only the whole value can be written, so a sub-path is refused along with anything
            // that is not an integer.
            if (!sub.empty() || !v.is_number_integer()) {
                e = "expected whole seconds";
                return false;
            }
            AudioControl::time_add_heart = v.get<std::int64_t>();
            engine::PlayerPrefs::SetString(AudioControl::key_time_add_heart, std::to_string(AudioControl::time_add_heart));
            return true;
        });
    // Entries below belong to the awake map and are resolved through Current() on use. Without one
    // they answer "no mission map".
    auto map = t.Instances<MissionControl>(&MissionControl::Current, "no mission map");
    map.Custom(
        "scroll", [](MissionControl& m) { return nlohmann::json(m.ScrollX()); },
        [](MissionControl& m, const std::string& sub, const nlohmann::json& v, std::string& e) {
            if (!sub.empty() || !v.is_number()) {
                e = "expected a number";
                return false;
            }
            m.SetScrollX(v.get<float>());
            return true;
        });
    map.Custom("maxScroll", [](MissionControl& m) {
        return nlohmann::json(m.scroll ? m.scroll->MaxScroll().x : 0.f);
    });
    map.Custom("selectFriendOpen", [](MissionControl&) {
        DialogSelectFriend* d = DialogSelectFriend::Find();
        return nlohmann::json(d && d->Show);
    });
    map.Custom("selectFriendRows", [](MissionControl&) {
        DialogSelectFriend* d = DialogSelectFriend::Find();
        return nlohmann::json(d ? d->Rows() : 0);
    });
    // Writing a dialog's name opens it the way its button does; "none" closes them all.
    map.Custom(
        "openDialog", [](MissionControl& m) { return nlohmann::json(m.OpenDialog()); },
        [](MissionControl& m, const std::string& sub, const nlohmann::json& v, std::string& e) {
            const std::string name = v.is_string() ? v.get<std::string>() : "";
            if (!sub.empty() || name.empty()) {
                e = "expected a dialog's name or \"none\"";
                return false;
            }
            if (name == "none") {
                m.HideAllDialogs();
                if (DialogAbs* briefing = DialogOf("DialogMission")) briefing->HideDialog();
                if (DialogAbs* shop = DialogOf("DialogShop")) shop->HideDialog();
                return true;
            }
            if (name == "DialogSetting") {
                m.SettingButton();
                return true;
            }
            DialogAbs* dialog = DialogOf(name);
            // The briefing is refused here because it does not open by itself. A mission's button
            // brings it up, as Update does for a retry.
            if (!dialog || name == "DialogMission") {
                e = "no dialog \"" + name + "\" that opens by itself on this map";
                return false;
            }
            dialog->ShowDialog();
            return true;
        });
    map.Custom("heartClock", [](MissionControl& m) { return nlohmann::json(m.timeLifeText); });
    // Mission starts bring the login and rate prompts nearer.
    Lifecycle::OnRaise("map prompts", Lifecycle::MissionStarted, [] {
        countShowRate++;
        countShowDialogLogin++;
    });
}

// ---------------------------------------------------------------- the screen

void MissionControl::Awake()
{
    // Must be set before anything calls FindItem, which finds the map through Current().
    current_ = this;
    auto label = [this](const std::string& path) -> engine::Label* {
        engine::Transform* t = transform().Find(path);
        return t ? t->gameObject().GetComponent<engine::Label>() : nullptr;
    };
    lbLife = label("Heart/Label");
    lbTimeLife = label("Heart/Time");
    lbDiamond = label("Diamond/Label");
    if (engine::Transform* t = transform().Find("Map")) scroll = t->gameObject().GetComponent<engine::ScrollView>();
    // The names bind the layout's buttons to these methods, so renaming one here means renaming it
    // in the layout too.
    AddHandler("HomeButton", [this] { HomeButton(); });
    AddHandler("AddHeartButton", [] { AddHeartButton(); });
    AddHandler("SettingButton", [this] { SettingButton(); });
    AddHandler("ButtonAchievement", [this] { ButtonAchievement(); });
    AddHandler("ButtonGift", [this] { ButtonGift(); });
    AddHandler("ButtonShop", [this] { ButtonShop(); });
    AddHandler("LoginButton", [this] { LoginButton(false); });
    AddHandler("ButtonShowMessage", [this] { ButtonShowMessage(); });
    AddHandler("ButtonHelpFriend", [this] { ButtonHelpFriend(); });
    AddHandler("ButtonEvent", [this] { ButtonEvent(); });
    AddHandler("ButtonInviteFriend", [this] { ButtonInviteFriend(); });
    // The buttons are built in Awake so that they exist when Start looks them up to fill in
    // results, avatars and texts.
    BuildMap();
}

// Creates the sections side by side and spreads each one's missions evenly across it. The object
// names set here are the path FindItem searches, so both must change together. A missing content
// object or section template ends the build, while a missing holder or item skips only that part.
void MissionControl::BuildMap()
{
    engine::Transform* contentT = transform().Find("Map/Content");
    if (!contentT) return;
    engine::Object* content = &contentT->gameObject();
    for (int s = 1; s <= SectionCount; s++) {
        engine::Object* section = engine::Templates::Instantiate(sectionTemplate, content);
        if (!section) return;
        section->SetName("Background" + std::to_string(s));
        // Section centres lie one width apart, starting half a width in from the left edge at
        // -640. Section 1 is centred at 160 and section 2 at 1760.
        section->transform.localPosition = {-640 + kSectionWidth / 2 + (s - 1) * kSectionWidth, 0, 0};
        if (auto* image = section->GetComponent<engine::Image>()) image->SetSprite("Meta/Map/Section" + std::to_string(s));
        if (auto* background = section->GetComponent<BackgroundMission>())
            background->visibleHalfWidth = kSectionWidth / 2 + 640;
        engine::Transform* holder = section->transform.Find("MissionItem");
        if (!holder) continue;
        const int first = kSectionFirst[s - 1];
        // A section ends just before the next one begins, and the last runs to MAX_MISSION.
        // Section 1 holds missions 1 to 15.
        const int last = s < SectionCount ? kSectionFirst[s] - 1 : MAX_MISSION;
        const int count = last - first + 1;
        // Leaves a margin of 120 at each side. For the 15 missions of section 1 the step is 1360 /
        // 14, about 97, from x = -680 to 680. The count check avoids dividing by zero in a section
        // with a single mission.
        const float usable = kSectionWidth - 240;
        const float step = count > 1 ? usable / (count - 1) : 0;
        for (int m = first; m <= last; m++) {
            engine::Object* item = engine::Templates::Instantiate(itemTemplate, &holder->gameObject());
            if (!item) continue;
            const int k = m - first;
            // Two rows in turn, on a gentle wave, so neighbours never share a touch.
            const float wave = 30 * std::sin(0.7f * static_cast<float>(m));
            const float y = (k % 2 == 0 ? 80.f : -120.f) + wave;
            item->SetName(std::to_string(m));
            item->transform.localPosition = {-usable / 2 + k * step, y, 0};
            if (auto* mission = item->GetComponent<ItemMission>()) mission->Setup();
        }
    }
}

// Order matters: a language is settled and loaded before texts are drawn, and results are filled
// in before the avatars and scrolling.
void MissionControl::Start()
{
    Analytics::LogScreen("Mission");
    if (VariableSystem::language.empty()) VariableSystem::language = "English";
    LoadLanguage();
    TextSize::Load();
    RedrawTexts();
    ShowStarMission();
    ShowCurrentMission();
    // Due from the seventh mission start on. During a retry the prompt is held back and the
    // counter kept, so it can still come on a later visit.
    if (countShowRate > 6 && !showDialogTryAgain) {
        countShowRate = 0;
        ShowRateDialog();
    }
    AudioControl::DPlayMusicInstance("Nhac menu", true, false, 1);
    timeLifeText = RunHeartClock(DString::GetTimeNow());
    if (DialogLogin* login = DialogLogin::Find()) {
        login->onLogin = [this] { LoginButton(false); };
        login->onNothank = [this] {
            AudioControl::DPlaySound("Click 1");
            HideLoginDialog();
        };
    }
    DialogEventFriend::CheckEvent();
}

void MissionControl::OnDestroy()
{
    // Another map may already have taken current_ when this one goes, and its pointer must not be
    // cleared.
    if (current_ == this) current_ = nullptr;
    VariableSystem::SaveData();
    // An achievement cache that was not loaded is not written out.
    if (DataCache::IsAchievementLoaded()) DataCache::SaveAchievementCache(false);
}

void MissionControl::RedrawTexts()
{
    const LanguageDictionary& text = *Language;
    SetLabel(&gameObject(), "Login/Label", text["LOGIN"]);
    for (int m = 1; m <= MAX_MISSION; m++)
        if (ItemMission* item = FindItem(m))
            SetLabel(&item->gameObject(), "Button/Soon", DString::ForLanguage("Soon", "Sắp có", "即将推出"));
}

DialogAbs* MissionControl::Dialog(const std::string& name) const { return DialogOf(name); }

std::string MissionControl::OpenDialog() const
{
    // The front one first: help and info open over the settings, the shop over the briefing.
    for (const char* name : {"DialogLogin", "DialogHelp", "DialogInfo", "DialogShop", "DialogSetting", "DialogShare",
                             "DialogRefill", "DialogAchievement", "DialogDailyGift", "DialogSpecialGift",
                             "DialogEventFriend", "DialogMission"})
        if (DialogAbs* dialog = Dialog(name); dialog && dialog->Show) return name;
    return "none";
}

void MissionControl::HideAllDialogs()
{
    for (const char* name : kDialogs)
        if (DialogAbs* dialog = Dialog(name); dialog && dialog->Show) dialog->HideDialog();
}

// Handles one layer per press, front to back: messages, the friend picker, the login prompt, the
// kDialogs group, then the shop over the briefing and the briefing itself. With none of those open
// it leaves for the menu. A new dialog has to be added to this chain or to kDialogs, or the press
// passes over it.
void MissionControl::Back()
{
    AudioControl::DPlaySound("Click 1");
    for (engine::Object* root : engine::World::Get().roots())
        if (root->name() == "DialogMessage" && !root->isDestroyed())
            if (auto* messages = root->GetComponent<DialogMessage>(); messages && messages->Show) {
                messages->HideDialog();
                return;
            }
    if (DialogSelectFriend* friends = DialogSelectFriend::Find(); friends && friends->Show) {
        friends->CloseButton();
        return;
    }
    if (DialogLogin* login = DialogLogin::Find(); login && login->Show) {
        HideLoginDialog();
        return;
    }
    // isViewPoppup counts as open even when no listed dialog is showing, so the press is used up
    // instead of leaving the map.
    bool any = CommonObjectScript::isViewPoppup;
    for (const char* name : kDialogs)
        if (DialogAbs* dialog = Dialog(name); dialog && dialog->Show) any = true;
    if (any) {
        HideAllDialogs();
        return;
    }
    if (auto* briefing = Dialog("DialogMission"); briefing && briefing->Show) {
        if (auto* shop = Dialog("DialogShop"); shop && shop->Show)
            shop->HideDialog();
        else if (auto* mission = dynamic_cast<DialogMission*>(briefing))
            mission->HideDialogMission();
        else
            briefing->HideDialog();
        return;
    }
    LoadingScene::ShowLoadingScene("Menu", true);
}

void MissionControl::Update()
{
    const LoadingScene* overlay = LoadingScene::Current();
    const bool covered = overlay && overlay->show;
    // While the loading overlay shows, the back key is ignored, so a scene change under way is not
    // joined by a second one.
    if (!covered && engine::Input::BackPressed()) Back();

    timeLifeText = RunHeartClock(DString::GetTimeNow());
    if (VariableSystem::heart < 0) VariableSystem::heart = 0;
    if (lbTimeLife) lbTimeLife->SetText(timeLifeText);
    if (lbLife) lbLife->SetText(std::to_string(VariableSystem::heart));
    if (lbDiamond) lbDiamond->SetText(std::to_string(VariableSystem::diamond));
    // The achievements' badge counts the levels waiting to be claimed.
    if (engine::Transform* badge = transform().Find("ButtonAchievement/Count")) {
        const int waiting = DialogAchievement::countachievement;
        badge->gameObject().SetActive(waiting >= 1);
        SetLabel(&badge->gameObject(), "Label", std::to_string(waiting));
    }

    if (DFB::IsLoggedIn()) {
        time_count_message += engine::Time::deltaTime();
        // Logged in, the messages are counted again every 30 seconds or so. The timer stands still
        // while logged out.
        if (time_count_message > 30) {
            time_count_message = 0;
            CountMessage();
        }
    }
    // Runs once per map, on the first frame the social library is ready, which can be well after
    // Start. Before that the login state cannot be shown.
    if (!showLogin && DFB::isInit) {
        showLogin = true;
        ShowLoggedIn();
        if (DFB::IsLoggedIn()) {
            GetFriendsList();
            CountMessage();
        } else {
            // Only noted here and opened below once the screen is free. The retry flag is cleared
            // further down in this method, so it can still be read here.
            promptLogin_ = countShowDialogLogin > 5 && !showDialogTryAgain;
        }
    }
    // The prompt waits until nothing else is open over the map (the day's gift opens first).
    if (promptLogin_ && DFB::IsLoggedIn()) promptLogin_ = false;
    if (promptLogin_) {
        const DialogLoading* veil = DialogLoading::Current();
        const bool busy = (veil && veil->isShow) || CommonObjectScript::isViewPoppup || OpenDialog() != "none";
        if (!busy) {
            promptLogin_ = false;
            ShowLoginDialog();
        }
    }
    DataMissionControlNew::Update();

    if (showDialogTryAgain) {
        // Cleared before the button is pressed, so one request opens the briefing only once.
        showDialogTryAgain = false;
        const int mission = VariableSystem::mission;
        if (ItemMission* item = FindItem(mission)) item->ItemMissionButton();
        AchievementCounters::AddDataAchievement(3, 1);
    }

#ifdef TILLMART_DEV_KEYS
    if (engine::Input::GetKeyDown("F")) ButtonGift();
    if (engine::Input::GetKeyDown("S")) ShowRateDialog();
#endif
}

float MissionControl::ScrollX() const { return scroll ? scroll->scrollOffset().x : 0.f; }

// Offsets run from 0 at the left end to minus the maximum scroll at the right. Values outside are
// clamped, so callers may pass any target.
void MissionControl::SetScrollX(float x)
{
    if (!scroll) return;
    const float most = scroll->MaxScroll().x;
    scroll->SetScrollOffset({std::clamp(x, -most, 0.f), 0});
}

// Puts the point 200 units in from the left end of the view. A point at 1720 gives an offset of
// -1520, and one at 120 would give 80, which is clamped to 0.
void MissionControl::ScrollToContentX(float x) { SetScrollX(-(x - 200)); }

// ---------------------------------------------------------------- buttons

void MissionControl::HomeButton()
{
    AdvertisingSystem::Control(AD::Native, "102");
    AudioControl::DPlaySound("Click 1");
    LoadingScene::ShowLoadingScene("Menu", true);
}

void MissionControl::SettingButton()
{
    AdvertisingSystem::Control(AD::TestNative, "101", true);
    AdvertisingSystem::Control(AD::Native, "101");
    AudioControl::DPlaySound("Click 1");
    if (DialogLoading* veil = DialogLoading::Current()) veil->ShowLoading(false);
    if (engine::Object* root = Root("DialogSetting"))
        if (auto* setting = root->GetComponent<DialogSetting>()) setting->ShowDialogSetting();
}

void MissionControl::ButtonAchievement()
{
    AudioControl::DPlaySound("Click 1");
    if (DialogAbs* dialog = Dialog("DialogAchievement")) dialog->ShowDialog();
}

void MissionControl::ButtonGift()
{
    AudioControl::DPlaySound("Click 1");
    if (DialogAbs* dialog = Dialog("DialogDailyGift")) dialog->ShowDialog();
}

void MissionControl::ButtonShop()
{
    AudioControl::DPlaySound("Click 1");
    if (DialogAbs* dialog = Dialog("DialogShop")) dialog->ShowDialog();
}

void MissionControl::ShowRateDialog()
{
    if (DialogAbs* rate = Dialog("DialogShare")) rate->ShowDialog();
}

// The argument is not used. There are three cases: before the library is ready it starts the
// initialisation and shows a box, already logged in it only refreshes the screen and friends, and
// otherwise it runs the login.
void MissionControl::LoginButton(bool)
{
    AudioControl::DPlaySound("Click 1");
    if (!DFB::isInit) {
        DFB::FBInit();
        ShowConfirm();
        return;
    }
    if (DFB::IsLoggedIn()) {
        HideLoginDialog();
        ShowLoggedIn();
        GetFriendsList();
        return;
    }
    SocialLogin::Run([](bool in) {
        // The login can end after the player has left the map, so the map is looked up again
        // instead of capturing this.
        MissionControl* map = Current();
        if (!map) return;
        if (!in) {
            SocialLogin::ShowFailed();
            return;
        }
        map->HideLoginDialog();
        map->ShowLoggedIn();
        map->CountMessage();
        // A login from the settings turns their button into the logout.
        if (engine::Object* root = Root("DialogSetting"))
            if (auto* setting = root->GetComponent<DialogSetting>(); setting && setting->Show) setting->ChangeLanguage();
    });
}

void MissionControl::ShowLoginDialog()
{
    // Reset first, so each showing starts a new count of mission starts, whichever button or
    // counter asked for it.
    countShowDialogLogin = 0;
    DialogLogin* login = DialogLogin::Find();
    if (!login) return;
    if (DialogLoading* veil = DialogLoading::Current()) veil->ShowLoading(false);
    login->ShowDialog();
}

// Does nothing unless the prompt is showing, so the login paths can call it without checking. The
// map's loading veil is taken away in the callback passed to HideDialog.
void MissionControl::HideLoginDialog()
{
    DialogLogin* login = DialogLogin::Find();
    if (!login || !login->Show) return;
    login->HideDialog([] { DialogLoading::HideMapLoading(); });
}

void MissionControl::ButtonEvent()
{
    AudioControl::DPlaySound("Click 1");
    if (DialogAbs* dialog = Dialog("DialogEventFriend")) dialog->ShowDialog();
}

// Swaps the login button for the message, help and invite buttons or back, and must be called
// after each change of login state.
void MissionControl::ShowLoggedIn()
{
    const bool in = DFB::IsLoggedIn();
    if (engine::Transform* login = transform().Find("Login")) login->gameObject().SetActive(!in);
    if (engine::Transform* messages = transform().Find("ButtonShowMessage")) messages->gameObject().SetActive(in);
    if (engine::Transform* help = transform().Find("ButtonHelpFriend")) help->gameObject().SetActive(in);
    if (engine::Transform* invite = transform().Find("ButtonInviteFriend")) invite->gameObject().SetActive(in);
}

// Asks for the waiting requests and updates the badge when the answer comes. The map is looked up
// then, as the one that asked may be gone.
void MissionControl::CountMessage()
{
    DFB::API("v2.2/me/apprequests?fields=id", [](const engine::HttpResponse& r) {
        MissionControl* map = Current();
        if (!map || !r.error.empty()) return;
        const std::optional<engine::Json> answer = engine::ParseJson(r.body);
        const engine::Json* data = answer ? engine::GetMember(*answer, "data") : nullptr;
        // A failed request has already returned and keeps the old count. An answer without a data
        // array counts as zero and hides the badge.
        map->countMessage = data && data->is_array() ? static_cast<int>(data->size()) : 0;
        engine::Transform* badge = map->transform().Find("ButtonShowMessage/Count");
        if (!badge) return;
        badge->gameObject().SetActive(map->countMessage > 0);
        SetLabel(&badge->gameObject(), "Label", DString::ForLanguage("NEW", "MỚI", "新"));
    });
}

void MissionControl::ButtonShowMessage()
{
    AudioControl::DPlaySound("Click 1");
    if (DialogMessage* dialog = DialogMessage::Open()) dialog->ShowDialog();
}

void MissionControl::ShowConfirm() { SocialLogin::ShowConfirm(); }
