/*
 * Plays the host's part on a desktop: Call finds a command in a table and runs its method, which
 * draws a placeholder or answers through AdAndroidMessage. The overlay string names the one thing
 * on top, be it interstitial, video or exit question; banner and toast are kept apart from it.
 * Methods change this state first and then call Redraw, which sets the banner and overlay nodes
 * from it. Update counts the toast and the video down.
 */
#include "ads/DesktopAdHost.h"

#include <cmath>
#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "ads/AD.h"
#include "ads/AdAndroidMessage.h"
#include "ads/AdLanguage.h"
#include "ads/AdShow.h"
#include "engine/Application.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/StateTable.h"
#include "engine/Templates.h"
#include "engine/Time.h"

namespace {

// Set in Awake and cleared in OnDestroy; it lets the static functions and the state table's write
// hook reach the object.
DesktopAdHost* liveHost = nullptr;

// Loaded at the first call and kept for the run, so later edits to the file need a restart. A
// missing or malformed file gives an empty object and a single warning.
const nlohmann::json& Settings()
{
    static nlohmann::json settings = [] {
        const std::optional<std::string> text = engine::Resources::LoadText(DesktopAdHost::settingsPath);
        std::optional<nlohmann::json> j = text ? engine::ParseJson(*text) : std::nullopt;
        if (!j || !j->is_object()) {
            engine::Log::Warning("ad host: no channel settings in " + DesktopAdHost::settingsPath);
            return nlohmann::json::object();
        }
        return *j;
    }();
    return settings;
}

// The methods a host implements, by the name the game calls. Nothing else is run.
using Method = void (*)(DesktopAdHost&, const std::string&);
struct NamedMethod {
    const char* name;
    Method run;
};
// The Test names run the same code as the plain ones. Rows with an empty body accept a command
// without effect, so that it does not count as dropped.
const NamedMethod kMethods[] = {
        {"ADInterstitial", [](DesktopAdHost& h, const std::string&) { h.ShowInterstitial(); }},
        {"TestADInterstitial", [](DesktopAdHost& h, const std::string&) { h.ShowInterstitial(); }},
        {"ADShowVideo", [](DesktopAdHost& h, const std::string&) { h.ShowVideo(); }},
        {"TestADShowVideo", [](DesktopAdHost& h, const std::string&) { h.ShowVideo(); }},
        {"ADShowNative", [](DesktopAdHost& h, const std::string& p) { DesktopAdHost::shownPlacement = p; h.ShowBanner(); }},
        {"ADShowNativeNt", [](DesktopAdHost& h, const std::string& p) { DesktopAdHost::shownPlacement = p; h.ShowBanner(); }},
        {"TestADShowNative", [](DesktopAdHost& h, const std::string& p) { DesktopAdHost::shownPlacement = p; h.ShowBanner(); }},
        {"ADHideNative", [](DesktopAdHost& h, const std::string&) { DesktopAdHost::shownPlacement.clear(); h.HideBanner(); }},
        {"showIconNavtive", [](DesktopAdHost&, const std::string&) {}},
        {"ShowBanner", [](DesktopAdHost& h, const std::string&) { h.ShowBanner(); }},
        {"HideBanner", [](DesktopAdHost& h, const std::string&) { h.HideBanner(); }},
        {"ADShowQuit", [](DesktopAdHost& h, const std::string&) { h.ShowExitConfirm("", "", "", ""); }},
        {"ADShowMoreExciting", [](DesktopAdHost& h, const std::string&) { h.OpenLink("moreGamesUrl"); }},
        {"YinSiZhengCe", [](DesktopAdHost& h, const std::string&) { h.OpenLink("privacyUrl"); }},
        {"ADShowAlert", [](DesktopAdHost& h, const std::string& p) { h.ShowToast(p, 2); }},
        {"ADShowTost", [](DesktopAdHost& h, const std::string& p) { h.ShowToast(p, 2); }},
        {"onReady", [](DesktopAdHost&, const std::string&) {}},
        {"onChannelInfo", [](DesktopAdHost& h, const std::string&) { h.AnswerChannel(); }},
        // The plugin's static methods: a JSON object as the one argument.
        {"Toast", [](DesktopAdHost& h, const std::string& p) {
             // Text that does not parse is ignored, and a toast already on screen stays.
             const std::optional<nlohmann::json> j = engine::ParseJson(p);
             if (!j) return;
             // A length_show above 0 shows the toast for 3.5 seconds, anything else for 2.
             h.ShowToast(engine::GetString(*j, "message"), engine::GetInt(*j, "length_show", 0) > 0 ? 3.5f : 2.f);
         }},
        {"ShowCofirm", [](DesktopAdHost& h, const std::string& p) {
             const std::optional<nlohmann::json> j = engine::ParseJson(p);
             if (!j) return;
             // Texts that arrive empty are filled from the settings in ShowExitConfirm.
             h.ShowExitConfirm(engine::GetString(*j, "title"), engine::GetString(*j, "message"),
                               engine::GetString(*j, "ok"), engine::GetString(*j, "cancel"));
         }},
};

} // namespace

