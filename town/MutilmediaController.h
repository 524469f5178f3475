#pragma once
// The multimedia agency (building 2): five campaign types bought with money. A campaign
// runs on the town's activity timer and its result raises the store's customers.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

class MutilmediaController : public engine::Component {
public:
    static inline const std::string templatePath = "Town/Panels/PanelMutilmedia";
    static constexpr int typeCount = 5;
    // The mission each type opens in, named by its lock note.
    static constexpr std::array<int, typeCount> missionUnlock{18, 53, 57, 64, 68};

    int idType = 0;
    bool isApply = false;

    static bool IsOpen(int type);
    // "town.media" in the state dump.
    static void DeclareState();
    static MutilmediaController* Current();

    void SetDataClickEven(int id);
    void SetData(int type);
    void Apply_Click();
    void Close_Click();
    void DestroyObj();
    void CreateTimer();
    void AddCommonObject(int dollar, int diamond);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetLabel(const std::string& path, const std::string& text);
    engine::Object* Node(const std::string& path);
    bool started_ = false;
};
