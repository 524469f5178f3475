#pragma once
// A finished product on its way: it hops from its machine onto the conveyor belt, rides
// the belt to its end and disappears. Only a picture; the stock was counted already.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine { class Animator; }

class ProductController : public engine::Component {
public:
    static inline const char* templatePath = "Factory/Product/Product";
    static constexpr float hopSeconds = 1.5f;
    static constexpr float beltSpeed = 1.5f;

    engine::Animator* animator = nullptr;
    engine::Vec2 changePointPosition, changeEndPosition;
    bool isMove = false;
    bool isTurnRight = false;
    int countPosition = 0;
    int sortingLayerID = 7;
    int IDProduct = 7;

    // Where the product of a place lands on the belt ((0, 0) for an unknown place).
    static engine::Vec2 SetconveyorPoint(int place);
    // The belt's turning point for a place: the upper belt (places 1–3) or the lower one.
    static engine::Vec2 TurnPoint(int place);
    static constexpr engine::Vec2 endPoint{6.712935f, -0.1344479f};

    void SetIDLayer(int layer);
    void FinishMoveBezier();

    void Start() override;
    void Update() override;

private:
    void Hop();
};
