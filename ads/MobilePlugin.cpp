/*
 * Packs the arguments of a request into a JSON object and hands it as text to
 * AdvertisingSystem::Control under a method name; the one shared instance keeps no state between
 * calls.
 */
#include "ads/MobilePlugin.h"

#include <nlohmann/json.hpp>

#include "ads/AdvertisingSystem.h"

MobilePlugin& MobilePlugin::getInstance()
{
    static MobilePlugin plugin;
    return plugin;
}

void MobilePlugin::ShowToast(const std::string& message, int length_show)
{
    AdvertisingSystem::Control("Toast", nlohmann::json{{"message", message}, {"length_show", length_show}}.dump());
}

void MobilePlugin::ShowExitConfirm(const std::string& title, const std::string& message, const std::string& ok,
                                   const std::string& cancel)
{
    AdvertisingSystem::Control(
        "ShowCofirm", nlohmann::json{{"title", title}, {"message", message}, {"ok", ok}, {"cancel", cancel}}.dump());
}
