#pragma once
// One research form of "Town/XMLFile/MaketResearchInforType": its caption and description.
#include <string>
#include <vector>

class MaketResearchInforType {
public:
    int iD = 0;
    std::string name;
    std::string infor;

    MaketResearchInforType() = default;
    MaketResearchInforType(int iD, std::string name, std::string infor);

    // The forms in one language: the file's first list is English, the second Vietnamese,
    // the third Chinese; any other language reads English.
    static std::vector<MaketResearchInforType> ReadTable(const std::string& resourcePath, const std::string& language);
};
