#include "meta/Avatar.h"

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "social/DFB.h"

std::string Avatar::CachedPicture(const std::string& userId) { return profilePrefix + "/cacheavatar/" + userId; }

void Avatar::SetData(const std::string& userId)
{
    UserId = userId;
    const std::string id = userId == "Me" ? DFB::UserId : userId;
    if (!DFB::IsCacheableId(id)) return;
    if (DFB::HasCachedAvatar(id)) {
        ShowCached(id);
        return;
    }
    if (!DFB::IsLoggedIn()) return;
    const std::uint64_t self = gameObject().id();
    DFB::FBLoadAndSaveAvatar(
        id,
        [self, id](const std::string& bytes) {
            // Cached even when the screen has gone: the next one shows it at once.
            if (!DFB::SaveAvatar(id, bytes)) return;
            engine::Object* o = engine::Object::FindById(self);
            if (auto* avatar = o && !o->isDestroyed() ? o->GetComponent<Avatar>() : nullptr) avatar->ShowCached(id);
        },
        128, 128);
}

void Avatar::SetDataFromAddress(const std::string& userId, const std::string& address)
{
    UserId = userId;
    // Only a plain id names a file; any other picture is neither kept nor shown.
    if (!DFB::IsCacheableId(userId)) return;
    if (DFB::HasCachedAvatar(userId)) {
        ShowCached(userId);
        return;
    }
    if (address.empty()) return;
    const std::uint64_t self = gameObject().id();
    DFB::LoadPictureEnumerator(address, [self, userId](const std::string& bytes) {
        engine::Log::Info("MyPictureCallback");
        if (!DFB::SaveAvatar(userId, bytes)) return;
        engine::Object* o = engine::Object::FindById(self);
        if (auto* avatar = o && !o->isDestroyed() ? o->GetComponent<Avatar>() : nullptr) avatar->ShowCached(userId);
    });
}

void Avatar::ShowCached(const std::string& id)
{
    // The map's avatar has a framed "Picture"; a ranking row's is the picture itself.
    engine::Transform* t = transform().Find("Picture");
    engine::Object& target = t ? t->gameObject() : gameObject();
    if (auto* image = target.GetComponent<engine::Image>()) image->SetSprite(CachedPicture(id));
}
