#pragma once
// The farm's tutorial guide ("GuideFarmController"): one step at a time from the mission's
// step file, a line on the help panel, circles and hands on what to touch, and only the HUD
// buttons the step needs. The plots accept only the touch a step asks for and call
// NextGuideText; a tap on the panel moves on the steps that only talk.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Xml.h"

class PanelHelpController;

class GuideFarmScript : public engine::Component {
public:
    static inline const char* const templatePath = "Farm/GuideFarmController";
    static inline const char* const stepFilePrefix = "Farm/XMLFile/TextGuide";

    int level = 0;
    int ranger = 1;
    int indexGuide = 0;
    engine::XmlDocument textGuideXML;
    PanelHelpController* panelHelp = nullptr;
    engine::Object* circle = nullptr;
    engine::Object* hander = nullptr;
    std::string tempStr;
    bool isHideByNew = false;
    float countTimeShow = 0;

    static GuideFarmScript* Current();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // false: the touch the step asked for was made (the step moves on next frame); true:
    // move on one step now.
    void NextGuideText(bool bytext);
    void getTextGuide();
    void getControlGuide();
    void getCircleAndHand();
    // The tutorial ends as its last step does: guide completed, HUD open, guide gone.
    void EndGuide();

private:
    engine::XmlNode Step() const;
    bool StepHasCircles() const;
    void ClearMarks();
    bool touchMade_ = false;
    bool stepsLoaded_ = false;
    std::vector<engine::Object*> marks_;
};
