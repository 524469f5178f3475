#pragma once
// One friend in the select-friend dialog: a name, a picture and a checkbox.
#include "engine/Component.h"
#include "engine/Json.h"

#include <string>

namespace engine { class Toggle; }

class ItemSelectFriend : public engine::Component {
public:
    std::string UserId;
    std::string UserName = "Me";

    void SetDataAPI(const engine::Json& info, bool isAppUser);
    engine::Toggle* Checkbox() const;
    bool IsChecked() const;
    void SetChecked(bool on);
};
