#pragma once
// Flat profile pictures for the sandbox's users: a coloured ground, shoulders in the
// shirt colour, a face and hair, drawn with soft (antialiased) edges.
#include <string>

namespace server {

struct AvatarColours {
    std::string background = "#e8b04a";
    std::string skin = "#f1c27d";
    std::string hair = "#3b2314";
    std::string shirt = "#4f7d4a";
};

class AvatarPainter {
public:
    // A size × size PNG; colours are "#rrggbb" (anything else falls back to grey).
    static std::string Paint(const AvatarColours& colours, int size = 128);
};

} // namespace server
