/*
 * Logs the player in to the social network, keeps the access token in a file of the profile folder
 * and sends graph calls. Most calls go through API, which requires a token and adds the base
 * address, then Get, which starts a Fetch coroutine that waits frame by frame and hands the answer
 * to a callback. Configure must run before FBInit, since it sets the folder the token is read
 * from. Being logged in takes both token_ and UserId; the id comes from the profile answer or, at
 * start, from the stored preferences.
 */
#include "social/DFB.h"

#include "core/DString.h"
#include "engine/Component.h"
#include "engine/FileSystem.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/StateTable.h"
#include "engine/Time.h"
#include "social/DHS.h"
#include "social/DataCache.h"
#include "social/SocialRoutines.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using engine::HttpResponse;
using engine::Log;

namespace {

// Gives local failures the same shape as network ones, so a callback has only the error member to
// look at.
HttpResponse Failure(const std::string& error)
{
    HttpResponse r;
    r.error = error;
    return r;
}

void LogAnswer(const HttpResponse& r)
{
    Log::Info(r.error.empty() ? r.body : "Social: " + r.error);
}

// {"12", "34"} becomes "12,34"; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& ids)
{
    std::string out;
    for (const std::string& id : ids) out += (out.empty() ? "" : ",") + id;
    return out;
}

// Reads one frame-timed answer, like the server client: a late one reaches nobody.
engine::Routine Fetch(std::string url, std::vector<std::string> headers, DFB::Callback callback)
{
    // The HTTP callback holds its own reference to this cell, so an answer that comes after the
    // coroutine has ended still writes to live memory.
    auto answer = std::make_shared<std::optional<HttpResponse>>();
    const int id = engine::HttpClient::Shared().Get(url, 60, headers, [answer](const HttpResponse& r) { *answer = r; });
    float elapsed = 0;
    while (!answer->has_value() && elapsed < DFB::TimeOut) {
        // The time-out adds up frame times, so it advances only while frames run.
        elapsed += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    if (!answer->has_value()) {
        engine::HttpClient::Shared().Cancel(id);
        if (callback) callback(Failure("Timeout"));
        co_return;
    }
    HttpResponse r = **answer;
    // The network's error member is the error of the answer.
    if (!r.ok && r.error.empty()) r.error = "HTTP status " + std::to_string(r.status);
    // A body of {"error":"X"} or {"error":{"message":"X"}} replaces the status text with X;
    // without such a member a text like "HTTP status 404" stays.
    if (!r.ok)
        if (auto parsed = engine::ParseJson(r.body))
            if (const engine::Json* e = engine::GetMember(*parsed, "error")) {
                const std::string message = e->is_string() ? e->get<std::string>() : engine::GetString(*e, "message");
                if (!message.empty()) r.error = message;
            }
    if (callback) callback(r);
}

} // namespace

void DFB::Configure(const std::string& sandbox, const std::string& profile, const std::string& user)
{
    sandboxUrl = sandbox;
    // Paths are appended directly to this address, so it has to end in a slash.
    if (!sandboxUrl.empty() && sandboxUrl.back() != '/') sandboxUrl += '/';
    profileFolder = profile;
    loginUser = user;
    // Only the copy in memory goes; the token file stays and FBInit reads it again.
    token_.clear();
}

bool DFB::IsLoggedIn()
{
    // After a first login the token is there before the id, so this stays false until TakeProfile
    // has run.
    return IsOnline() && !UserId.empty() && !AccessToken().empty();
}

std::string DFB::AccessToken()
{
    return token_;
}

std::string DFB::ReadToken()
{
    if (profileFolder.empty()) return "";
    std::optional<std::string> text = engine::FileSystem::ReadFile(profileFolder + "/" + tokenFileName);
    if (!text) return "";
    // Line ends are stripped because the token is placed in an Authorization header, which a line
    // break would cut short.
    std::string token = *text;
    while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) token.pop_back();
    return token;
}

// Writes a temporary file, flushes it and renames it over the old one, so an interrupted write
// leaves the previous token file whole. token_ changes only after the rename, which keeps memory
// and disk in step.
bool DFB::WriteToken(const std::string& token)
{
    const std::string path = profileFolder + "/" + tokenFileName;
    const std::string temp = path + ".tmp";
    // Created 0600 from the start, so no other user ever sees it readable.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The mode given to open counts only when the file is created, so a leftover temporary file
    // gets its mode set here, before the token is written. A short write counts as a failure.
    bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, token.data(), token.size()) == static_cast<ssize_t>(token.size()) &&
              ::fsync(fd) == 0;
    // close comes first in the condition so that it runs even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    token_ = token;
    return true;
}

