#include "meta/ItemSelectFriend.h"

#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Toggle.h"
#include "meta/Avatar.h"

#include <nlohmann/json.hpp>

void ItemSelectFriend::SetDataAPI(const engine::Json& info, bool isAppUser)
{
    UserId = engine::GetString(info, "id");
    const engine::Json* name = engine::GetMember(info, "name");
    UserName = name && name->is_string() ? name->get<std::string>() : "";
    if (engine::Transform* t = transform().Find("Name"))
        if (auto* label = t->gameObject().GetComponent<engine::Label>()) label->SetText(UserName);
    // Players' pictures go through the avatar cache; others' are not kept.
    if (isAppUser)
        if (engine::Transform* t = transform().Find("Avatar"))
            if (auto* avatar = t->gameObject().GetComponent<Avatar>()) avatar->SetData(UserId);
}

engine::Toggle* ItemSelectFriend::Checkbox() const
{
    engine::Transform* t = const_cast<ItemSelectFriend*>(this)->transform().Find("Checkbox");
    return t ? t->gameObject().GetComponent<engine::Toggle>() : nullptr;
}

bool ItemSelectFriend::IsChecked() const
{
    const engine::Toggle* box = Checkbox();
    return box && box->isOn();
}

void ItemSelectFriend::SetChecked(bool on)
{
    if (engine::Toggle* box = Checkbox()) box->SetIsOn(on, false);
}
