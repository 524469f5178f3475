#pragma once
// Reads one record of a town table by attribute position. A missing or non-numeric
// attribute is logged with the file and the record is dropped (ok() false), so one bad
// line of shipped data costs that line and not the whole table.
#include <string>

#include "engine/Xml.h"

class TownTableReader {
public:
    TownTableReader(const engine::XmlNode& row, std::string source);

    int Int(int position);
    std::string Text(int position);
    bool ok() const { return ok_; }

private:
    engine::XmlNode row_;
    std::string source_;
    bool ok_ = true;
};
