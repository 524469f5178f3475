#pragma once
// Money needed for two and three stars and the diamonds paid for one, two, three.
#include <array>
#include <cstdint>

namespace engine { class XmlNode; }

class StarMission {
public:
    std::int64_t twoStar = 0;
    std::int64_t threeStar = 0;
    std::array<int, 3> reward{0, 0, 0};

    // Fills the record from the "Star" element; throws MissionFormatError.
    void Readxml(const engine::XmlNode& node);
};
