#pragma once
// Small reader for the game's XML tables: one document and a list of nodes to search
// (the root's children, or the children of one of them).
#include "engine/Xml.h"

#include <string>
#include <vector>

class ReadXML {
public:
    engine::XmlDocument xmlDoc;
    std::vector<engine::XmlNode> xmlNodeList;

    ReadXML() = default;
    // Loads the resource at `path`; logs one error when it cannot (see IsLoaded).
    ReadXML(const std::string& path, int childNode);

    // As the constructor, without logging: the caller reports Error().
    bool Load(const std::string& path, int childNode);
    // Same from text; `source` names it in errors.
    bool Parse(const std::string& text, int childNode, const std::string& source);
    bool IsLoaded() const { return loaded_; }
    const std::string& Error() const { return error_; }

    // First element `name` under the top element "Missions"; invalid when none.
    engine::XmlNode getDataByName(const std::string& name) const;
    // First node of xmlNodeList whose attribute `key` is exactly `value`; a node
    // lacking the attribute is a data error: it is logged and skipped.
    engine::XmlNode getDataByValue(const std::string& key, const std::string& value) const;
    // Node `index` of xmlNodeList; invalid when out of range.
    engine::XmlNode getDataByIndex(int index) const;

private:
    bool Select(int childNode);

    std::string source_;
    std::string error_;
    bool loaded_ = false;
};
