#pragma once
// A player's picture on the map and in the ranking: the cached file when there is one,
// otherwise fetched once through the social network and cached under the user's id.
#include "engine/Component.h"

#include <string>

class Avatar : public engine::Component {
public:
    // Resource paths under this prefix are the profile folder's files.
    static inline const std::string profilePrefix = "Profile";
    std::string UserId;

    // "Me" is the player: the logged-in id names the picture.
    void SetData(const std::string& userId);
    // The resource path of a user's cached picture.
    static std::string CachedPicture(const std::string& userId);

private:
    void ShowCached(const std::string& id);
};