DesktopAdHost* DesktopAdHost::Create(bool onScreen)
{
    // With a live host the onScreen argument is ignored, and adsOnScreen keeps its value.
    if (liveHost) return liveHost;
    adsOnScreen = onScreen;
    engine::Object* o = engine::Templates::Instantiate(templatePath);
    if (!o) return nullptr;
    o->SetName("AdHost");
    engine::Object::DontDestroyOnLoad(o);
    return o->GetComponent<DesktopAdHost>();
}

DesktopAdHost* DesktopAdHost::Current() { return liveHost; }

void DesktopAdHost::Register() { engine::Layout::RegisterComponent<DesktopAdHost>("DesktopAdHost"); }

void DesktopAdHost::Awake()
{
    liveHost = this;
    AdHost::current = this;
    const nlohmann::json& s = Settings();
    videoSeconds = static_cast<float>(engine::GetDouble(s, "videoSeconds", 15));
    // These fields are static and outlive the object, so a new host has to reset what the last one
    // left.
    overlay.clear();
    shownPlacement.clear();
    banner = false;
    videoState = "idle";
    videoTimeLeft = 0;
    AddHandler("CloseInterstitial", [this] { CloseInterstitial(); });
    AddHandler("CloseVideo", [this] { CloseVideo(); });
    AddHandler("ConfirmOk", [this] { ConfirmOk(); });
    AddHandler("ConfirmCancel", [this] { ConfirmCancel(); });
}

void DesktopAdHost::OnDestroy()
{
    // Each pointer is cleared only while it still names this object, so a host destroyed late does
    // not unhook its successor.
    if (liveHost == this) liveHost = nullptr;
    if (AdHost::current == this) AdHost::current = nullptr;
}

void DesktopAdHost::Call(const std::string& method, const std::string& parameter)
{
    for (const NamedMethod& m : kMethods) {
        if (method == m.name) {
            m.run(*this, parameter);
            return;
        }
    }
    // Reached only when no row matched. The game gets no answer for such a command, just the count
    // and the warning.
    ++dropped;
    engine::Log::Warning("ad host: no method named \"" + method + "\", dropped");
}

void DesktopAdHost::Shown(const std::string& node, bool active)
{
    if (engine::Transform* t = transform().Find(node)) t->gameObject().SetActive(active);
}

void DesktopAdHost::SetText(const std::string& path, const std::string& text)
{
    if (engine::Transform* t = transform().Find(path))
        if (auto* label = t->gameObject().GetComponent<engine::Label>()) label->SetText(text);
}

