#pragma once
// One level of an achievement group's ladder, as read from "Mission/Language/Achievement".
#include <string>

class Achievement {
public:
    int GroupId = -1;  // group − 1
    int LevelId = -1;  // level − 1; −1 marks a slot the file left empty
    std::string Title;
    std::string Detail;     // every language but Vietnamese
    std::string Detail_Vi;  // Vietnamese
    // The other languages' texts; empty ones fall back to the English.
    std::string Title_Vi;
    std::string Title_Zh;
    std::string Detail_Zh;
    int Reward = 0;         // diamonds, paid by the claim
    int Target = 0;         // counter value that reaches this level

    Achievement() = default;
    Achievement(int groupId, int levelId, std::string title, std::string detail, std::string detailVi, int reward, int target);

    bool IsEmpty() const { return LevelId < 0; }
    // The title and detail in a player language ("English", "Vietnamese", "Chinese").
    const std::string& TitleFor(const std::string& language) const;
    const std::string& DetailFor(const std::string& language) const;
};
