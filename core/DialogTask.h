#pragma once
// The task list (object "DialogTask", tag "Task"): one persistent copy for the whole run,
// filled with the mission's target rows by the briefing (or, when a mission starts without
// one, from the mission's own targets). It works out every frame whether all targets are
// met and then offers to end the mission early; the heads-up display slides it in and out.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Grid;
class Label;
}
class ItemAbstract;
class ItemTask;

class DialogTask : public engine::Component {
public:
    static inline const std::string templatePath = "Common/DialogTask";
    static inline const std::string tag = "Task";
    // Settings-store key of the body text size: 0 normal, 1 large.
    static inline const std::string key_text_size = "text_size";

    static inline bool complete = false;
    static inline int countStar = 0;

    bool showResult = false;
    bool checkShowAskResult = false;
    bool isShow = false;
    bool isEnable = false;
    engine::Grid* grid = nullptr;
    engine::Label* tip = nullptr;
    engine::Label* lbStar1 = nullptr;
    engine::Label* lbStar2 = nullptr;
    engine::Label* lbStar3 = nullptr;
    engine::Object* star1 = nullptr;
    engine::Object* star2 = nullptr;
    engine::Object* star3 = nullptr;
    engine::Object* bgColider = nullptr;
    engine::Object* Spriterblack = nullptr;
    engine::Object* main = nullptr;

    // The one task list, made from its template when there is none yet.
    static DialogTask* Instance();
    static DialogTask* Current();
    // "task.*" in the state dump.
    static void DeclareState();
    // The hooks that fill the list at a mission start that had no briefing.
    static void Register();

    void AddItemTask(const std::string& content, ItemAbstract* item);
    void RemoveAllItem();
    // Rows from the loaded mission's targets, in the briefing's order and wording.
    void FillFromMission();
    void Show();
    void HideButton();
    const std::vector<ItemTask*>& rows() const { return rows_; }
    bool largeText() const { return largeText_; }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void RefreshStars();
    void ApplyTextSize();
    void Hidden();

    std::vector<ItemTask*> rows_;
    // Rows came from the briefing since the last mission start.
    bool rowsFresh_ = false;
    bool largeText_ = false;
    bool discarded_ = false;
    int shownFrame_ = -1;
};
