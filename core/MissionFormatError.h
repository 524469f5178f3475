#pragma once
// A shipped definition file that does not follow its format: a missing required
// attribute, a value that is not a number in range, a missing element. Caught by the
// loader, which names the file and keeps the previous mission.
#include <stdexcept>
#include <string>

class MissionFormatError : public std::runtime_error {
public:
    explicit MissionFormatError(const std::string& message);
};
