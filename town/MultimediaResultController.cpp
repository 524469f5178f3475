/*
 * Draws a number between two bounds, hands it to CustomerBonus and shows it in the popup's text.
 * Start does this on the first showing only, so reopening the popup cannot grant the bonus again.
 * Closing it clears townsBusy[2].
 */
#include "town/MultimediaResultController.h"

#include "core/CommonObjectScript.h"
#include "core/CustomerBonus.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "presentation/AudioControl.h"
#include "town/CreatTownScenesController.h"
#include "town/TownLabel.h"
#include "town/TownPanel.h"
#include "town/TownScenesController.h"

namespace {

TownPanel* Panel(MultimediaResultController& popup) { return TownPanel::OfResult(popup, true); }

void SetText(engine::Component& c, const char* path, const std::string& text)
{
    TownLabel::Set(c.gameObject(), path, text);
}

} // namespace

int MultimediaResultController::Result(int minRation, int maxRation)
{
    const int r = engine::Random::Range(0, 1000);
    // Roughly three draws in ten give the maximum outright.
    if (r % 99 <= 30) return maxRation;
    const int low = minRation * 1000;
    // The other draws are made in thousandths and stop one whole step below the maximum: for 10
    // and 20 they lie between 10000 and 19000, and the division cuts them to whole numbers. Bounds
    // no more than 1 apart give the minimum.
    const int high = maxRation * 1000 - 1000;
    if (high <= low) return minRation;
    return engine::Random::Range(low, high) / 1000;
}

std::string MultimediaResultController::SetResult() const
{
    return TownScenesController::Text("MutilmediaResultOne") + std::to_string(result) +
           TownScenesController::Text("MutilmediaResultTow");
}

void MultimediaResultController::Awake()
{
    AddHandler("Close_Click", [this] { Close_Click(); });
    Panel(*this);
}

void MultimediaResultController::Start()
{
    // Once per popup, however often it is shown.
    if (applied_) return;
    applied_ = true;
    result = Result(minRation, maxRation);
    lastResult = result;
    CustomerBonus::ResearchBonus(result);
    resultString = SetResult();
    SetText(*this, "Main/Title", TownScenesController::Text("CONGRATULATIONS"));
    SetText(*this, "Main/Text", resultString);
    SetText(*this, "Main/BtnOK/Label", TownScenesController::Text("AGREE"));
}

void MultimediaResultController::Close_Click()
{
    AudioControl::DPlaySound("Click 1");
    if (TownPanel* panel = Panel(*this)) panel->Close();
}

void MultimediaResultController::Closed()
{
    TownScenesController::townsBusy[2] = false;
}
