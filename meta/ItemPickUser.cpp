#include "meta/ItemPickUser.h"

#include "engine/Label.h"
#include "engine/Object.h"

void ItemPickUser::Awake()
{
    AddHandler("ButtonPick", [this] {
        // Taken out first: the pick closes the picker, and this row with it.
        auto pick = std::move(onPick);
        onPick = nullptr;
        if (pick) pick(userId);
    });
}

void ItemPickUser::SetData(const std::string& id, const std::string& name, std::function<void(const std::string&)> pick)
{
    userId = id;
    onPick = std::move(pick);
    if (engine::Transform* t = transform().Find("Name"))
        if (auto* label = t->gameObject().GetComponent<engine::Label>()) label->SetText(name.empty() ? id : name);
}
