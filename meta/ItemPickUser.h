#pragma once
// One sandbox user in the login picker; a touch logs in as them.
#include "engine/Component.h"

#include <functional>
#include <string>

class ItemPickUser : public engine::Component {
public:
    std::string userId;
    std::function<void(const std::string&)> onPick;

    void SetData(const std::string& id, const std::string& name, std::function<void(const std::string&)> pick);
    void Awake() override;
};
