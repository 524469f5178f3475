#include "core/Achievement.h"

#include "core/VariableSystem.h"

#include <utility>

const std::string& Achievement::TitleForLanguage() const
{
    return VariableSystem::language == "Chinese" && !Title_Zh.empty() ? Title_Zh : Title;
}

const std::string& Achievement::DetailForLanguage() const
{
    if (VariableSystem::language == "Vietnamese") return Detail_Vi;
    if (VariableSystem::language == "Chinese" && !Detail_Zh.empty()) return Detail_Zh;
    return Detail;
}

Achievement::Achievement(int groupId, int levelId, std::string title, std::string detail, std::string detailVi, int reward,
                         int target)
    : GroupId(groupId), LevelId(levelId), Title(std::move(title)), Detail(std::move(detail)), Detail_Vi(std::move(detailVi)),
      Reward(reward), Target(target)
{
}