void DesktopAdHost::Redraw()
{
    // The banner flag remembers the request even while adsOnScreen is false, so switching ads back
    // on brings the banner back.
    Shown("Banner", banner && adsOnScreen);
    Shown("Interstitial", overlay == "interstitial");
    Shown("Video", overlay == "video");
    Shown("Confirm", overlay == "confirm");
    if (overlay != "video") return;
    // Rounded up: 14.2 seconds left reads 15, and the last fraction of a second still reads 1.
    SetText("Video/Countdown", std::to_string(static_cast<int>(std::ceil(videoTimeLeft))));
    // The bar shows the part already played: with 6 of 15 seconds left it is 1 - 6/15 = 0.6. A
    // length of zero gives a full bar and avoids the division.
    if (engine::Transform* t = transform().Find("Video/Progress"))
        if (auto* bar = t->gameObject().GetComponent<engine::Image>())
            bar->fillAmount = videoSeconds > 0 ? 1 - videoTimeLeft / videoSeconds : 1;
}

void DesktopAdHost::ShowBanner()
{
    banner = true;
    Redraw();
}

void DesktopAdHost::HideBanner()
{
    banner = false;
    Redraw();
}

void DesktopAdHost::ShowInterstitial()
{
    // A video or a question on screen keeps it; the ad is simply not shown.
    if (!adsOnScreen || !overlay.empty()) return;
    overlay = "interstitial";
    Redraw();
}

void DesktopAdHost::CloseInterstitial()
{
    // The close handlers check the overlay first, so a click that comes late cannot clear
    // something else that has taken its place.
    if (overlay != "interstitial") return;
    overlay.clear();
    Redraw();
}

void DesktopAdHost::ShowVideo()
{
    // A repeated request gets no answer of its own. Its callback has already replaced the first
    // one and is answered when the running video ends.
    if (overlay == "video") return;
    if (!overlay.empty()) {
        // Another overlay keeps the screen, and the caller is told at once, as it would otherwise
        // wait for an answer that never comes. Unlike the interstitial, a video does not ask
        // adsOnScreen.
        AdAndroidMessage::Receive("callFail", "busy");
        return;
    }
    overlay = "video";
    videoState = "playing";
    // A length of zero or less starts at 0, so the next Update ends the video as rewarded.
    videoTimeLeft = videoSeconds > 0 ? videoSeconds : 0;
    Redraw();
}

void DesktopAdHost::CloseVideo()
{
    if (overlay != "video") return;
    overlay.clear();
    videoState = "closed";
    videoTimeLeft = 0;
    Redraw();
    // Answered last, with the overlay already free: the callback may ask for another video, which
    // ShowVideo would ignore while the overlay still said "video".
    AdAndroidMessage::Receive("callFail", "closed");
}

void DesktopAdHost::ShowToast(const std::string& text, float seconds)
{
    lastToast = text;
    // A new toast replaces the text and restarts the time. Empty text hides the node at once.
    toastLeft_ = seconds;
    SetText("Toast/Label", text);
    Shown("Toast", !text.empty());
}

std::string DesktopAdHost::Text(const std::string& key) const
{
    // Each text is an object keyed by language code, so "exitTitle" in Vietnamese is read from its
    // member "vi". A missing key gives an empty text.
    const nlohmann::json* texts = engine::GetMember(Settings(), key);
    if (!texts) return "";
    return engine::GetString(*texts, AdLanguage::Code());
}

void DesktopAdHost::ShowExitConfirm(const std::string& title, const std::string& message, const std::string& ok,
                                    const std::string& cancel)
{
    // A running video keeps the screen, since taking its overlay away would stop the countdown and
    // leave its caller unanswered. An interstitial is simply replaced by the question.
    if (overlay == "video") return;
    overlay = "confirm";
    SetText("Confirm/Title", title.empty() ? Text("exitTitle") : title);
    SetText("Confirm/Message", message.empty() ? Text("exitMessage") : message);
    SetText("Confirm/Ok/Label", ok.empty() ? Text("exitOk") : ok);
    SetText("Confirm/Cancel/Label", cancel.empty() ? Text("exitCancel") : cancel);
    Redraw();
}

