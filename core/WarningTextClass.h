#pragma once
// One queued warning line of the heads-up display ticker.
#include <string>
#include <utility>

class WarningTextClass {
public:
    std::string text;
    int type = 0;  // the warning kind; a lower kind is shown first

    WarningTextClass() = default;
    WarningTextClass(std::string textWarning, int typeWarning);
    bool operator==(const WarningTextClass&) const = default;
};
