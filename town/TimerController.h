#pragma once
// The countdown of one running town activity (research, survey, campaign). It lives
// across the four areas until the mission map loads, shows itself only in the town, can
// be finished at once for a diamond, and when it ends hands its payload to the activity's
// result popup, which waits in the town's queue. Its object's name says which activity
// it times: "TimerMutilMedia", "TimerMaketResearch" or "TimerTechnogy".
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Label;
}
class AudioControl;

class TimerController : public engine::Component {
public:
    static inline const std::string templatePath = "Town/PrefabsConmon/Timer";
    static inline const std::string tag = "TownTimer";
    static constexpr float speedUpDelay = 1.1f;

    float time = 0;
    float timeCount = 0;
    float timeLeft = 0;
    engine::Label* labelTimeLeft = nullptr;
    engine::Image* valTime = nullptr;
    engine::Object* frame = nullptr;
    bool isEfect = false;
    float timeDelay = speedUpDelay;
    float countTimeDelay = 0;
    int dayLeft = 0;
    int hourLeft = 0;
    int minRation = 0;
    int maxRation = 0;
    int levelNext = 0;
    std::string mutilmediaResult = "Town/PrefabsConmon/MutilmediaResult";
    std::string maketResearchResult = "Town/PrefabsConmon/MaketResearchResult";
    std::string technogyResult = "Town/PrefabsConmon/TechnogyResult";
    AudioControl* audioControl = nullptr;

    // Makes the result popup of a finished timer (inactive; the queue shows it). One per
    // timer name; the activities register theirs.
    using ResultBuilder = std::function<engine::Object*(TimerController&)>;
    static void SetResultBuilder(const std::string& timerName, ResultBuilder build);

    // Starts an activity's timer: named, its duration and payload set, its frame shown at
    // `framePosition` (virtual pixels from the screen's centre) while in the town.
    static TimerController* Creat(const std::string& name, float seconds, int minRationValue, int maxRationValue,
                                  engine::Vec3 framePosition);
    // Running timers, oldest first.
    static std::vector<TimerController*> Running();

    TimerController();

    // Days and hours left in words: one second is one game hour.
    static std::string ChangeTimeToText(float timeLeftSeconds);
    void UseDiamond();
    void CreatResult();
    static void AddCommonObject(int dollar, int diamond);
    // A research result on a machine record at this position once the factory exists.
    static int UpdateLevelForMachine(int index);
    // The technology result: raises the field or machine `id` stands for; the new level,
    // 0 when nothing matched.
    static int UpgradeTechnogy(int id);

    static void DeclareState();

    void Awake() override;
    void Update() override;

    // One frame of the countdown with the frame time (Update calls it).
    void Step(float dt);

private:
    static std::map<std::string, ResultBuilder>& Builders();
    bool done_ = false;
};
