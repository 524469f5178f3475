#include "meta/SocialLogin.h"

#include "engine/HttpClient.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "meta/DialogConfirm.h"
#include "meta/MissionControl.h"
#include "social/DFB.h"
#include "social/DHS.h"

#include <nlohmann/json.hpp>

void SocialLogin::Run(std::function<void(bool)> done)
{
    DFB::FBLogin([done](const engine::HttpResponse& r) {
        const std::optional<engine::Json> answer = engine::ParseJson(r.body);
        if (!answer || !engine::GetBool(*answer, "is_logged_in")) {
            if (done) done(false);
            return;
        }
        // Whoever the token belongs to is the player: the id always comes from the profile.
        DFB::API("v2.2/me", [done](const engine::HttpResponse& me) {
            if (!me.error.empty() || !DFB::TakeProfile(me.body)) {
                DFB::FBLogout();
                if (done) done(false);
                return;
            }
            const std::optional<engine::Json> profile = engine::ParseJson(me.body);
            DHS::PostMeInfo(DFB::UserId, DFB::UserName, engine::GetString(*profile, "locale"),
                            engine::GetString(*profile, "last_name"), {},
                            [](const engine::HttpResponse&) { ShowConfirm(); });
            MissionControl::GetFriendsList();
            if (done) done(true);
        });
    });
}

void SocialLogin::ShowConfirm()
{
    const LanguageDictionary& text = *MissionControl::Language;
    engine::Object* box = engine::Templates::Instantiate("Common/DialogConfirm");
    if (auto* confirm = box ? box->GetComponent<DialogConfirm>() : nullptr)
        confirm->ShowDialogHideCancel(text["Login"], text["Check_Network"], {}, {});
}
