#pragma once
// The place manager of the factory scene: builds the factory's tables on the first visit
// of a mission, opens the places the mission gives and the player bought, draws their
// lock icons and runs the unlock tutorial of mission 8.
#include <string>
#include <vector>

#include "engine/Component.h"

class ClickBackGround;

class ButtonBackGroundController : public engine::Component {
public:
    // The six places, entry (6 − place) mod 6.
    std::vector<engine::Object*> buttonBackGroundClick;
    std::string factoryScrenesControllerPrefabs = "Factory/CommonFactoryPrefabs/FactoryScenesController";
    engine::Object* factoryScrenesControllerClone = nullptr;
    int cellUnLock = 0;
    bool isUpdate = false;

    ClickBackGround* Place(int place) const;

    void UnlockCell();
    void SetStatusLock();
    // Switches the touch areas of every place (the tutorial leaves one on).
    void DisableButton(bool enable);
    void EnableOneButton(int entry);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ViewHelp();
    int frames_ = 0;
};
