#pragma once
// One machine place of the factory floor (1–6): open or locked, a tap opens the build
// popup on a free open place, a tap on a locked one shows "LOCKED" or, from mission 8 on,
// offers to buy it for a diamond.
#include <string>

#include "engine/Component.h"
#include "engine/PointerHandler.h"
#include "engine/Math.h"

class ClickBackGround : public engine::Component, public engine::PointerHandler {
public:
    // Unlock offers start in this mission.
    static constexpr int missionUnlockOffer = 8;

    int buttonBGID = 0;
    bool isUnLock = false;
    std::string ciclePrefabs = "Factory/Button/Prefabs/Cicle";
    engine::Object* cicleClone = nullptr;
    std::string buttonViewPrefabs;
    engine::Object* buttonViewClone = nullptr;
    std::string iconLockPrefabs = "Factory/Button/Prefabs/Lock";
    engine::Object* iconLockClone = nullptr;
    bool isCreatMachine = false;
    engine::Transform* UIRoot = nullptr;
    engine::Vec3 posMouseClick, posMouseUpdate;
    std::string notePrefabs = "Factory/Queue/FullQueue";
    engine::Object* noteClone = nullptr;

    // The place object last tapped.
    static inline engine::Object* lockSeclect = nullptr;

    // A release is a drag when the pointer moved more than half a pixel on both axes.
    static bool IsDrag(engine::Vec3 press, engine::Vec3 release);
    // The pointer in the floor's touch coordinates (virtual pixels, y up).
    static engine::Vec3 Pointer();
    // Array entry of a place: places are held 6, 5, 4, 3, 2, 1.
    static int EntryOf(int place) { return ((6 - place) % 6 + 6) % 6; }

    void CreatLock();
    void CreatNote(engine::Object* parent, engine::Vec3 localScale, engine::Vec3 localPosition, const std::string& text);
    void ControllMouseDown();
    void ControllMouseUp();
    void ControllMouseUpLock();
    void LoadBtView();

    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    void ViewHelp();
};
