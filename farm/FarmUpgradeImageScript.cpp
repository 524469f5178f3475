/*
 * Turns the player's furthest mission into a scenery level and applies that level's table row to
 * the pictures, the dog, the windmill blades and the ground object under this component. Awake has
 * to collect the child pictures before it calls getGround, which writes through those pointers. A
 * write to the state dump's levelPassed takes the same path again: LevelFor, then getGround. The
 * file-level pointer live is how the state table reaches the current instance.
 */
#include "farm/FarmUpgradeImageScript.h"

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StateTable.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "meta/MissionControl.h"

namespace {

FarmUpgradeImageScript* live = nullptr;

// One row per scenery level.
struct Row {
    // Matched against levelUpgrade by value, not used as an index, so gaps between levels are
    // allowed.
    int level;
    float dogX, dogY;
    const char* wellAndKennel;
    bool secondKennel;
    const char* houseAndPond;
    const char* storehouse;
    float storehouseScale;
    const char* windmill;
    float bladesX, bladesY;
    const char* ground;
};

constexpr Row kRows[] = {
    {1, -240, -450, "1", false, "1", "1", 0.8f, "1", 20, -28, "10"},
    {2, -240, -450, "2+3", false, "1", "1", 0.8f, "1", 20, -28, "11"},
    {3, -240, -450, "2+3", false, "2", "1", 0.8f, "1", 20, -28, "11"},
    {5, -200, -420, "2+3", false, "2", "2", 1.f, "2", 15, 42, "12"},
    {6, -200, -420, "2+3", false, "2", "2", 1.f, "2", 15, 42, "20"},
    {7, -94, -455, "2+3", true, "2", "2", 1.f, "2", 15, 42, "21"},
};

// The order is that of mainTextures, and getGround addresses the slots by these numbers. The last
// entry is a path: the blades are a child of the windmill.
const char* const kSlots[8] = {"AoCa", "ChuongCho", "ChuongCho2", "Gieng", "Kho", "Nha", "XayGio", "XayGio/Canh"};

} // namespace

// The steps lie at 6, 9, 16, 22 and 29 missions: 8 gives level 2, 9 gives level 3, and 16 jumps to
// level 5. Each result needs a row in kRows.
int FarmUpgradeImageScript::LevelFor(int passed)
{
    if (passed < 6) return 1;
    if (passed <= 8) return 2;
    if (passed <= 15) return 3;
    if (passed <= 21) return 5;
    if (passed <= 28) return 6;
    return 7;
}

FarmUpgradeImageScript* FarmUpgradeImageScript::Current() { return live; }

void FarmUpgradeImageScript::Awake()
{
    live = this;
    // A child that is absent leaves its slot null, and getGround skips null slots.
    for (std::size_t i = 0; i < mainTextures.size(); ++i)
        if (engine::Transform* t = transform().Find(kSlots[i])) mainTextures[i] = t->gameObject().GetComponent<engine::Image>();
    if (engine::Transform* t = transform().Find("Dog")) dogObject = &t->gameObject();
    levelPassed = MissionControl::max_mission;
    levelUpgrade = LevelFor(levelPassed);
    getGround();
}

void FarmUpgradeImageScript::OnDestroy()
{
    // A newer instance may already have taken over live, and its pointer must survive the end of
    // the old one.
    if (live == this) live = nullptr;
}

void FarmUpgradeImageScript::getGround()
{
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (r.level == levelUpgrade) row = &r;
    // Without a row the scenery stays as it was; nothing has been touched yet at this point.
    if (!row) {
        engine::Log::Warning("farm scenery: no level " + std::to_string(levelUpgrade));
        return;
    }
    // The picture path is the base folder, the part's folder and the version joined: slot 3 at
    // level 2 becomes "Farm/Upgrade/nag cap/gieng/2+3".
    auto texture = [this](int slot, const std::string& folder, const std::string& version) {
        if (engine::Image* image = mainTextures[static_cast<std::size_t>(slot)]) image->SetSprite(texturePath + folder + version);
    };
    if (dogObject) dogObject->transform.localPosition = {row->dogX, row->dogY, 0};
    texture(3, "gieng/", row->wellAndKennel);
    texture(1, "chuong cho/", row->wellAndKennel);
    // From level 2 on the second kennel wears the kennel's picture even while hidden.
    if (levelUpgrade >= 2) texture(2, "chuong cho/", row->wellAndKennel);
    if (engine::Image* second = mainTextures[2]) second->gameObject().SetActive(row->secondKennel);
    texture(5, "nha/", row->houseAndPond);
    texture(0, "ao ca/", row->houseAndPond);
    texture(4, "kho/", row->storehouse);
    if (engine::Image* kho = mainTextures[4])
        kho->gameObject().transform.localScale = {row->storehouseScale, row->storehouseScale, 1};
    texture(6, "xay gio/", row->windmill);
    // The blades keep one picture for all levels; just their position follows the windmill, set
    // below.
    texture(7, "xay gio/", "x");
    if (engine::Image* blades = mainTextures[7]) blades->gameObject().transform.localPosition = {row->bladesX, row->bladesY, 0};

    // Renamed as it goes: the object lives to the end of the frame, and a second change
    // in the same frame must not take it for the new one.
    while (engine::Transform* old = transform().Find("ForeGround")) {
        old->gameObject().SetName("ForeGroundGone");
        engine::Object::Destroy(&old->gameObject());
    }
    groundFarm = engine::Templates::Instantiate(groundPrefabs + row->ground, &gameObject());
    if (groundFarm) {
        // This name is what the loop above searches for at the next change.
        groundFarm->SetName("ForeGround");
        groundFarm->transform.localPosition = {0, 0, 0};
        groundFarm->transform.localScale = {1, 1, 1};
    }
}

void FarmUpgradeImageScript::DeclareState()
{
    using F = FarmUpgradeImageScript;
    engine::StateTable t("farm.scenery");
    auto s = t.Instances<F>(&F::Current, "no farm scenery in this scene");
    s.Custom(
        "levelPassed", [](F& f) { return nlohmann::json(f.levelPassed); },
        [](F& f, const std::string& sub, const nlohmann::json& v, std::string& e) {
            // A value the codec refuses leaves the level and the scenery untouched.
            if (!engine::StateCodec<int>{0, 100}.Write(sub, v, f.levelPassed, e)) return false;
            f.levelUpgrade = LevelFor(f.levelPassed);
            f.getGround();
            return true;
        });
    s.Field<int>("levelUpgrade", &F::levelUpgrade, {}, false);
}
