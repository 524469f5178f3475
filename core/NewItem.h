#pragma once
// One item the mission newly unlocks, shown by the new-item popup.
#include <string>

namespace engine { class XmlNode; }

class NewItem {
public:
    // "field", "breed", "machine", "product", "building", "staff"
    std::string type;
    int id = 0;
    int level = 1;

    // Fills the record from one child of "NewItem"; throws MissionFormatError.
    void Readxml(const engine::XmlNode& node);
};
