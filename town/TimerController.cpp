/*
 * Counts a town job's time across scene changes and hands its result to the town. Creat makes a
 * named timer from a template, Step advances it on each update, and at the end CreatResult looks
 * up the builder registered under the timer's name and queues the popup it returns. For
 * TimerTechnogy the level is raised first, so the builder can read levelNext. Builders must
 * therefore be registered before a timer of their name ends. Entering the Mission scene drops a
 * timer without any result.
 */
#include "town/TimerController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "core/FactoryMachines.h"
#include "core/LoadingScene.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/StateTable.h"
#include "engine/StateValue.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "presentation/AudioControl.h"
#include "presentation/FactoryTexts.h"
#include "town/CoinEfectController.h"
#include "town/TownPayment.h"
#include "town/TownScenesController.h"

using Json = nlohmann::json;

namespace {

engine::Object* Child(engine::Object* parent, const std::string& path)
{
    engine::Transform* t = parent ? parent->transform.Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

} // namespace

std::map<std::string, TimerController::ResultBuilder>& TimerController::Builders()
{
    // A function-local static is built on first use, so registering works even during the static
    // initialisation of other files.
    static std::map<std::string, ResultBuilder> builders;
    return builders;
}

void TimerController::SetResultBuilder(const std::string& timerName, ResultBuilder build)
{
    // Registering a name again replaces its builder.
    Builders()[timerName] = std::move(build);
}

TimerController::TimerController()
{
    AddHandler("UseDiamond", [this] { UseDiamond(); });
}

TimerController* TimerController::Creat(const std::string& name, float seconds, int minRationValue, int maxRationValue,
                                        engine::Vec3 framePosition)
{
    engine::Object* o = engine::Templates::Instantiate(templatePath);
    auto* timer = o ? o->GetComponent<TimerController>() : nullptr;
    if (!timer) {
        engine::Log::Error("TimerController: no timer template " + templatePath);
        return nullptr;
    }
    o->SetName(name);
    timer->time = seconds;
    timer->minRation = minRationValue;
    timer->maxRation = maxRationValue;
    // Awake looks the frame up; without one the timer still counts but shows nothing.
    if (timer->frame) {
        timer->frame->transform.localPosition = framePosition;
        timer->frame->SetActive(engine::SceneManager::ActiveSceneName() == "Town");
    }
    if (timer->labelTimeLeft) timer->labelTimeLeft->SetText(ChangeTimeToText(seconds));
    return timer;
}

std::vector<TimerController*> TimerController::Running()
{
    std::vector<TimerController*> out;
    // A timer that has ended is left out even if the tag search still finds it.
    for (engine::Object* o : engine::Object::FindObjectsWithTag(tag))
        if (auto* t = o->GetComponent<TimerController>(); t && !t->done_) out.push_back(t);
    return out;
}

void TimerController::Awake()
{
    engine::Object::DontDestroyOnLoad(&gameObject());
    gameObject().SetTag(tag);
    audioControl = AudioControl::Instance();
    timeCount = 0;
    timeDelay = speedUpDelay;
    countTimeDelay = 0;
    isEfect = false;
    frame = Child(&gameObject(), "Frame");
    if (engine::Object* label = Child(frame, "Label")) labelTimeLeft = label->GetComponent<engine::Label>();
    if (engine::Object* fill = Child(frame, "Fill")) valTime = fill->GetComponent<engine::Image>();
}

void TimerController::Update() { Step(engine::Time::deltaTime()); }

void TimerController::Step(float dt)
{
    // Keeps a timer that has ended from producing its result twice, should Step run again before
    // the object is gone.
    if (done_) return;
    if (engine::SceneManager::ActiveSceneName() == "Mission") {
        done_ = true;
        engine::Object::Destroy(&gameObject());
        return;
    }
    LoadingScene* loading = LoadingScene::Current();
    // While the loading screen shows, the frame keeps its last state.
    if (frame && !(loading && loading->show)) frame->SetActive(engine::SceneManager::ActiveSceneName() == "Town");
    // Checked before time is added, so the result comes on the step after the count fills up, and
    // a timer of 0 seconds ends on its first step.
    if (timeCount >= time) {
        done_ = true;
        engine::Object::Destroy(&gameObject());
        CreatResult();
        return;
    }
    timeLeft = time - timeCount;
    if (labelTimeLeft) labelTimeLeft->SetText(ChangeTimeToText(timeLeft));
    // While isGuide is set the count stands still; the diamond's delay below goes on regardless.
    if (!CommonObjectScript::isGuide) {
        timeCount += dt;
        if (valTime) valTime->fillAmount = time > 0 ? std::min(1.f, timeCount / time) : 1.f;
    }
    if (isEfect) {
        countTimeDelay += dt;
        // Filling the count leaves the finishing to the next step's check, so both ways of ending
        // share one path.
        if (countTimeDelay >= timeDelay) timeCount = time;
    }
}

std::string TimerController::ChangeTimeToText(float timeLeftSeconds)
{
    const int t = static_cast<int>(timeLeftSeconds);
    // One second counts as one game hour: 49.5 gives 2 days and 1 hour, 48 gives the days alone,
    // and anything under 1 gives an empty text.
    const int days = t / 24, hours = t % 24;
    std::string hourPart, dayPart;
    if (hours == 1)
        hourPart = "1 " + FactoryTexts::Text("HOUR");
    else if (hours > 1)
        hourPart = std::to_string(hours) + " " + FactoryTexts::Text("HOURS");
    if (days == 1)
        dayPart = "1 " + FactoryTexts::Text("DAY") + " ";
    else if (days > 1)
        dayPart = std::to_string(days) + " " + FactoryTexts::Text("DAYS") + " ";
    return dayPart + hourPart;
}

void TimerController::UseDiamond()
{
    if (engine::SceneManager::ActiveSceneName() != "Town") return;
    AudioControl::DPlaySound("Click 1");
    // A timer already speeding up takes no second diamond.
    if (isEfect) return;
    if (VariableSystem::diamond < 1) return;
    // The mark only shows the diamond going; the spending below is the change.
    CoinEfectController::Creat(frame, 1, {50, 60, 0}, 0, "Town/PrefabsConmon/ContainerDiamondEfect");
    isEfect = true;
    AddCommonObject(0, -1);
}

void TimerController::AddCommonObject(int dollar, int diamond) { TownPayment::Apply(dollar, diamond); }

// Raises the record at a position in the machine list, not of a machine type, and copies the level
// to the factory's own list. Returns the new level, or 0 when the position is out of range.
int TimerController::UpdateLevelForMachine(int index)
{
    auto& records = MissionData::factoryDataMission.machinedatas;
    if (index < 0 || index >= static_cast<int>(records.size())) return 0;
    MachineInData& record = records[static_cast<std::size_t>(index)];
    record.currentLevel += 1;
    if (std::vector<int>* levels = FactoryMachines::ListQueue()) {
        // Positions not yet in the list start at level 1: with 2 entries and index 4 it grows to
        // 5.
        if (static_cast<int>(levels->size()) <= index) levels->resize(static_cast<std::size_t>(index) + 1, 1);
        (*levels)[static_cast<std::size_t>(index)] = record.currentLevel;
    }
    // Raised last, so listeners find both lists updated.
    FactoryMachines::RaiseLevelChanged();
    return record.currentLevel;
}

int TimerController::UpgradeTechnogy(int id)
{
    if (id < 4) {
        // The record found is the one raised: the field list is in file order, not by id.
        for (FieldFarm& field : MissionData::farmDataMission.fieldFarms)
            if (field.idField == id) return field.currentLevel += 1;
        return 0;
    }
    auto& records = MissionData::factoryDataMission.machinedatas;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].iDMachine != id - 3) continue;
        // Until the factory is created only the mission record is raised.
        if (!FactoryMachines::IsCreat()) return records[i].currentLevel += 1;
        return UpdateLevelForMachine(static_cast<int>(i));
    }
    // Level 0 tells the caller that no record matched the id.
    return 0;
}