void DesktopAdHost::ConfirmOk()
{
    if (overlay != "confirm") return;
    overlay.clear();
    // The question comes down before the quit request, so it is not left standing if the
    // application keeps running for a while.
    Redraw();
    engine::Log::Info("ad host: the player left from the exit question");
    engine::Application::Get().RequestQuit();
}

void DesktopAdHost::ConfirmCancel()
{
    if (overlay != "confirm") return;
    overlay.clear();
    Redraw();
}

void DesktopAdHost::OpenLink(const std::string& key)
{
    const std::string url = engine::GetString(Settings(), key);
    if (url.empty()) {
        engine::Log::Warning("ad host: no link configured for " + key);
        return;
    }
    engine::Application::Get().OpenUrl(url);
}

// The answer is delivered inside the game's own command call, which is why ActionCh must be set
// before AD::ChannelInfo is sent.
void DesktopAdHost::AnswerChannel() { AdAndroidMessage::Receive("callChannel", ChannelAnswer()); }

std::string DesktopAdHost::ChannelAnswer() const
{
    const nlohmann::json& s = Settings();
    nlohmann::json answer = nlohmann::json::object();
    // Copies only these keys and only when the settings have them; AdAndroidMessage keeps its
    // values for the rest. Without settings the answer is "{}", which still runs the waiting
    // callback.
    for (const char* key : {"channelName", "mail", "moreGames", "ysclBtn", "showMail", "showAdIcon"})
        if (s.contains(key)) answer[key] = s[key];
    return answer.dump();
}

void DesktopAdHost::Update()
{
#ifdef TILLMART_AD_TEST_PANEL
    if (engine::Input::GetKeyDown("A")) AdShow::Open();
#endif
    // Unscaled time keeps the toast and the video running while the game's own time is slowed or
    // stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    if (toastLeft_ > 0) {
        toastLeft_ -= dt;
        // Reached once per toast, on the step that crosses zero: 0.05 left and a step of 0.1 gives
        // -0.05, and the outer test skips later frames.
        if (toastLeft_ <= 0) Shown("Toast", false);
    }
    if (overlay != "video") return;
    videoTimeLeft -= dt;
    if (videoTimeLeft > 0) {
        Redraw();
        return;
    }
    // Played to the end: the one answer that earns the reward, then the video goes.
    videoTimeLeft = 0;
    // The state is settled before the answer, as in CloseVideo, so the callback can start the next
    // ad.
    overlay.clear();
    videoState = "rewarded";
    Redraw();
    // The text must not be empty: callMsg ignores an empty message, and the reward would never
    // reach the caller.
    AdAndroidMessage::Receive("callMsg", "reward_earned");
}

void DesktopAdHost::DeclareState()
{
    // The tables bind to static fields, so they can be declared before a host exists.
    engine::StateTable t("ads.host");
    // Writing the flag alone would leave the banner node as it was, hence the redraw; without a
    // host there is nothing to draw.
    t.Bool("adsOnScreen", adsOnScreen).OnWrite([] {
        if (liveHost) liveHost->Redraw();
    });
    // Awake reads this from the settings again, so a value written before the host exists is
    // overwritten. A new length sets the countdown from the next video on.
    t.Float("videoSeconds", videoSeconds, 0, 600);
    t.String("overlay", overlay).ReadOnly();
    t.String("shownPlacement", shownPlacement).ReadOnly();
    t.Bool("banner", banner).ReadOnly();
    t.String("lastToast", lastToast).ReadOnly();
    t.Int("dropped", dropped).ReadOnly();
    engine::StateTable v("ads.video");
    v.String("state", videoState).ReadOnly();
    // Written by scripts to skip most of a video; the host still ends it itself.
    v.Float("timeLeft", videoTimeLeft, 0, 600).Accept([](const float&, std::string& e) {
        // A write is taken only during a video. With 0.1 written, Update soon passes zero and
        // gives the usual reward answer.
        if (overlay == "video") return true;
        e = "no video is playing";
        return false;
    });
}
