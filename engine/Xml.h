#pragma once
// Small XML reader over pugixml with the game's lookups: children by element name,
// attributes by name and by position (some tables are read by attribute order).
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi { class xml_document; class xml_node; }

namespace engine {

class XmlNode {
public:
    XmlNode() = default;
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    std::string Name() const;
    // Inner text: all PCDATA/CDATA inside the element, nested elements included, in order.
    std::string Text() const;

    // Element children, in file order; with a name, only those of that name.
    std::vector<XmlNode> Children(const std::string& name = "") const;
    XmlNode Child(const std::string& name) const;
    int ChildCount() const;

    bool HasAttribute(const std::string& name) const;
    std::optional<std::string> Attribute(const std::string& name) const;
    std::string AttributeOr(const std::string& name, const std::string& fallback) const;
    int AttributeCount() const;
    // Attribute at position i (from 0) in file order, whatever its name.
    std::optional<std::string> AttributeAt(int index) const;
    std::string AttributeNameAt(int index) const;

private:
    friend class XmlDocument;
    struct Impl;
    std::shared_ptr<pugi::xml_document> doc_;
    const void* node_ = nullptr;  // pugi::xml_node_struct*
};

class XmlDocument {
public:
    // Parses text; on failure returns false and Error() describes it (with the offset).
    bool Parse(const std::string& text);
    // Loads a resource path through Resources ("Mission/DataMission3" → data/Mission/DataMission3.xml).
    bool LoadResource(const std::string& resourcePath);
    XmlNode Root() const;  // the document element
    const std::string& Error() const { return error_; }

private:
    std::shared_ptr<pugi::xml_document> doc_;
    std::string error_;
};

} // namespace engine