void DFB::RemoveToken()
{
    token_.clear();
    if (!profileFolder.empty()) engine::FileSystem::RemoveFile(profileFolder + "/" + tokenFileName);
}

// Restores the last session from disk without waiting for the network, then lets the profile
// answer confirm or end it.
void DFB::FBInit()
{
    isInit = true;
    token_ = IsOnline() ? ReadToken() : "";
    // The identity of an earlier session, as long as its token is still there.
    if (IsOnline() && !AccessToken().empty()) {
        UserId = engine::PlayerPrefs::GetString(DataCache::FB_ID, "");
        UserName = engine::PlayerPrefs::GetString(DataCache::FB_USER, "Me");
    } else {
        UserId.clear();
    }
    Log::Info(std::string("Social: initialised, logged in: ") + (IsLoggedIn() ? "true" : "false"));
    // The stored id stands in until the profile answers: the token's owner is the player,
    // and a token the network no longer takes is a logout.
    if (IsLoggedIn())
        API("v2.2/me", [](const HttpResponse& me) {
            // Only a 401 ends the session. After a time-out or another error the stored id stays
            // in use, so a bad connection does not log the player out.
            if (me.status == 401) {
                Log::Info("Social: the session has ended");
                FBLogout();
            } else if (me.error.empty()) {
                TakeProfile(me.body);
            }
        });
}

// withToken is false for the login calls, which have no token yet, and for picture addresses.
void DFB::Get(const std::string& url, bool withToken, Callback callback)
{
    std::vector<std::string> headers;
    if (withToken) headers.push_back("Authorization: Bearer " + AccessToken());
    SocialRoutines::Host()->StartCoroutine(Fetch(url, std::move(headers), std::move(callback)));
}

// Tries the ways to log in in a fixed order: offline answers false, a configured loginUser logs in
// directly, a missing picker answers false, and otherwise the user list is fetched and shown. The
// outcome reaches the callback as an is_logged_in body.
void DFB::FBLogin(Callback callback, const std::string&)
{
    // Only this default callback fetches the profile. With a callback of the caller's own, UserId
    // stays as it was until something else calls TakeProfile.
    if (!callback)
        callback = [](const HttpResponse& r) {
            const std::optional<engine::Json> answer = engine::ParseJson(r.body);
            if (!answer || !engine::GetBool(*answer, "is_logged_in")) return;
            API("v2.2/me", [](const HttpResponse& me) {
                if (me.error.empty()) TakeProfile(me.body);
            });
        };
    auto answerLoggedIn = [callback](bool in) {
        HttpResponse r;
        r.ok = in;
        r.body = in ? R"({"is_logged_in":true})" : R"({"is_logged_in":false})";
        callback(r);
    };
    if (!IsOnline()) {
        answerLoggedIn(false);
        return;
    }
    if (!loginUser.empty()) {
        LoginAs(loginUser, callback);
        return;
    }
    if (!showUserPicker) {
        Log::Info("Social: no user picker to log in with");
        answerLoggedIn(false);
        return;
    }
    Get(sandboxUrl + "sandbox/users", false, [callback, answerLoggedIn](const HttpResponse& r) {
        std::vector<SandboxUser> users;
        if (auto answer = engine::ParseJson(r.body))
            if (const engine::Json* data = engine::GetMember(*answer, "data"); data && data->is_array())
                for (const engine::Json& u : *data)
                    if (std::string id = engine::GetString(u, "id"); IsCacheableId(id))
                        users.push_back({id, engine::GetString(u, "name")});
        // The picker is tested a second time because it may have been removed while the list was
        // being fetched.
        if (users.empty() || !showUserPicker) {
            answerLoggedIn(false);
            return;
        }
        // An empty id means that nobody was chosen.
        showUserPicker(users, [callback, answerLoggedIn](const std::string& id) {
            if (id.empty())
                answerLoggedIn(false);
            else
                LoginAs(id, callback);
        });
    });
}

