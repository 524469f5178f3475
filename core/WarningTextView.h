#pragma once
// The warning ticker of the heads-up display: one line at a time, taken from a queue
// shared by every view and every scene. Constructing it with a text and a kind posts a
// warning (that object never displays anything); the view is the component form.
#include <string>
#include <vector>

#include "core/WarningTextClass.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine { class Label; }

class WarningTextView : public engine::Component {
public:
    static inline float timeView = 4.0f;
    static inline float timeViewCount = 0;
    static inline bool isDenyAdd = false;
    static inline std::vector<WarningTextClass> queueWarning;
    static inline int countAtView = 0;

    bool isUpdate = true;
    engine::Label* LBWarningText = nullptr;
    engine::Object* anchorControl = nullptr;

    WarningTextView() = default;
    // Posts a warning unless one of the same kind already waits.
    WarningTextView(const std::string& textWarning, int typeWarning);

    // Withdraws a kind: the one on display leaves on the next frame, queued ones go now.
    static void RemoveWarning(int Type);
    // Empties the queue and its counters (a new mission starts with no warnings).
    static void ResetQueue();
    // "warnings.*" in the state dump; the queue goes with every mission start.
    static void DeclareState();
    // Text of the warning on display, empty when none.
    static std::string CurrentText();
    // Where a ticker shows its warning now (virtual pixels), empty when none shows: a note
    // that floats up keeps below it.
    static engine::Rect ShownArea();

    void Awake() override;
    void Update() override;

private:
    void RefreshText();
    void SetAnchorVisible(bool visible);
    // A popup or frame lies under the ticker's place, or a modal's dim is up: the ticker
    // waits for them. The floors themselves (plots, machines) it passes over; touches go
    // through it.
    bool CoversSomething() const;
    // Looked at every few frames, not every frame.
    int framesToLook_ = 0;
    bool covering_ = false;
};
