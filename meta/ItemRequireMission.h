#pragma once
// One target row of the briefing: "- " and the target's line, and what it asks per day.
#include <string>

#include "engine/Component.h"

class ItemAbstract;

class ItemRequireMission : public engine::Component {
public:
    static inline const std::string templatePath = "Meta/ItemRequireMission";
    ItemAbstract* item = nullptr;
    int id = 0;
    std::string text;
    std::string pace;

    void SetRow(ItemAbstract* target, const std::string& line, const std::string& perDay);
};
