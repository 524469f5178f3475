/*
 * Fills one briefing row with its dashed text and daily pace, hiding the pace when it is empty.
 */
#include "meta/ItemRequireMission.h"

#include "meta/MetaUi.h"

void ItemRequireMission::SetRow(ItemAbstract* target, const std::string& line, const std::string& perDay)
{
    item = target;
    text = "- " + line;
    pace = perDay;
    MetaUi::SetText(&gameObject(), "Label", text);
    MetaUi::SetText(&gameObject(), "Pace", pace);
    MetaUi::SetActive(&gameObject(), "Pace", !pace.empty());
}
