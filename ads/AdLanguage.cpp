/*
 * Maps the player's language to a short code and picks the text for it. Every name other than
 * "Vietnamese" and "Chinese" gives English.
 */
#include "ads/AdLanguage.h"

const char* AdLanguage::Code()
{
    const std::string spoken = current ? current() : "English";
    return spoken == "Vietnamese" ? "vi" : spoken == "Chinese" ? "zh" : "en";
}

std::string AdLanguage::Pick(const std::string& english, const std::string& vietnamese, const std::string& chinese)
{
    const std::string code = Code();
    return code == "vi" ? vietnamese : code == "zh" ? chinese : english;
}
