#include "meta/ItemDailyGift.h"

#include <cstdlib>

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "core/DString.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "meta/DiamondEffect.h"
#include "meta/DialogDailyGift.h"
#include "meta/MetaUi.h"
#include "presentation/AudioControl.h"

void ItemDailyGift::Awake()
{
    id = std::atoi(gameObject().name().c_str());
    // The calendar's texts are set before its rows wake, so a row names its day itself.
    MetaUi::SetText(&gameObject(), "Day", DayLabel(id));
    if (id >= 1 && id <= 12) MetaUi::SetText(&gameObject(), "Reward/Label", "x" + std::to_string(rewards[static_cast<size_t>(id - 1)]));
    AddHandler("ButtonGet", [this] { ButtonGet(); });
}

std::string ItemDailyGift::DayLabel(int day)
{
    const std::string n = std::to_string(day);
    return DString::ForLanguage("Day " + n, "Ngày " + n, "第" + n + "天");
}

void ItemDailyGift::SetData(bool isFinish)
{
    unlocked = true;
    claimed = isFinish;
    MetaUi::SetActive(&gameObject(), "Lock", false);
    MetaUi::SetActive(&gameObject(), "Finish", isFinish);
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetColor({1, 1, 1, 1});
    MetaUi::SetActive(&gameObject(), "ButtonGet", !isFinish);
    MetaUi::SetActive(&gameObject(), "Glow", !isFinish);
}

void ItemDailyGift::ButtonGet()
{
    // A day pays once and only when unlocked: the stored flag decides, so a second tap
    // while the calendar closes, or a stale button, gives nothing.
    if (id < 1 || id > DialogDailyGift::DayCount || id > DialogDailyGift::UnlockedDays()) return;
    if (!DialogDailyGift::MarkClaimed(id)) return;
    AdvertisingSystem::Control(AD::Native, "101");
    AudioControl::DPlaySound("Kim cuong roi xuong");
    SetData(true);
    DialogDailyGift::Grant(id);
    const int count = rewards[static_cast<size_t>(id - 1)];
    // Diamond days show the diamonds Grant has paid; the others their count.
    if (id == 1 || id == 4 || id == 8 || id == 12)
        DiamondEffect::Spawn(&gameObject(), 0, 0, count, true, false);
    else
        MetaUi::FloatLabel(&gameObject(), "x" + std::to_string(count), 50);
    if (DialogDailyGift* dialog = DialogDailyGift::Current()) dialog->Refresh();
}
