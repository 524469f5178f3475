#pragma once
// The spent-money mark (template "Town/PrefabsConmon/ContainerCoinEfect"): "-cost" rises
// and fades where a price was paid; its coin shows after timeDelay. The same mark with a
// diamond ("Town/PrefabsConmon/ContainerDiamondEfect") shows a diamond spent.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine { class Label; }

class CoinEfectController : public engine::Component {
public:
    static inline const std::string templatePath = "Town/PrefabsConmon/ContainerCoinEfect";

    int costProduct = 0;
    float timeDelay = 0;
    float countTimeDelay = 0;
    engine::Label* label = nullptr;
    engine::Object* coin = nullptr;

    CoinEfectController();

    // A mark of `cost` under `parent` at a local position.
    static CoinEfectController* Creat(engine::Object* parent, int cost, engine::Vec3 position, float delay = 0,
                                      const std::string& path = templatePath);

    void Awake() override;
    void Start() override;
    void Update() override;
};
