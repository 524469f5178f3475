#pragma once
// One mission's button on the map: 0–3 stars, locked, open or the player's current one.
// The object's name is the mission number.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "social/MissionDataSave.h"

namespace engine { class Object; }

class ItemMission : public engine::Component {
public:
    int Level = 1;
    int Star = 1;
    bool IsOpen = true;
    bool IsCurrentLevel = false;
    // Missions whose definition file is not shipped yet cannot be opened.
    bool hasDefinition = true;
    engine::Object* gridAvatar = nullptr;
    std::int64_t score = 0;

    void SetData(const MissionDataSave& d);
    void SetCurrentMission();
    void AddAvatar(const std::string& mAvatar, const std::string& mUserId);
    void RemoveAllAvatar();
    void ItemMissionButton();
    void AvatarMissionButton();
    // The mission's definition is shipped ("Mission/DataMission<N>").
    static bool HasDefinition(int mission);

    // Reads the mission number from the object's name and shows the locked look.
    void Setup();
    void Awake() override;

private:
    void ShowOnly(const std::string& name, bool on);
    void ShowStars(int star);
    void SetButtonEnabled(bool on);
};
