#pragma once
// Hands a web address to the desktop's opener (xdg-open). The address is the program's
// one argument: no shell sees it, so nothing in it is ever run as a command.
#include <string>

namespace engine {

class DesktopBrowser {
public:
    // False when the opener could not be started.
    static bool Open(const std::string& url);
};

} // namespace engine
