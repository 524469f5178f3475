/*
 * Parses XML text with pugixml and hands out light node handles for reading it. Parse or
 * LoadResource fills the document, Root gives the first handle, and lookups on a handle give
 * further ones. A valid handle holds a share of the parsed tree beside a raw pointer into it, so
 * it stays usable after the document is parsed again or destroyed. A failed lookup gives an
 * invalid handle that answers with empty, zero or fallback results, so lookups can be chained
 * without checks between them.
 */
#include "engine/Xml.h"

#include "engine/Resources.h"

#include <pugixml.hpp>

namespace engine {
namespace {
// The header keeps the node as an untyped pointer, so code that includes it needs no pugixml
// header; the casts restore the type that pugixml's handle constructor takes.
pugi::xml_node ToNode(const void* node)
{
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node)));
}

pugi::xml_attribute AttributeAtIndex(pugi::xml_node node, int index)
{
    if (index < 0) return {};
    int i = 0;
    // Position is found by walking the list: for index 2 the counter passes 0 and 1, and the third
    // attribute is returned. Past the end, the empty handle below tells callers there is none.
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (i++ == index) return attribute;
    }
    return {};
}

void AppendText(pugi::xml_node node, std::string& out)
{
    // Depth first, so text keeps file order: "x", a nested element holding "y", then "z" gives
    // "xyz". Comments add nothing.
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, out);
        }
    }
}
} // namespace

bool XmlNode::IsValid() const { return doc_ && node_; }

std::string XmlNode::Name() const { return IsValid() ? ToNode(node_).name() : std::string(); }

std::string XmlNode::Text() const
{
    std::string text;
    if (IsValid()) AppendText(ToNode(node_), text);
    return text;
}

std::vector<XmlNode> XmlNode::Children(const std::string& name) const
{
    std::vector<XmlNode> result;
    if (!IsValid()) return result;
    for (pugi::xml_node child : ToNode(node_).children()) {
        if (child.type() != pugi::node_element) continue;
        if (!name.empty() && name != child.name()) continue;
        XmlNode node;
        node.doc_ = doc_;
        node.node_ = child.internal_object();
        result.push_back(std::move(node));
    }
    return result;
}

XmlNode XmlNode::Child(const std::string& name) const
{
    XmlNode node;
    if (!IsValid()) return node;
    pugi::xml_node child = ToNode(node_).child(name.c_str());
    if (child) {
        node.doc_ = doc_;
        node.node_ = child.internal_object();
    }
    return node;
}

int XmlNode::ChildCount() const
{
    if (!IsValid()) return 0;
    int count = 0;
    for (pugi::xml_node child : ToNode(node_).children()) {
        if (child.type() == pugi::node_element) ++count;
    }
    return count;
}

bool XmlNode::HasAttribute(const std::string& name) const
{
    return IsValid() && ToNode(node_).attribute(name.c_str());
}

std::optional<std::string> XmlNode::Attribute(const std::string& name) const
{
    if (!IsValid()) return std::nullopt;
    pugi::xml_attribute attribute = ToNode(node_).attribute(name.c_str());
    // A missing attribute gives nullopt, while one present but empty gives an empty string, so
    // AttributeOr does not replace an empty value with its fallback.
    if (!attribute) return std::nullopt;
    return std::string(attribute.value());
}

std::string XmlNode::AttributeOr(const std::string& name, const std::string& fallback) const
{
    return Attribute(name).value_or(fallback);
}

int XmlNode::AttributeCount() const
{
    if (!IsValid()) return 0;
    int count = 0;
    for ([[maybe_unused]] pugi::xml_attribute attribute : ToNode(node_).attributes()) ++count;
    return count;
}

std::optional<std::string> XmlNode::AttributeAt(int index) const
{
    if (!IsValid()) return std::nullopt;
    pugi::xml_attribute attribute = AttributeAtIndex(ToNode(node_), index);
    if (!attribute) return std::nullopt;
    return std::string(attribute.value());
}

std::string XmlNode::AttributeNameAt(int index) const
{
    if (!IsValid()) return {};
    pugi::xml_attribute attribute = AttributeAtIndex(ToNode(node_), index);
    return attribute ? std::string(attribute.name()) : std::string();
}

bool XmlDocument::Parse(const std::string& text)
{
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size());
    // The old tree is let go before the result is checked, so after a failure Root() is invalid
    // instead of showing the previous document.
    doc_.reset();
    if (!result) {
        error_ = std::string("XML parse error: ") + result.description() + " at offset " +
                 std::to_string(result.offset);
        return false;
    }
    if (!doc->document_element()) {
        error_ = "XML parse error: no root element";
        return false;
    }
    doc_ = std::move(doc);
    error_.clear();
    return true;
}

bool XmlDocument::LoadResource(const std::string& resourcePath)
{
    std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        doc_.reset();
        error_ = "XML resource not found: " + resourcePath;
        return false;
    }
    if (!Parse(*text)) {
        // Parse has already set the message; the path goes after its offset.
        error_ += " in " + resourcePath;
        return false;
    }
    return true;
}

XmlNode XmlDocument::Root() const
{
    XmlNode node;
    if (!doc_) return node;
    pugi::xml_node root = doc_->document_element();
    if (root) {
        node.doc_ = doc_;
        node.node_ = root.internal_object();
    }
    return node;
}

} // namespace engine
