#pragma once
// Bridge to the native host that shows ads. The desktop host has no ads: it writes one
// log line per command and keeps a record of the commands sent in this run.
#include <string>
#include <utility>
#include <vector>

class AdvertisingSystem {
public:
    static void Control(const std::string& name, const std::string& parameter = "", bool test = false);
    // Every command sent in this run, oldest first: (name, parameter).
    static const std::vector<std::pair<std::string, std::string>>& Sent();
    static void ClearSent();
    static int Count(const std::string& name, const std::string& parameter);
};
