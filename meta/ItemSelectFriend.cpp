/*
 * Fills one friend's row from the network's JSON and exposes its checkbox to the dialog. The
 * checkbox is the only store of the choice: it is looked up on each call, and nothing is copied
 * into the row.
 */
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
    // Checked first, because get throws on a value that is not a string.
    UserName = name && name->is_string() ? name->get<std::string>() : "";
    if (engine::Transform* t = transform().Find("Name"))
        if (auto* label = t->gameObject().GetComponent<engine::Label>()) label->SetText(UserName);
    engine::Transform* t = transform().Find("Avatar");
    auto* avatar = t ? t->gameObject().GetComponent<Avatar>() : nullptr;
    if (!avatar) return;
    // Players' pictures are asked of the network; the others' come with the list.
    if (isAppUser) {
        avatar->SetData(UserId);
        return;
    }
    std::string address;
    // The address sits at picture.data.url; if a level is missing, an empty address is passed on.
    if (const engine::Json* picture = engine::GetMember(info, "picture"))
        if (const engine::Json* data = engine::GetMember(*picture, "data")) address = engine::GetString(*data, "url");
    avatar->SetDataFromAddress(UserId, address);
}

engine::Toggle* ItemSelectFriend::Checkbox() const
{
    // The cast only reaches the non-const transform() for a lookup.
    engine::Transform* t = const_cast<ItemSelectFriend*>(this)->transform().Find("Checkbox");
    return t ? t->gameObject().GetComponent<engine::Toggle>() : nullptr;
}

bool ItemSelectFriend::IsChecked() const
{
    // A row without a checkbox counts as unchecked.
    const engine::Toggle* box = Checkbox();
    return box && box->isOn();
}

void ItemSelectFriend::SetChecked(bool on)
{
    if (engine::Toggle* box = Checkbox()) box->SetIsOn(on, false);
}
