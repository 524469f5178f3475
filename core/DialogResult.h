#pragma once
// The result dialog (object "DialogResult"). For now ending the mission and showing it.
#include "engine/Component.h"

class DialogResult : public engine::Component {
public:
    bool isShow = false;
    // Ends the mission and shows the result.
    static void ShowResult();
    // How many times the result was asked for in this run.
    static inline int showResultCount = 0;
    void Show();
};
