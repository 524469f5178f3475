#pragma once
// One research option of "Town/XMLFile/MaketReseachItem"; option k of form f is record f * 5 + k.
#include <string>
#include <vector>

class MaketResearchItem {
public:
    int iD = 0;
    std::string engName;
    std::string vieName;
    int precisionMax = 0;  // percent
    int precisionMin = 0;
    int costDiamond = 0;
    int costCoin = 0;
    int time = 0;  // seconds of activity time

    MaketResearchItem() = default;
    MaketResearchItem(int iD, std::string engName, std::string vieName, int precisionMax, int precisionMin,
                      int costDiamond, int costCoin, int time);

    // The table by attribute position; the precision booster adds 10 to both precisions,
    // and neither ever reads above 100.
    static std::vector<MaketResearchItem> ReadTable(const std::string& resourcePath, bool precisionBooster);
};
