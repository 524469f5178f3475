/*
 * Applies the channel's icon flag once, in Start; the flag is false until a host reports
 * otherwise.
 */
#include "ads/AdShowIcon.h"

#include "ads/AdAndroidMessage.h"
#include "engine/Object.h"

void AdShowIcon::Start() { ChengeShow(AdAndroidMessage::showAdIcon); }

void AdShowIcon::ChengeShow(bool show) { gameObject().SetActive(show); }
