#pragma once
// One campaign type of "Town/XMLFile/MultimediaInformation".
#include <string>
#include <vector>

class MutilmediaInfomation {
public:
    int iD = 0;
    // Also the key of the type's caption in the town texts.
    std::string engName;
    std::string vieName;
    int minRation = 0;  // customer increase, percent
    int maxRation = 0;
    int time = 0;       // seconds of activity time
    int cost = 0;

    MutilmediaInfomation() = default;
    MutilmediaInfomation(int iD, std::string engName, std::string vieName, int minRation, int maxRation, int time,
                         int cost);

    // The table, read by attribute position; with the ratio booster both ratios are 10 higher.
    static std::vector<MutilmediaInfomation> ReadTable(const std::string& resourcePath, bool ratioBooster);
};
