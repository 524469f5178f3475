/*
 * Displays the store's staff training as an hours label and a fill, and lets a diamond end it
 * early. The component holds no countdown of its own: each late update reads the time left from
 * StoreStaff, and once that reaches zero the frame hides and an open staff house refreshes its
 * selection. Enabling the object decides anew whether the frame shows.
 */
#include "town/StaffTimerScript.h"

#include "ads/Analytics.h"
#include "core/DString.h"
#include "core/StoreStaff.h"
#include "core/VariableSystem.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "presentation/AudioControl.h"
#include "town/CoinEfectController.h"
#include "town/StaffHouseControllScript.h"
#include "town/TimerController.h"

StaffTimerScript::StaffTimerScript()
{
    AddHandler("BtnFaster_Click", [this] { BtnFaster_Click(); });
}

void StaffTimerScript::Awake()
{
    if (engine::Transform* t = gameObject().transform.Find("Frame")) frame = &t->gameObject();
    if (engine::Transform* t = gameObject().transform.Find("Frame/Label")) label = t->gameObject().GetComponent<engine::Label>();
    if (engine::Transform* t = gameObject().transform.Find("Frame/Fill")) fill = t->gameObject().GetComponent<engine::Image>();
}

void StaffTimerScript::OnEnable()
{
    Analytics::LogScreen("Town Screen");
    ActiveTimer();
}

void StaffTimerScript::ActiveTimer()
{
    if (frame) frame->SetActive(StoreStaff::IndexTraining() != -1 && StoreStaff::IsTraining());
}

std::string StaffTimerScript::HoursText(float secondsLeft)
{
    // The fraction is dropped, so 1.9 seconds left reads "1 Hour" and 0.5 reads "0 Hours".
    const int hours = static_cast<int>(secondsLeft);
    return std::to_string(hours) +
           DString::ForLanguage(hours == 1 ? " Hour" : " Hours", " giờ", " 小时");
}

void StaffTimerScript::LateUpdate()
{
    if (!frame || !frame->activeSelf()) return;
    const float left = StoreStaff::CountTimeTraining();
    if (fill) fill->fillAmount = left / StoreStaff::trainingSeconds;
    if (label) label->SetText(HoursText(left));
    if (left <= 0) {
        // Hiding the frame makes the next late update return early, so the end is handled once.
        frame->SetActive(false);
        if (StaffHouseControllScript* house = StaffHouseControllScript::Current(); house && house->isOpen())
            house->staff_Click(nullptr, -1);
    }
}

void StaffTimerScript::BtnFaster_Click()
{
    AudioControl::DPlaySound("Click 1");
    // Without a running training nothing is spent, so a late click costs no diamond.
    if (VariableSystem::diamond < 1 || !StoreStaff::IsTraining()) return;
    TimerController::AddCommonObject(0, -1);
    // The mark stays when the frame goes away.
    const engine::Vec3 at = frame ? frame->transform.localPosition : engine::Vec3{};
    CoinEfectController::Creat(&gameObject(), 1, {at.x + 20, at.y + 60, 0}, 0, "Town/PrefabsConmon/ContainerDiamondEfect");
    StoreStaff::Upgrade();
    if (frame) frame->SetActive(false);
    if (StaffHouseControllScript* house = StaffHouseControllScript::Current(); house && house->isOpen())
        house->staff_Click(nullptr, -1);
}
