#pragma once
// The town's six decorations, each in a first and a second stage that follows the
// player's progress on the map. Slots in order: centre-bottom, left-top, centre,
// right-top, left-bottom, right-bottom; each has the children "Stage1" and "Stage2".
#include <array>

#include "engine/Component.h"

class PanelDecoController : public engine::Component {
public:
    // From these values of max_mission on, slot k shows its second stage.
    static constexpr std::array<int, 6> thresholds{4, 9, 13, 17, 20, 23};

    engine::Object* centerBottomView = nullptr;
    engine::Object* leftTopView = nullptr;
    engine::Object* centerView = nullptr;
    engine::Object* rightTopView = nullptr;
    engine::Object* leftBottomView = nullptr;
    engine::Object* rightBottomView = nullptr;

    void Awake() override;
    void SetVisiblePanel(int curentLevel);
    void SetPanel(engine::Object* centerBottom, engine::Object* leftTop, engine::Object* center, engine::Object* rightTop,
                  engine::Object* leftBottom, engine::Object* rightBottom);
    // The stage slot k shows (1 or 2).
    static int StageOf(int slot, int curentLevel);
};
