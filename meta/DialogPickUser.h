#pragma once
// The development sandbox's stand-in for the social network's login page: the sandbox's
// users, one touch each; closing it logs nobody in.
#include "engine/Component.h"
#include "social/DFB.h"

#include <functional>
#include <string>
#include <vector>

class DialogPickUser : public engine::Component {
public:
    static inline const std::string templatePath = "Meta/DialogPickUser";
    static inline const std::string rowTemplate = "Meta/ItemPickUser";
    // At most this many rows fit the panel.
    static constexpr int MaxRows = 6;

    // Opens a picker over the current screen (DFB's picker hook).
    static void Show(const std::vector<DFB::SandboxUser>& users, std::function<void(const std::string&)> choose);
    void SetUsers(const std::vector<DFB::SandboxUser>& users, std::function<void(const std::string&)> choose);
    void Close(const std::string& id);

    void Awake() override;
    void OnDestroy() override;

private:
    std::function<void(const std::string&)> choose_;
};
