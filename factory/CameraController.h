#pragma once
#include <cstdint>
// The factory camera: framed on the place last tapped (or the whole floor), moving there
// at 4 units per second, or dragged by the player's finger within the floor's bounds.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class CameraController : public engine::Component {
public:
    static constexpr float speed = 4;
    static constexpr float dragScale = 0.01f;
    static constexpr float limitX = 1.7f;
    static constexpr float limitY = 1.1f;
    static constexpr float depth = -10;

    engine::Vec2 step, startPosition, stopPosition;
    // (−1, −1): no drag under way.
    engine::Vec2 neoPosition{-1, -1};
    engine::Vec3 targetPosition;
    engine::Object* btn_Result = nullptr;
    engine::Object* commonObject = nullptr;
    // The HUD's result button, by id: a new mission's HUD can replace the one seen at Awake.
    std::uint64_t btn_ResultCommon = 0;

    // The place to frame (0: the whole floor).
    static inline int IDPosition = 0;
    // The camera is under the player's finger and frames nothing.
    static inline bool isDrag = true;

    void DragCamera();
    static engine::Vec3 SetPositionCameraMove(int place);
    // Where the camera frames a place: the table's position, its height held in VerticalRange.
    static engine::Vec3 Framing(int place);
    // The camera heights at which every machine the floor's places can hold shows at least
    // machineKeep above and below its middle between the heads-up display's rows (lowest,
    // highest); the drag's own limits without a floor or a HUD.
    static engine::Vec2 VerticalRange();
    // A machine stands this far (world units) above its place's middle.
    static constexpr float machineRise = 0.25f;
    // Of a machine's half height (0.85) at most the rest may pass under a row of the HUD.
    static constexpr float machineKeep = 0.45f;
    // Moves popups just opened on a place (several move as one) so that their buttons lie
    // clear of the heads-up display once the camera has framed that place, and clear of
    // the other machines and places where the floor leaves room. clearOfParent: also off
    // what they hang on (a place's list off the place).
    static void KeepInView(const std::vector<engine::Object*>& together, int place, bool clearOfParent = false);
    // A floating note (a locked place, a full queue) rises from where it is put: it stays
    // clear of the HUD while it rises, as the camera stands.
    static void KeepNoteInView(engine::Object* note);
    // The move itself, on the popups as they stand now. place < 0: the camera as it stands;
    // restScale: the popups' scale when fully open.
    static void FitInView(const std::vector<engine::Object*>& together, int place, bool clearOfParent = false,
                          float restScale = 1);

    void Awake() override;
    void Update() override;
};
