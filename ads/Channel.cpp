/*
 * Translates between channel names and enum values through one table, searched in both directions.
 * The comparison is exact, case included: "huawei_o" is found, while "Huawei" gives Null.
 */
#include "ads/Channel.h"

#include <array>
#include <utility>

namespace {
// A new channel needs a row here and a larger array size. Without a row its name reads as Null,
// and ChannelName returns "Null" for its value.
constexpr std::array<std::pair<const char*, Channel>, 8> kNames{{{"Null", Channel::Null},
                                                                {"vivo", Channel::vivo},
                                                                {"huawei", Channel::huawei},
                                                                {"huawei_o", Channel::huawei_o},
                                                                {"huawei_blank", Channel::huawei_blank},
                                                                {"test", Channel::test},
                                                                {"xiaomi", Channel::xiaomi},
                                                                {"oppo", Channel::oppo}}};
} // namespace

Channel ChannelFromName(const std::string& name)
{
    for (const auto& [n, c] : kNames)
        if (name == n) return c;
    return Channel::Null;
}

const char* ChannelName(Channel channel)
{
    // The returned pointer is a string literal, so callers may keep it.
    for (const auto& [n, c] : kNames)
        if (c == channel) return n;
    return "Null";
}
