#pragma once
// The announcement of a level reached: its title and detail, for a few seconds.
#include <string>

#include "engine/Component.h"

class PopupAchievement : public engine::Component {
public:
    std::string title;
    std::string detail;
    void ShowPopup(const std::string& s_title, const std::string& s_detail);
};
