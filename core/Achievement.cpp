#include "core/Achievement.h"

#include <utility>

Achievement::Achievement(int groupId, int levelId, std::string title, std::string detail, std::string detailVi, int reward,
                         int target)
    : GroupId(groupId), LevelId(levelId), Title(std::move(title)), Detail(std::move(detail)), Detail_Vi(std::move(detailVi)),
      Reward(reward), Target(target)
{
}
