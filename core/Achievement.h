#pragma once
// One level of an achievement group's ladder, as read from "Mission/Language/Achievement".
#include <string>

class Achievement {
public:
    int GroupId = -1;  // group − 1
    int LevelId = -1;  // level − 1; −1 marks a slot the file left empty
    std::string Title;
    std::string Detail;     // English, and any language without its own
    std::string Detail_Vi;  // Vietnamese
    std::string Detail_Zh;  // Chinese
    std::string Title_Zh;   // Chinese; Title serves the other languages
    int Reward = 0;         // diamonds, paid by the claim
    int Target = 0;         // counter value that reaches this level

    Achievement() = default;
    Achievement(int groupId, int levelId, std::string title, std::string detail, std::string detailVi, int reward, int target);

    bool IsEmpty() const { return LevelId < 0; }
    // Title and description as the player's language reads them.
    const std::string& TitleForLanguage() const;
    const std::string& DetailForLanguage() const;
};
