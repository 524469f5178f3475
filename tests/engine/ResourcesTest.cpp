/*
 * Builds a small throwaway data folder on disk and checks how Resources turns relative names into
 * files: which extension wins, what a folder listing contains and which paths are refused. The
 * fixture writes the files first, then switches the shared data folder to them, and restores the
 * old one at the end. Names are given without extension in most calls, and a failed lookup yields
 * an empty string, nullopt or an empty list instead of an error.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using engine::Resources;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Resources::DataFolder();
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tillmart-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        dir = root + "/data";
        Write("Mission/DataMission12.xml", "<Mission/>");
        Write("Mission/DataMission12.txt", "text twin");
        Write("Mission/Notes.txt", "notes");
        Write("Config/server.json", "{}");
        // Chosen for the listing test: p07 exists in two formats, p1 has an upper-case extension,
        // and readme.txt must be filtered out.
        for (const char* name : {"p10.png", "p07.png", "p07.svg", "p1.PNG", "readme.txt"}) {
            Write(std::string("Factory/Images/Product/") + name, "x");
        }
        // A folder whose name looks like a picture; the listing must not report it.
        fs::create_directories(dir + "/Factory/Images/Product/sub.png");
        // Lands in root, next to the data folder. Because the file really exists, a lookup that
        // escaped would find it, so the refusals below mean something.
        Write("../outside.txt", "secret");
        // The slash at the end is deliberate: DataFolder must return the path without it.
        Resources::SetDataFolder(dir + "/");
    }
    void TearDown() override
    {
        Resources::SetDataFolder(saved);
        // With an error code remove_all reports trouble instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& relative, const std::string& text)
    {
        fs::path path = fs::path(dir) / relative;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // any test reads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::string saved;
    std::string root;
    std::string dir;  // the data folder, inside root beside "outside.txt"
};

TEST(ResourcesDefaults, DataFolderStartsAtTheBuiltInFolder)
{
    // Runs without the fixture, so it also relies on other suites having restored the folder.
    EXPECT_EQ(Resources::DataFolder(), TILLMART_DATA_DIR);
}

TEST_F(ResourcesTest, ResolveTriesExtensionsInOrder)
{
    EXPECT_EQ(Resources::DataFolder(), dir);
    EXPECT_EQ(Resources::Resolve("Mission/DataMission12", {".xml", ".txt"}), dir + "/Mission/DataMission12.xml");
    EXPECT_EQ(Resources::Resolve("Mission/DataMission12", {".txt", ".xml"}), dir + "/Mission/DataMission12.txt");
    EXPECT_EQ(Resources::Resolve("Mission/DataMission13", {".xml"}), "");
    // An empty extension means the name is tried as it stands.
    EXPECT_EQ(Resources::Resolve("Mission", {""}), "") << "a folder is not a file resource";
    EXPECT_TRUE(Resources::Exists("Config/server", {".json"}));
    EXPECT_FALSE(Resources::Exists("Config/server", {".xml"}));
}

TEST_F(ResourcesTest, LoadTextPrefersXmlThenOtherTextFormats)
{
    // DataMission12 exists as both .xml and .txt, and the .xml text must come back.
    EXPECT_EQ(Resources::LoadText("Mission/DataMission12"), "<Mission/>");
    EXPECT_EQ(Resources::LoadText("Mission/Notes"), "notes");
    EXPECT_EQ(Resources::LoadText("Config/server"), "{}");
    EXPECT_EQ(Resources::LoadText("Config/server.json"), "{}");
    EXPECT_EQ(Resources::LoadText("Mission/Missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Mission"), std::nullopt);
}

TEST_F(ResourcesTest, ListFolderIsSortedByFileNameAndFiltered)
{
    // Sorting is by text, not by number: p07 comes before p1, and p10 after it. Results keep the
    // folder prefix, lose the extension, and name p07 once although two files match.
    const std::vector<std::string> expected = {"Factory/Images/Product/p07", "Factory/Images/Product/p1",
                                               "Factory/Images/Product/p10"};
    EXPECT_EQ(Resources::ListFolder("Factory/Images/Product", {".png", ".svg"}), expected);
    EXPECT_EQ(Resources::ListFolder("Factory/Images/Product/", {".png"}), expected);
    EXPECT_EQ(Resources::ListFolder("Factory/Images/Product", {".txt"}),
              std::vector<std::string>{"Factory/Images/Product/readme"});
    EXPECT_TRUE(Resources::ListFolder("Factory/Images/Nothing", {".png"}).empty());
    EXPECT_TRUE(Resources::ListFolder("../", {".txt"}).empty());
}

TEST_F(ResourcesTest, UnsafePathsAreRejected)
{
    struct Case { const char* path; bool safe; };
    // Dots are judged per path segment, so "a..b" passes while a segment of exactly ".." fails,
    // even in "Mission/..", which would stay inside the data folder. Backslashes count as
    // separators too.
    const Case cases[] = {
        {"Mission/DataMission12", true}, {"", true}, {"a..b/c", true}, {"./Mission", true},
        {"/etc/passwd", false}, {"../outside", false}, {"Mission/../../outside", false}, {"..", false},
        {"Mission/..", false}, {"Mission\\..\\x", false}, {"C:/x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
    EXPECT_EQ(Resources::LoadText("../outside"), std::nullopt);
    EXPECT_EQ(Resources::Resolve("Mission/../../outside", {".txt"}), "");
    // The explicit length keeps the zero byte inside the string. Built from the literal alone it
    // would end there and become Mission/Notes, which loads.
    EXPECT_EQ(Resources::LoadText(std::string("Mission/Notes\0.txt", 17)), std::nullopt);
}

} // namespace
