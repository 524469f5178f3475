#pragma once
// One row of the task list: a target's words, its live count "(current/target)" and a
// tick, green once reached. The row follows its mission record by key, so a restart that
// reads the mission file anew does not leave it on a record that is gone.
#include <string>

#include "engine/Math.h"
#include "engine/Component.h"

namespace engine {
class Label;
class Toggle;
}
class ItemAbstract;

class ItemTask : public engine::Component {
public:
    static inline const std::string templatePath = "Common/ItemTask";

    bool finish = false;
    // Shown beside a number target that is behind its target but keeps pace with it:
    // at the rate so far it is reached by the last day.
    bool onTrack = false;
    engine::Label* lbContent = nullptr;
    engine::Label* lbResult = nullptr;
    engine::Label* lbPace = nullptr;
    engine::Toggle* togComplete = nullptr;
    ItemAbstract* item = nullptr;
    // The record's key in the loaded mission (MissionTargets); empty: item as given.
    std::string key;
    bool typeShow1 = false;
    std::string content;
    engine::Color oldColor{};
    engine::Color newColor{0.078f, 0.588f, 0.078f, 1};

    void SetData(const std::string& text, ItemAbstract* record);
    // The record, resolved again by key when it has one.
    ItemAbstract* Record() const;
    // Reads the record's counters and shows them (called by the task list every frame).
    void Refresh();
    // Normal or large body text ("text_size" 0/1).
    void SetLargeText(bool large);
    std::string ResultText() const;

    void Awake() override;

private:
    void FindParts();
    bool partsFound_ = false;
    int baseContentSize_ = 0, baseResultSize_ = 0, basePaceSize_ = 0;
    bool large_ = false;
    void FitRow();  // the count at the row's right edge, both texts within the row
};
