#pragma once
// What the host said about its channel: which channel buttons the game shows.
#include <string>

#include "ads/Channel.h"

struct ChannelObj {
    Channel initChannel = Channel::Null;
    std::string mail;
    bool moreGames = false;
    bool ysclBtn = false;
    bool showMail = false;
    bool showAdIcon = false;
};
