#pragma once
// The town scene's starter.
class CreatTownScenesController {
public:
    // A town panel or result popup is open.
    static inline bool isDenyContinue = false;
};
