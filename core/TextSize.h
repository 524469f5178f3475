#pragma once
// The player's choice of text size for reading texts (dialog bodies, the task list):
// 0 normal, 1 large, kept in the settings store under "text_size".
#include <string>

class TextSize {
public:
    static inline const std::string key = "text_size";
    static inline int textSize = 0;

    static void Load();
    // Stores the choice at once; anything but 1 is normal.
    static void Set(int size);
    // The font size a body text of base size is drawn at.
    static int BodyFontSize(int base);
    // "settings.textSize".
    static void DeclareState();
};
