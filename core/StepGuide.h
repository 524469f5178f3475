#pragma once
// A tutorial guide driven by a step file, as the farm and the store have: one line per step
// on a help panel, circles and hands on what to touch, one step per counted tap. The area's
// guide says where it runs and what its special steps do (OnAdvance).
//
// Step file: one element a step, `id` its number, `textE` / `textV` / `textC` its English,
// Vietnamese and Chinese line ("xxx" hides the panel); each child a circle ("hand": with a
// pointing hand), its first attribute the object it marks (or "x;y" in the guide's pixels),
// its second the circle's size.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Xml.h"

class PanelHelpController;

class StepGuide : public engine::Component {
public:
    int level = 0;
    int ranger = 1;
    int indexGuide = 0;
    engine::XmlDocument textGuideXML;
    PanelHelpController* panelHelp = nullptr;
    engine::Object* circle = nullptr;
    engine::Object* hander = nullptr;
    std::string tempStr;
    bool isHideByNew = false;

    void Awake() override;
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
    // Shows this step as if the tutorial had reached it (a script's `set`).
    void GoToStep(int step);

protected:
    // Loads the step file and makes the panel; false when the guide cannot run (it is gone).
    bool Begin(const std::string& stepFile, const std::string& area);
    // The area's rule for the step just reached; true when it ended the tutorial.
    virtual bool OnAdvance(int old, int now) = 0;
    // The click count a guide made at this step starts from (a resumed guide stays put).
    virtual int ResumeClicks(int step) const { return step - 1; }
    // Called once the step's circles are made (the farm delays some).
    virtual void AfterCircles() {}
    virtual void Tick() {}
    static void EnableOnly(bool farm, bool factory, bool shop, bool city, bool storage, bool task);
    static void EnableAll();

private:
    engine::XmlNode Step() const;
    bool StepHasCircles() const;
    void ClearMarks();
    // A circle on an object whose place a touch would not reach (something else on top).
    std::string MarkTrouble() const;
    bool touchMade_ = false;
    bool stepsLoaded_ = false;
    // The circles and hands of the step, each with the object it marks (empty: placed by
    // position), kept on it while its popup opens or moves.
    struct Mark {
        engine::Object* object;
        std::string target;
    };
    std::vector<Mark> marks_;
    // The guide's own drawing order; a step that marks a control of a dialog drawn above
    // it lifts the circles over that dialog.
    int baseOrder_ = -1;
    void FollowTargets();
};
