#pragma once
// Reads one record of a town table by attribute position. A missing or non-numeric
// attribute is logged with the file and the record is dropped (ok() false), so one bad
// line of shipped data costs that line and not the whole table.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Xml.h"

class TownTableReader {
public:
    TownTableReader(const engine::XmlNode& row, std::string source);

    int Int(int position);
    std::string Text(int position);
    bool ok() const { return ok_; }

    // The table's document element; a file that does not load is logged and gives nothing.
    static std::optional<engine::XmlNode> LoadRoot(const std::string& resourcePath);

    // One item per record under `parent` that reads whole, `make` building it from the reader.
    template <class Item, class Make>
    static std::vector<Item> ReadRecords(const engine::XmlNode& parent, const std::string& source, Make make)
    {
        std::vector<Item> list;
        for (const engine::XmlNode& row : parent.Children()) {
            TownTableReader r(row, source);
            Item item = make(r);
            if (r.ok()) list.push_back(std::move(item));
        }
        return list;
    }

private:
    engine::XmlNode row_;
    std::string source_;
    bool ok_ = true;
};
