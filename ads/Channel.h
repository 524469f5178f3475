#pragma once
// The distribution channel the host reports.
#include <string>

enum class Channel { Null = 0, vivo = 1, huawei = 2, huawei_o = 3, huawei_blank = 4, test = 5, xiaomi = 6, oppo = 7 };

// By name as the host spells it; Null for a name it does not know.
Channel ChannelFromName(const std::string& name);
const char* ChannelName(Channel channel);