void TimerController::CreatResult()
{
    // maxRation holds the technology id here. The raise comes before the builder runs and stands
    // even if no popup results.
    if (gameObject().name() == "TimerTechnogy") levelNext = UpgradeTechnogy(maxRation);
    const auto builder = Builders().find(gameObject().name());
    engine::Object* popup = builder != Builders().end() && builder->second ? builder->second(*this) : nullptr;
    if (!popup) {
        engine::Log::Warning("TimerController: no result popup for " + gameObject().name());
        return;
    }
    TownScenesController::QueuePopup(popup);
    // Outside the town the popup waits unseen, so the city button is flagged.
    if (engine::SceneManager::ActiveSceneName() != "Town")
        if (CommonObjectScript* common = CommonObjectScript::Current()) common->WarningVisible(CommonObjectScript::Button::City);
}

void TimerController::DeclareState()
{
    engine::StateTable t("town");
    t.Custom(
        "timers",
        [] {
            Json out = Json::array();
            for (TimerController* timer : Running())
                out.push_back({{"name", timer->gameObject().name()},
                               {"time", timer->time},
                               {"timeCount", timer->timeCount},
                               {"minRation", timer->minRation},
                               {"maxRation", timer->maxRation},
                               {"isEfect", timer->isEfect}});
            return out;
        },
        [](const std::string& sub, const Json& v, std::string& e) {
            // The index refers to the timers running at this moment, in the order the reader lists
            // them, so it can shift when one ends.
            const std::vector<TimerController*> timers = Running();
            int index = 0;
            std::string member;
            if (!engine::StateValue::SplitIndex(sub, static_cast<int>(timers.size()), index, member, e)) return false;
            TimerController* timer = timers[static_cast<std::size_t>(index)];
            if (member == "time") return engine::StateValue::ReadFloat(v, 0, 1e6f, timer->time, e);
            if (member == "timeCount") return engine::StateValue::ReadFloat(v, 0, 1e6f, timer->timeCount, e);
            if (member == "minRation") return engine::StateValue::ReadInt(v, -1000, 1000, timer->minRation, e);
            if (member == "maxRation") return engine::StateValue::ReadInt(v, -1000, 1000, timer->maxRation, e);
            // name and isEfect can be read but not written.
            e = "writable timer members: time, timeCount, minRation, maxRation";
            return false;
        });
}
