#pragma once
// Dresses the farm in one of the scenery levels: the further the player has come on the
// map, the bigger the house, the kennels, the storehouse and the windmill, and the richer
// the ground decoration.
#include <array>
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
class Object;
}

class FarmUpgradeImageScript : public engine::Component {
public:
    static inline const std::string templatePath = "Farm/Scenery";
    static inline const std::string texturePath = "Farm/Upgrade/nag cap/";
    static inline const std::string groundPrefabs = "Farm/GroundUpgrade/GroundObjectLv";

    // 0 fish pond, 1 kennel, 2 second kennel, 3 well, 4 storehouse, 5 house, 6 windmill,
    // 7 windmill blades.
    std::array<engine::Image*, 8> mainTextures{};
    engine::Object* dogObject = nullptr;
    engine::Object* groundFarm = nullptr;
    int levelPassed = 0;
    int levelUpgrade = 1;

    // The scenery level for the missions passed (level 4 is never one).
    static int LevelFor(int levelPassed);
    // Applies the row of levelUpgrade.
    void getGround();
    static FarmUpgradeImageScript* Current();
    static void DeclareState();

    void Awake() override;
    void OnDestroy() override;
};
