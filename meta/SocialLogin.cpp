#include "meta/SocialLogin.h"

#include "engine/HttpClient.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "meta/DialogConfirm.h"
#include "meta/MissionControl.h"
#include "social/DFB.h"
#include "social/DHS.h"

#include <nlohmann/json.hpp>

namespace {

// One login at a time: a second tap must not open a second picker. A login that never
// answered (its screen went with its requests) stops counting after a while.
bool running = false;
bool cancelled = false;
double startedAt = 0;
constexpr double kStale = 120;

} // namespace

bool SocialLogin::IsRunning()
{
    const double now = engine::Time::unscaledTime();
    return running && now >= startedAt && now - startedAt < kStale;
}

void SocialLogin::Run(std::function<void(bool)> then)
{
    if (IsRunning()) return;
    running = true;
    cancelled = false;
    startedAt = engine::Time::unscaledTime();
    auto done = [then](bool in) {
        running = false;
        if (then) then(in);
    };
    DFB::FBLogin([done](const engine::HttpResponse& r) {
        const std::optional<engine::Json> answer = engine::ParseJson(r.body);
        if (!answer || !engine::GetBool(*answer, "is_logged_in")) {
            done(false);
            return;
        }
        // Whoever the token belongs to is the player: the id always comes from the profile.
        DFB::API("v2.2/me", [done](const engine::HttpResponse& me) {
            if (!me.error.empty() || !DFB::TakeProfile(me.body)) {
                DFB::FBLogout();
                done(false);
                return;
            }
            const std::optional<engine::Json> profile = engine::ParseJson(me.body);
            DHS::PostMeInfo(DFB::UserId, DFB::UserName, engine::GetString(*profile, "locale"),
                            engine::GetString(*profile, "last_name"), {},
                            [](const engine::HttpResponse&) { ShowConfirm(); });
            MissionControl::GetFriendsList();
            done(true);
        });
    });
}

void SocialLogin::Cancel()
{
    if (running) cancelled = true;
}

void SocialLogin::ShowFailed()
{
    if (cancelled) return;
    ShowConfirm();
}

void SocialLogin::ShowConfirm()
{
    const LanguageDictionary& text = *MissionControl::Language;
    engine::Object* box = engine::Templates::Instantiate("Common/DialogConfirm");
    if (auto* confirm = box ? box->GetComponent<DialogConfirm>() : nullptr)
        confirm->ShowDialogHideCancel(text["Login"], text["Check_Network"], {}, {});
}
