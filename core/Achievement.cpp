/*
 * Builds one level of an achievement ladder and picks its texts by player language, using exact
 * names such as "Chinese".
 */
#include "core/Achievement.h"

#include <utility>

Achievement::Achievement(int groupId, int levelId, std::string title, std::string detail, std::string detailVi, int reward,
                         int target)
    : GroupId(groupId), LevelId(levelId), Title(std::move(title)), Detail(std::move(detail)), Detail_Vi(std::move(detailVi)),
      Reward(reward), Target(target)
{
}

// The returned reference points into this object, so it is valid only as long as the achievement
// lives.
const std::string& Achievement::TitleFor(const std::string& language) const
{
    if (language == "Vietnamese" && !Title_Vi.empty()) return Title_Vi;
    if (language == "Chinese" && !Title_Zh.empty()) return Title_Zh;
    return Title;
}

const std::string& Achievement::DetailFor(const std::string& language) const
{
    if (language == "Vietnamese") return Detail_Vi;
    if (language == "Chinese" && !Detail_Zh.empty()) return Detail_Zh;
    return Detail;
}
