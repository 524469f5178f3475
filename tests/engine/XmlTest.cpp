/*
 * Checks XmlDocument and XmlNode on a small in-memory table, on malformed text and on files read
 * through the resource data folder. A document is parsed first, then walked from Root() through
 * children and attributes, by name or by position; lookups that find nothing must give an empty
 * answer instead of failing. Error text is matched by fragments, so the wording around them may
 * change. The last test points the process-wide data folder at a temporary directory and puts the
 * old one back when it ends.
 */
#include "engine/Resources.h"
#include "engine/Xml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::XmlDocument;
using engine::XmlNode;

namespace {

// The irregularities are deliberate. The second House puts cost first, so position 0 gives "900"
// there but "1" in the first House; the third has only an id, for the lookups of absent
// attributes.
const char* const kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Town>
  <!-- read by position -->
  <House id="1" name="Staff" cost="500"/>
  <House cost="900" id="2" name="Research"/>
  <Note>Hello <b>bold</b> &amp; <![CDATA[<raw>]]> world</Note>
  <House id="3"/>
</Town>)";

TEST(XmlTest, ChildrenByNameAndInOrder)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kTable)) << doc.Error();
    XmlNode root = doc.Root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root.Name(), "Town");
    // Three House elements and one Note make four: the XML comment and the whitespace between
    // elements are not counted.
    EXPECT_EQ(root.ChildCount(), 4);
    std::vector<XmlNode> all = root.Children();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2].Name(), "Note");
    std::vector<XmlNode> houses = root.Children("House");
    ASSERT_EQ(houses.size(), 3u);
    EXPECT_EQ(houses[2].AttributeOr("id", ""), "3");
    EXPECT_EQ(root.Child("House").AttributeOr("name", ""), "Staff");
    EXPECT_FALSE(root.Child("Shop"));
    EXPECT_TRUE(root.Children("Shop").empty());
    // Text() joins the pieces in document order, including those of the nested b element: "Hello
    // ", "bold", " & ", "<raw>" and " world". The entity is decoded, while the CDATA content stays
    // literal and does not become an element.
    EXPECT_EQ(root.Child("Note").Text(), "Hello bold & <raw> world");
}

TEST(XmlTest, AttributesByNameAndByPosition)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kTable));
    std::vector<XmlNode> houses = doc.Root().Children("House");
    // Same names, different order: lookups by name agree, lookups by position follow the file.
    EXPECT_EQ(houses[0].Attribute("cost"), "500");
    EXPECT_EQ(houses[1].Attribute("cost"), "900");
    EXPECT_EQ(houses[0].AttributeAt(0), "1");
    EXPECT_EQ(houses[1].AttributeAt(0), "900");
    EXPECT_EQ(houses[1].AttributeNameAt(2), "name");
    EXPECT_EQ(houses[1].AttributeCount(), 3);
    // Three attributes make 0 to 2 the valid positions. Outside them the value is nullopt, but the
    // name is an empty string.
    EXPECT_EQ(houses[1].AttributeAt(3), std::nullopt);
    EXPECT_EQ(houses[1].AttributeAt(-1), std::nullopt);
    EXPECT_EQ(houses[1].AttributeNameAt(7), "");
    EXPECT_FALSE(houses[2].HasAttribute("name"));
    EXPECT_EQ(houses[2].Attribute("name"), std::nullopt);
    EXPECT_EQ(houses[2].AttributeOr("name", "none"), "none");

    // An invalid node answers everything with nothing.
    XmlNode none = doc.Root().Child("Missing");
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.AttributeCount(), 0);
    EXPECT_EQ(none.AttributeAt(0), std::nullopt);
    EXPECT_TRUE(none.Children().empty());
    EXPECT_FALSE(none.Child("x"));
}

TEST(XmlTest, NodesOutliveTheirDocumentObject)
{
    // Declared outside the inner block so that doc is destroyed before the node is read; the node
    // itself has to keep the parsed data reachable.
    XmlNode house;
    {
        XmlDocument doc;
        ASSERT_TRUE(doc.Parse(kTable));
        house = doc.Root().Child("House");
    }
    EXPECT_EQ(house.AttributeOr("name", ""), "Staff");
}

TEST(XmlTest, ParseErrorsSayWhere)
{
    struct Case { std::string text; std::string offset; };
    // In the first case the closing tag starts at offset 13 and its name, the part that does not
    // match House, at 15. The last two have no position to report, so a message is expected
    // instead.
    const Case cases[] = {
        {"<Town><House></Town>", "offset 15"},
        {"<Town attr=\"1></Town>", "offset"},
        {"", "No document element"},
        {"   <!-- only a comment -->", "No document element"},
    };
    for (const Case& c : cases) {
        XmlDocument doc;
        EXPECT_FALSE(doc.Parse(c.text)) << c.text;
        EXPECT_NE(doc.Error().find(c.offset), std::string::npos) << doc.Error();
        EXPECT_FALSE(doc.Root());
    }
    // A failed parse drops the earlier document.
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse("<a/>"));
    EXPECT_FALSE(doc.Parse("<a>"));
    EXPECT_FALSE(doc.Root());
    // The same object can be parsed again after a failure, and success clears the old error.
    EXPECT_TRUE(doc.Parse("<b/>"));
    EXPECT_TRUE(doc.Error().empty());
}

TEST(XmlTest, LoadResourceReadsFromTheDataFolder)
{
    const std::string saved = engine::Resources::DataFolder();
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/tillmart-xml-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    std::filesystem::create_directories(dir + "/Mission/Language");
    // The three leading bytes are the UTF-8 byte order mark, which loading must tolerate. The
    // stream is a temporary, so the file is flushed and closed at the end of the statement, before
    // anything reads it.
    std::ofstream(dir + "/Mission/Language/EN.xml") << "\xEF\xBB\xBF<root><MISSION>Mission</MISSION></root>";
    std::ofstream(dir + "/Mission/Broken.xml") << "<root><a></root>";
    engine::Resources::SetDataFolder(dir);

    XmlDocument doc;
    EXPECT_TRUE(doc.LoadResource("Mission/Language/EN")) << doc.Error();
    EXPECT_EQ(doc.Root().Child("MISSION").Text(), "Mission");
    EXPECT_FALSE(doc.LoadResource("Mission/Language/FR"));
    EXPECT_NE(doc.Error().find("Mission/Language/FR"), std::string::npos) << doc.Error();
    EXPECT_FALSE(doc.LoadResource("Mission/Broken"));
    // A resource that exists but does not parse reports both the offset and its own name; the
    // absent one above needs to report only the name.
    EXPECT_NE(doc.Error().find("offset"), std::string::npos) << doc.Error();
    EXPECT_NE(doc.Error().find("Mission/Broken"), std::string::npos) << doc.Error();

    engine::Resources::SetDataFolder(saved);
    std::filesystem::remove_all(dir);
}

} // namespace
