/*
 * Reads an XML table from a resource or from text and keeps a flat list of nodes for the lookups
 * by value and index. Both loaders empty the list and drop the loaded flag first, then end in
 * Select, which sets the flag last, so a failed load leaves these two lookups with nothing to
 * find.
 */
#include "core/ReadXML.h"

#include "engine/Log.h"

ReadXML::ReadXML(const std::string& path, int childNode)
{
    if (!Load(path, childNode)) engine::Log::Error(error_);
}

bool ReadXML::Load(const std::string& path, int childNode)
{
    source_ = path;
    xmlNodeList.clear();
    loaded_ = false;
    if (!xmlDoc.LoadResource(path)) {
        error_ = xmlDoc.Error();
        return false;
    }
    return Select(childNode);
}

bool ReadXML::Parse(const std::string& text, int childNode, const std::string& source)
{
    source_ = source;
    xmlNodeList.clear();
    loaded_ = false;
    if (!xmlDoc.Parse(text)) {
        error_ = source + ": " + xmlDoc.Error();
        return false;
    }
    return Select(childNode);
}

bool ReadXML::Select(int childNode)
{
    engine::XmlNode root = xmlDoc.Root();
    // -1 lists the root's own children; 2 lists what lies under the root's third child.
    if (childNode == -1) {
        xmlNodeList = root.Children();
    } else {
        std::vector<engine::XmlNode> children = root.Children();
        if (childNode < 0 || childNode >= static_cast<int>(children.size())) {
            error_ = source_ + ": <" + root.Name() + "> has no child number " + std::to_string(childNode);
            return false;
        }
        xmlNodeList = children[static_cast<std::size_t>(childNode)].Children();
    }
    error_.clear();
    loaded_ = true;
    return true;
}

engine::XmlNode ReadXML::getDataByName(const std::string& name) const
{
    engine::XmlNode root = xmlDoc.Root();
    // Works on the document itself, not on xmlNodeList, so the childNode chosen at loading makes
    // no difference here.
    if (!root || root.Name() != "Missions") return {};
    return root.Child(name);
}

engine::XmlNode ReadXML::getDataByValue(const std::string& key, const std::string& value) const
{
    for (const engine::XmlNode& node : xmlNodeList) {
        std::optional<std::string> attribute = node.Attribute(key);
        if (!attribute) {
            engine::Log::Warning(source_ + ": <" + node.Name() + "> lacks attribute \"" + key + "\"");
            continue;
        }
        if (*attribute == value) return node;
    }
    return {};
}

engine::XmlNode ReadXML::getDataByIndex(int index) const
{
    // The sign is tested before the cast, which would turn a negative index into a huge unsigned
    // one.
    if (index < 0 || index >= static_cast<int>(xmlNodeList.size())) return {};
    return xmlNodeList[static_cast<std::size_t>(index)];
}
