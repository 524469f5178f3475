/*
 * Builds the caption font once in Start, creates both labels from it, and from then on rewrites
 * only the time label. The machine name is read in Start, so it has to be set before.
 */
#include "presentation/FontController.h"

#include "presentation/BitmapFont.h"
#include "presentation/BitmapFontTables.h"
#include "presentation/FactoryTexts.h"
#include "presentation/Label.h"

namespace {
std::string FactoryText(const char* key) { return FactoryTexts::Text(key); }
} // namespace

// Defined here because the header only declares BitmapFont, and the unique_ptr member needs the
// full type to destroy it.
FontController::FontController() = default;
FontController::~FontController() = default;

void FontController::Start()
{
    bitmapFont = std::make_unique<BitmapFont>(textureFont, BitmapFontTables::machineCaption);
    if (labelNameMachinePrefabs) {
        labelNameMachinePrefabs->setSortingLayer("ButtonBG1");
        labelNameMachinePrefabs->setSortingOrderInLayer(2);
        labelNameMachinePrefabs->setAlignment(BitmapFont::Alignment::Left);
        labelNameMachinePrefabs->createLabel(*bitmapFont, textNameMachine, 0, 8);
    }
    if (labelTimeProductPrefabs) {
        labelTimeProductPrefabs->setSortingLayer("ButtonBG1");
        labelTimeProductPrefabs->setSortingOrderInLayer(2);
        labelTimeProductPrefabs->setAlignment(BitmapFont::Alignment::Center);
        // A placeholder text; Update replaces it with the real time.
        labelTimeProductPrefabs->createLabel(*bitmapFont, "2 days 23 hours", 0, 8);
    }
}

void FontController::Update()
{
    if (!labelTimeProductPrefabs) return;
    labelTimeProductPrefabs->setText(ChangeTimeToText(timesLeft));
    labelTimeProductPrefabs->refresh();
}

// Splits the hours into days and a rest: 71 gives 2 and 23, 25 gives 1 and 1, each with the
// singular word. Zero or less gives an empty text.
std::string FontController::ChangeTimeToText(int timeLeftClone)
{
    dayLeft = timeLeftClone / 24;
    hourLeft = timeLeftClone % 24;
    if (hourLeft < 1) textTimeProductHour = "";
    else if (hourLeft == 1) textTimeProductHour = "1 " + FactoryText("HOUR");
    else textTimeProductHour = std::to_string(hourLeft) + " " + FactoryText("HOURS");
    if (dayLeft < 1) textTimeProductDay = "";
    else if (dayLeft == 1) textTimeProductDay = "1 " + FactoryText("DAY") + " ";
    else textTimeProductDay = std::to_string(dayLeft) + " " + FactoryText("DAYS") + " ";
    return textTimeProductDay + textTimeProductHour;
}