void DFB::LoginAs(const std::string& id, Callback callback)
{
    Get(sandboxUrl + "sandbox/login?user_id=" + DHS::Escape(id), false, [callback](const HttpResponse& r) {
        std::string token;
        if (r.ok)
            if (auto answer = engine::ParseJson(r.body)) token = engine::GetString(*answer, "access_token");
        HttpResponse out;
        // The id is not taken from here: the profile names whoever the token belongs to.
        const bool in = !token.empty() && WriteToken(token);
        if (!in) Log::Error("Social: login failed" + (r.error.empty() ? std::string() : ": " + r.error));
        out.ok = in;
        out.body = in ? R"({"is_logged_in":true})" : R"({"is_logged_in":false})";
        callback(out);
    });
}

// Changes nothing unless the body is an object with an id. The two preferences written here are
// the ones FBInit reads at the next start.
bool DFB::TakeProfile(const std::string& body)
{
    const std::optional<engine::Json> me = engine::ParseJson(body);
    if (!me || !me->is_object()) return false;
    const std::string id = engine::GetString(*me, "id");
    if (id.empty()) return false;
    UserId = id;
    UserName = engine::GetString(*me, "name");
    engine::PlayerPrefs::SetString(DataCache::FB_ID, UserId);
    engine::PlayerPrefs::SetString(DataCache::FB_USER, UserName);
    return true;
}

// The stored preferences are left alone; FBInit uses the id in them only when there is also a
// token.
void DFB::FBLogout()
{
    RemoveToken();
    UserId.clear();
    UserName = "Me";
}

