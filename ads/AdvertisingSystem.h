#pragma once
// Bridge to the native host that shows ads: each command is one call of the host's method
// of that name with a single text argument. A command's callback waits in AdAndroidMessage
// for the host's answer. Every command sent in this run is also kept for reading back.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class AdvertisingSystem {
public:
    using Callback = std::function<void(bool)>;

    static void Control(const std::string& name, const std::string& parameter = "", bool test = false);
    static void Control(const std::string& name, const std::string& parameter, bool test, Callback callback);
    static void Control(const std::string& name, Callback callback);
    // Every command sent in this run, oldest first: (name, parameter).
    static const std::vector<std::pair<std::string, std::string>>& Sent();
    static void ClearSent();
    static int Count(const std::string& name, const std::string& parameter);
};
