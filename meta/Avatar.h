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
    // A friend who does not play yet: the picture comes from the address the friend list
    // gave, and is cached like a player's when the id is plain and the picture is one.
    void SetDataFromAddress(const std::string& userId, const std::string& address);
    // The resource path of a user's cached picture.
    static std::string CachedPicture(const std::string& userId);

private:
    void ShowCached(const std::string& id);
};