void DFB::API(const std::string& path, Callback callback)
{
    if (!callback) callback = LogAnswer;
    // Asks for a token and not for IsLoggedIn, because "v2.2/me" has to work before UserId is
    // known. This refusal calls back before API returns.
    if (!IsOnline() || AccessToken().empty()) {
        callback(Failure("not logged in"));
        return;
    }
    std::string relative = path;
    // sandboxUrl already ends in a slash, so "/v2.2/me" and "v2.2/me" reach the same address.
    if (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
    Get(sandboxUrl + relative, true, std::move(callback));
}

void DFB::AppRequest(const std::vector<std::string>& to, const std::string& message, const std::string& data,
                     const std::string& title, const std::string& actionType, Callback callback, bool logErrorOnly)
{
    if (!callback) callback = logErrorOnly ? Callback([](const HttpResponse& r) { LogAnswer(r); }) : Callback(LogAnswer);
    // The request is sent as a GET, with method=post in the query naming the intended verb. An
    // object id is added only together with an action type, so FBRequestDirect, which passes none,
    // sends neither.
    API("v2.2/me/apprequests?method=post&to=" + DHS::Escape(Joined(to)) + "&message=" + DHS::Escape(message) +
            "&data=" + DHS::Escape(data) + "&title=" + DHS::Escape(title) +
            (actionType.empty() ? "" : "&action_type=" + actionType + "&object_id=" + DHS::Escape(DString::OBJID)),
        std::move(callback));
}

void DFB::FBRequestDirect(const std::vector<std::string>& to, const std::string& title, const std::string& message,
                          Callback callback)
{
    if (to.empty()) Log::Error("Danh sach nguoi nhan ko hop le ");
    AppRequest(to, message, "Test Du Lieu Luu Tru", title, "", std::move(callback), false);
}

void DFB::FBGetInviteFriend(int limit, Callback callback)
{
    API("/v2.2/me/invitable_friends?fields=id,name,picture&limit=" + std::to_string(limit), std::move(callback));
}

void DFB::FBGetUserFriend(int limit, Callback callback)
{
    API("/v2.2/me/friends?fields=id,name,picture&limit=" + std::to_string(limit), std::move(callback));
}

void DFB::FBSendLife(const std::vector<std::string>& to, Callback callback)
{
    AppRequest(to, DString::SEND_LIFE, DString::DATA_SEND_LIFE, "Send a life to friend", "send", std::move(callback),
               true);
}

void DFB::FBAskForLife(const std::vector<std::string>& to, Callback callback)
{
    AppRequest(to, DString::ASK_LIFE, DString::DATA_ASK_LIFE, "Ask for a life", "askfor", std::move(callback), true);
}

void DFB::FBDeleteRequest(const std::string& requestId, Callback callback)
{
    // The id goes into the path unescaped, so something like "12/34" is refused. In that case the
    // callback is not called.
    if (requestId.empty() || !IsCacheableId(requestId)) {
        Log::Error("RequestId not valid");
        return;
    }
    API("v2.2/" + requestId + "?method=delete", std::move(callback));
}

// ---- pictures ----

bool DFB::IsCacheableId(const std::string& userId)
{
    // With letters and digits only, an id cannot hold a slash or a dot, so "../x" can never become
    // part of a path. 64 characters pass, 65 do not.
    if (userId.empty() || userId.size() > 64) return false;
    for (char c : userId)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

bool DFB::HasCachedAvatar(const std::string& userId)
{
    // Looks only for the file; its content was checked by SaveAvatar when it was written.
    return IsCacheableId(userId) && !profileFolder.empty() && engine::FileSystem::IsFile(AvatarFile(userId));
}

bool DFB::IsPicture(const std::string& b)
{
    // char may be signed, in which case 0xFF would compare as -1 and spoil the shifts below.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    // PNG: the signature, then an IHDR of a sensible size.
    static const std::string png = "\x89PNG\r\n\x1a\n";
    // 33 bytes are the 8 of the signature plus a whole IHDR chunk: 4 of length, 4 of type, 13 of
    // data and 4 of checksum. Width starts at offset 16 and height at 20, high byte first, so 00
    // 00 01 00 is 256.
    if (b.size() >= 33 && b.compare(0, 8, png) == 0 && b.compare(12, 4, "IHDR") == 0) {
        const unsigned long w = (byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19);
        const unsigned long h = (byte(20) << 24) | (byte(21) << 16) | (byte(22) << 8) | byte(23);
        // IEND names the last chunk, so a download cut off before it is refused.
        return w > 0 && h > 0 && w <= 4096 && h <= 4096 && b.find("IEND") != std::string::npos;
    }
    // JPEG: start and end of image.
    return b.size() >= 4 && byte(0) == 0xFF && byte(1) == 0xD8 && byte(2) == 0xFF && byte(b.size() - 2) == 0xFF &&
           byte(b.size() - 1) == 0xD9;
}

bool DFB::SaveAvatar(const std::string& userId, const std::string& bytes)
{
    // The bytes are checked before anything is written, so an error page or an empty answer never
    // becomes a cached picture.
    if (!IsCacheableId(userId) || profileFolder.empty() || !IsPicture(bytes)) return false;
    if (!engine::FileSystem::IsDirectory(AvatarFolder())) {
        if (!engine::FileSystem::MakeDirectories(AvatarFolder())) return false;
        Log::Info("Create directory");
    }
    return engine::FileSystem::WriteFileAtomic(AvatarFile(userId), bytes);
}

// Works in two steps: redirect=false asks for a JSON answer holding the picture's address, and a
// second request loads the bytes. If the first step fails the callback is not called; if the
// second fails it gets an empty string.
void DFB::FBLoadAndSaveAvatar(const std::string& userId, LoadPictureCallback callback, int width, int height,
                              std::string, std::string)
{
    // Only a plain id may reach a path or a file name.
    if (!IsCacheableId(userId)) return;
    const std::string query = "/" + userId + "/picture?g&width=" + std::to_string(width) +
                              "&height=" + std::to_string(height) + "&redirect=false";
    Log::Info("LINK " + query);
    // The empty string of a failed download is harmless here, as SaveAvatar rejects it through
    // IsPicture.
    if (!callback) callback = [userId](const std::string& bytes) { SaveAvatar(userId, bytes); };
    API("v2.2/" + query, [callback](const HttpResponse& r) {
        if (!r.error.empty()) {
            Log::Error(r.error);
            return;
        }
        std::string url;
        if (auto answer = engine::ParseJson(r.body))
            if (const engine::Json* data = engine::GetMember(*answer, "data")) url = engine::GetString(*data, "url");
        if (url.empty()) return;
        LoadPictureEnumerator(url, callback);
    });
}

void DFB::LoadPictureEnumerator(const std::string& address, LoadPictureCallback callback)
{
    // The address comes out of a server's answer and may name another host, so the token is not
    // sent along.
    Get(address, false, [callback](const HttpResponse& r) {
        if (callback) callback(r.ok ? r.body : std::string());
    });
}

// The values are given as functions, so each call reads the state of that moment. The token is not
// among them.
void DFB::DeclareState()
{
    engine::StateTable t("social");
    t.Computed("online", [] { return nlohmann::json(IsOnline()); });
    t.Computed("loggedIn", [] { return nlohmann::json(IsLoggedIn()); });
    t.Computed("userId", [] { return nlohmann::json(UserId); });
    t.Computed("userName", [] { return nlohmann::json(UserName); });
}
