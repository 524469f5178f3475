/*
 * Routes the host's answers into static channel fields and to the callbacks that wait for them.
 * Receive picks the handler by method name, and the handlers need no instance because the state is
 * static. The component itself only resets that state and tells the host that the game is ready.
 */
#include "ads/AdAndroidMessage.h"

#include <nlohmann/json.hpp>

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "engine/Log.h"
#include "engine/Object.h"

bool AdAndroidMessage::Receive(const std::string& method, const std::string& info)
{
    if (method == "callMsg")
        callMsg(info);
    else if (method == "callFail")
        callFail(info);
    else if (method == "callChannel")
        callChannel(info);
    else {
        ++dropped;
        engine::Log::Warning("ad host answered with an unknown method, dropped: " + method);
        return false;
    }
    return true;
}

void AdAndroidMessage::callMsg(const std::string& info)
{
    // An empty message is no answer: the callback stays stored and waits for the next one.
    if (info.empty()) return;
    // Taken out before the call: an answer that comes twice finds nothing to run.
    auto action = std::move(Action);
    // A moved-from std::function has no promised state, hence the explicit null. Clearing before
    // the call also lets the callback store a new one without losing it.
    Action = nullptr;
    if (action)
        action(true);
    else
        engine::Log::Info("ad host answer with nobody waiting: " + info);
}

void AdAndroidMessage::callFail(const std::string& info)
{
    engine::Log::Info("ad host failed: " + info);
    auto action = std::move(Action);
    Action = nullptr;
    if (action) action(false);
}

void AdAndroidMessage::callChannel(const std::string& info)
{
    if (!info.empty()) {
        // With exceptions off, broken text gives a discarded value, which fails the is_object test
        // below.
        const nlohmann::json j = nlohmann::json::parse(info, nullptr, false);
        if (!j.is_object()) {
            engine::Log::Warning("ad host sent channel info that is no JSON object: " + info);
        } else {
            // A key that is missing or no boolean leaves its field as it was, so
            // {"moreGames":true} changes that one flag.
            auto flag = [&j](const char* key, bool& out) {
                if (j.contains(key) && j[key].is_boolean()) out = j[key].get<bool>();
            };
            // A name that is not in the table sets Null; it does not keep the former channel.
            if (j.contains("channelName") && j["channelName"].is_string())
                initChannel = ChannelFromName(j["channelName"].get<std::string>());
            if (j.contains("mail") && j["mail"].is_string()) mail = j["mail"].get<std::string>();
            flag("moreGames", moreGames);
            flag("ysclBtn", ysclBtn);
            flag("showMail", showMail);
            flag("showAdIcon", showAdIcon);
        }
    }
    // Runs even after empty or malformed info, with the values held so far, so the waiting caller
    // still gets its answer.
    auto action = std::move(ActionCh);
    ActionCh = nullptr;
    if (action) action(GetChannel());
}

ChannelObj AdAndroidMessage::GetChannel()
{
    return ChannelObj{initChannel, mail, moreGames, ysclBtn, showMail, showAdIcon};
}

AdAndroidMessage* AdAndroidMessage::Create()
{
    if (Instance) return Instance;
    engine::Object* o = engine::Object::Create(objectName);
    engine::Object::DontDestroyOnLoad(o);
    return o->AddComponent<AdAndroidMessage>();
}

void AdAndroidMessage::Awake()
{
    // A duplicate goes before it can wipe the channel data or announce itself to the host again.
    if (Instance && Instance != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
    // Cleared before the command: a host that answers inside the call would otherwise have its
    // data erased.
    ClearChannel();
    AdvertisingSystem::Control(AD::Ready);
}

void AdAndroidMessage::OnDestroy()
{
    // A destroyed duplicate must not unhook the receiver that is still in use.
    if (Instance == this) Instance = nullptr;
}

void AdAndroidMessage::ClearChannel()
{
    initChannel = ::Channel::Null;
    mail.clear();
    moreGames = ysclBtn = showMail = showAdIcon = false;
}
