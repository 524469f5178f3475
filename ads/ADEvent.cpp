/*
 * Turns the host's channel report into visible buttons. Awake hides the nodes, Start leaves a
 * callback in AdAndroidMessage and asks for the channel, and the answer comes back through Show.
 * Clicks go to the bridge as commands without a callback.
 */
#include "ads/ADEvent.h"

#include "ads/AD.h"
#include "ads/AdAndroidMessage.h"
#include "ads/AdLanguage.h"
#include "ads/AdvertisingSystem.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Transform.h"

void ADEvent::Awake()
{
    AddHandler("MoreGames_Click", [this] { MoreGames_Click(); });
    AddHandler("Privacy_Click", [this] { Privacy_Click(); });
    // Nothing shows before the host has said what its channel offers.
    Show(ChannelObj{});
}

void ADEvent::Start()
{
    const std::uint64_t id = gameObject().id();
    // Set before the command goes out, because a host may answer inside the call. It holds the id
    // and not this, so an answer that arrives after the buttons are gone finds no object and does
    // nothing.
    AdAndroidMessage::ActionCh = [id](const ChannelObj& channel) {
        if (engine::Object* o = engine::Object::FindById(id))
            if (auto* self = o->GetComponent<ADEvent>()) self->Show(channel);
    };
    AdvertisingSystem::Control(AD::ChannelInfo);
}

void ADEvent::Show(const ChannelObj& channel)
{
    auto shown = [this](const char* node, bool on) {
        if (engine::Transform* t = transform().Find(node)) t->gameObject().SetActive(on);
    };
    shown("MoreGames", channel.moreGames);
    shown("Privacy", channel.ysclBtn);
    // The mail line needs both the flag and an address: showMail with an empty mail stays hidden.
    shown("Mail", channel.showMail && !channel.mail.empty());
    if (engine::Transform* t = transform().Find("Mail"))
        if (auto* label = t->gameObject().GetComponent<engine::Label>())
            label->SetText(AdLanguage::Pick("Support mail: ", "Email hỗ trợ: ", "客服邮箱:") + channel.mail);
}

void ADEvent::MoreGames_Click() { AdvertisingSystem::Control(AD::MoreExciting); }

void ADEvent::Privacy_Click() { AdvertisingSystem::Control(AD::Yscl); }
