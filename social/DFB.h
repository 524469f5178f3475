#pragma once
// The social network as the game sees it: login, the player's id and name, friend lists,
// app requests and profile pictures through a file cache. The network here is the
// development sandbox over HTTP; with no sandbox address the game is offline and every
// operation answers as a logged-out player would, without waiting on the network.
#include "engine/HttpClient.h"

#include <functional>
#include <string>
#include <vector>

class DFB {
public:
    using Callback = std::function<void(const engine::HttpResponse&)>;
    // The downloaded picture's bytes; empty after a failed download.
    using LoadPictureCallback = std::function<void(const std::string& bytes)>;
    struct SandboxUser {
        std::string id;
        std::string name;
    };
    // Shows the sandbox's users and calls choose with the one picked (empty: none).
    using UserPicker = std::function<void(const std::vector<SandboxUser>& users,
                                          std::function<void(const std::string& id)> choose)>;

    static inline std::string UserId;
    static inline std::string UserName = "Me";
    // Base address of the sandbox ("http://127.0.0.1:8080/"); empty: offline.
    static inline std::string sandboxUrl;
    // Folder of the settings store; the token file and the avatar cache live in it.
    static inline std::string profileFolder;
    // A sandbox user to log in as without the picker (scripts).
    static inline std::string loginUser;
    // Filled by the map; without it and without loginUser a login cannot pick anyone.
    static inline UserPicker showUserPicker;
    static inline bool isInit = false;

    static constexpr float TimeOut = 5.f;
    static inline const std::string appPermision = "publish_actions, user_friends";
    static inline const std::string tokenFileName = "social_token";

    static void Configure(const std::string& sandbox, const std::string& profile, const std::string& user);
    static bool IsOnline() { return !sandboxUrl.empty(); }
    static bool IsLoggedIn();
    // The token read from its file at FBInit; empty when logged out. Never logged.
    static std::string AccessToken();

    static void FBInit();
    // The answer is {"is_logged_in": bool}; without a callback the default handler reads
    // the profile.
    static void FBLogin(Callback callback = {}, const std::string& permissions = appPermision);
    static void FBLogout();
    // A graph request by path ("v2.2/me"); answers an error at once when logged out.
    static void API(const std::string& path, Callback callback);
    // The profile answer of "v2.2/me": takes its id and name when it has an "id".
    static bool TakeProfile(const std::string& body);

    static void FBRequestDirect(const std::vector<std::string>& to, const std::string& title,
                                const std::string& message, Callback callback = {});
    static void FBGetInviteFriend(int limit, Callback callback = {});
    static void FBGetUserFriend(int limit, Callback callback = {});
    static void FBSendLife(const std::vector<std::string>& to, Callback callback = {});
    static void FBAskForLife(const std::vector<std::string>& to, Callback callback = {});
    static void FBDeleteRequest(const std::string& requestId, Callback callback = {});

    // Avatar cache: only ids of plain letters and digits name a file.
    static bool IsCacheableId(const std::string& userId);
    static std::string AvatarFolder() { return profileFolder + "/cacheavatar/"; }
    static std::string AvatarFile(const std::string& userId) { return AvatarFolder() + userId + ".jpg"; }
    static bool HasCachedAvatar(const std::string& userId);
    // Stores the picture only when it decodes; false otherwise.
    static bool SaveAvatar(const std::string& userId, const std::string& bytes);
    static bool IsPicture(const std::string& bytes);
    static void FBLoadAndSaveAvatar(const std::string& userId, LoadPictureCallback callback, int width, int height,
                                    std::string name = "", std::string path = "");
    static void LoadPictureEnumerator(const std::string& address, LoadPictureCallback callback);

    // "social.*": online, logged in, the player's id and name (never the token).
    static void DeclareState();

private:
    static void LoginAs(const std::string& id, Callback callback);
    static inline std::string token_;
    static std::string ReadToken();
    static bool WriteToken(const std::string& token);
    static void RemoveToken();
    static void AppRequest(const std::vector<std::string>& to, const std::string& message, const std::string& data,
                           const std::string& title, const std::string& actionType, Callback callback,
                           bool logErrorOnly);
    static void Get(const std::string& url, bool withToken, Callback callback);
};
