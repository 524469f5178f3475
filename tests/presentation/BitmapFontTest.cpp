/*
 * Checks bitmap text from the glyph tables up to rendered pixels. A table row holds x, y, width,
 * height, y offset, advance and the character, all in atlas pixels, and layout divides pixels by
 * 100 to get world units. The first tests hold the tables against their text files, atlases and
 * the texts to be drawn; the next ones build text through BitmapFont and Label and measure the
 * glyph objects under the label. The last ones go through the font components, which note a
 * request and draw it in a later frame step, so a Frame call has to stand between asking and
 * checking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/VariableSystem.h"
#include "engine/Application.h"
#include "engine/Camera2D.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "factory/FactoryScenesController.h"
#include "presentation/BitmapFont.h"
#include "presentation/BitmapFontTables.h"
#include "presentation/FontController.h"
#include "presentation/FontTextMaterialFall.h"
#include "presentation/HelpFontRead.h"
#include "presentation/Label.h"
#include "presentation/MoneyFontRead.h"
#include "presentation/New1FontRead.h"
#include "presentation/New2FontRead.h"
#include "presentation/New3FontRead.h"
#include "presentation/Social2FontRead.h"
#include "presentation/SocialFontRead.h"
#include "tests/TextScripts.h"

using engine::Object;
using engine::SpriteRenderer;
using engine::Vec3;
using Align = BitmapFont::Alignment;

namespace {

namespace fs = std::filesystem;

// Stays 0 by 0 when the file cannot be read, which the table test turns into a failure.
struct PngSize {
    int w = 0, h = 0;
};

PngSize ReadPngSize(const fs::path& file)
{
    // The first 24 bytes are enough: an 8-byte signature, the length and name of the header chunk,
    // then width and height as 4 bytes each, highest byte first. Bytes 0 0 2 0 give 2 << 8 = 512.
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b) || b[1] != 'P') return {};
    return {(b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19], (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]};
}

// Cuts a text into characters by the first byte of each, which tells the length in UTF-8: "A"
// takes 1 byte, "Đ" starts with 0xC4 and takes 2, "Ấ" starts with 0xE1 and takes 3. The text must
// be valid UTF-8, since the bytes that follow are not checked.
std::vector<std::string> SplitUtf8(const std::string& s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// The order counts as well as the content: character i here must be the key of row i in each
// general table.
const std::string kGeneralSet =
    "AÁÀẢÃẠĂẮẰẲẴẶÂẤẦẨẪẬEÉÈẺẼẸÊẾỀỂỄỆIÍÌỈĨỊOÓÒỎÕỌÔỐỒỔỖỘƠỚỜỞỠỢYÝỲỶỸỴUÚÙỦŨỤƯỨỪỬỮỰBCDĐFGHJKLMNPQRSTVWXZ"
    "aáàảãạăắằẳẵặâấầẩẫậeéèẻẽẹêếềểễệiíìỉĩịoóòỏõọôốồổỗộơớờởỡợyýỳỷỹỵuúùủũụưứừửữựbcdđfghjklmnpqrstvwxz"
    "0123456789!?,.:;\"'$%&()-+=/|\\~@^*";
// Lacks the accented letters, the double quote and the backslash of the general set. The tests
// tell the two sets apart by address, so they must stay two separate objects.
const std::string kCaptionSet =
    "AEIOYUBCDFGHJKLMNPQRSTVWXZaeioyubcdfghjklmnpqrstvwxz0123456789!?,.:;'$%&()-+=/|~@^*";

struct FontCase {
    const char* name;  // data/Fonts/<name>
    std::span<const std::string_view> table;
    const std::string* characters;
    // A few rows that must be found in the table word for word, as a guard against a table and its
    // text file being changed together.
    std::vector<std::string> tellingRows;
};

// SocialFont must stay ahead of MachineCaption: the table test collects the social rows as it
// passes them and compares the caption rows with that collection.
std::vector<FontCase> AllTables()
{
    return {
        {"HelpFont", BitmapFontTables::helpFont, &kGeneralSet,
         {"140 0 19 33 49 20 A", "343 324 8 29 52 9 1", "305 124 10 5 67 11 -"}},
        {"MoneyFont", BitmapFontTables::moneyFont, &kGeneralSet,
         {"79 322 25 25 35 22 A", "342 317 16 25 35 13 1", "31 58 14 11 43 11 -"}},
        {"New1Font", BitmapFontTables::new1Font, &kGeneralSet,
         {"73 229 33 47 14 28 A", "548 234 22 44 16 17 1", "362 201 21 15 35 16 -"}},
        {"New2Font", BitmapFontTables::new2Font, &kGeneralSet,
         {"61 86 18 22 38 19 A", "280 77 7 22 38 8 1", "0 292 9 3 50 10 -"}},
        {"New3Font", BitmapFontTables::new3Font, &kGeneralSet,
         {"52 273 24 31 30 20 A", "358 235 16 28 32 12 1", "52 394 15 10 44 11 -"}},
        {"SocialFont", BitmapFontTables::socialFont, &kGeneralSet,
         {"36 416 35 33 27 31 A", "457 0 21 34 26 17 1", "74 153 19 15 38 15 -"}},
        {"Social2Font", BitmapFontTables::social2Font, &kGeneralSet,
         {"40 183 19 18 42 20 A", "250 241 10 18 42 11 1", "24 44 8 5 50 9 -"}},
        {"MachineCaption", BitmapFontTables::machineCaption, &kCaptionSet,
         {"36 416 35 33 27 31 A", "457 0 21 34 26 17 1", "74 153 19 15 38 15 -"}},
    };
}

class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::World::Get().Clear();
        engine::Time::Reset();
        // Set again for each test, because the XML test points the data folder at a temporary one.
        engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    }
    void TearDown() override { engine::World::Get().Clear(); }
    static void Frame()
    {
        engine::Time::Advance(1.f / 60);
        engine::World::Get().Frame();
    }
    // Built once, on first use, and then shared by the tests. The first call has to come after
    // SetUp, when the data folder is known.
    static BitmapFont& New3()
    {
        static BitmapFont font(New3FontRead::kTexture, BitmapFontTables::new3Font);
        return font;
    }
    // The live text object under a label object and its glyphs.
    static Object* TextObject(Object* label)
    {
        // A rebuilt or blanked label keeps its old text object as a child until the next frame, so
        // inactive and destroyed children are passed over.
        for (engine::Transform* t : label->transform.children())
            if (t->gameObject().activeSelf() && !t->gameObject().isDestroyed()) return &t->gameObject();
        return nullptr;
    }
    static std::vector<Object*> Glyphs(Object* label)
    {
        std::vector<Object*> out;
        if (Object* text = TextObject(label))
            for (engine::Transform* t : text->transform.children()) out.push_back(&t->gameObject());
        return out;
    }
    // In pixels, as the table has it; callers divide by 100. A character missing from the table
    // throws instead of giving 0.
    static float Advance(const std::string& c) { return New3().yoffsets_xadvances().at(c).second; }
};

// The tolerance is a thousandth of a pixel, since one pixel is 0.01 units. It absorbs float
// rounding but no layout difference.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

} // namespace

TEST_F(BitmapFontTest, CommittedTablesDescribeTheirAtlasesAndCutGlyphs)
{
    const fs::path fonts = fs::path(TILLMART_DATA_DIR) / "Fonts";
    // Filled while the SocialFont table is checked and read when the caption table follows.
    std::map<std::string, std::string> socialRows;
    for (const FontCase& font : AllTables()) {
        SCOPED_TRACE(font.name);
        // The fixed set in its order, then Chinese characters, each once.
        const std::vector<std::string> characters = SplitUtf8(*font.characters);
        const std::size_t fixed =
            font.characters == &kGeneralSet ? BitmapFontTables::generalGlyphs : BitmapFontTables::captionGlyphs;
        ASSERT_EQ(characters.size(), fixed);
        // Strictly greater, so each table must hold at least one Chinese character after the fixed
        // set.
        ASSERT_GT(font.table.size(), fixed);
        std::set<std::string> keys;

        // The compiled table is the committed text table, line for line.
        std::ifstream text(fonts / (std::string(font.name) + ".txt"));
        std::vector<std::string> fileLines;
        for (std::string l; std::getline(text, l);) fileLines.push_back(l);
        // Stops here on unequal lengths, because the loop below uses one index for both the file
        // lines and the table.
        ASSERT_EQ(fileLines.size(), font.table.size());

        // The machine caption has no atlas of its own and cuts its glyphs from the SocialFont
        // picture.
        const std::string texture = font.characters == &kCaptionSet ? "SocialFont" : font.name;
        const PngSize atlas = ReadPngSize(fonts / (texture + ".png"));
        ASSERT_GT(atlas.w, 0);
        for (std::size_t i = 0; i < font.table.size(); i++) {
            const std::string line(font.table[i]);
            EXPECT_EQ(line, fileLines[i]);
            std::string key;
            float f[6];
            ASSERT_TRUE(BitmapFont::ParseLine(line, key, f)) << line;
            if (i < fixed) {
                EXPECT_EQ(key, characters[i]) << "table order, line " << i;
            } else {
                EXPECT_TRUE(HasChinese(key)) << "line " << i << ": " << line;
            }
            // The insert reports false for a key that is already there, which is how a doubled
            // character shows up.
            EXPECT_TRUE(keys.insert(key).second) << "twice: " << key;
            // The y offset f[4] is left out of this check because it may be negative, as the count
            // at the end of the test requires for New1.
            EXPECT_TRUE(f[0] >= 0 && f[1] >= 0 && f[2] > 0 && f[3] > 0 && f[5] > 0) << line;
            // The glyph must lie wholly inside the picture. For the social "A", x 36 and width 35
            // mean the atlas has to be at least 71 wide.
            EXPECT_LE(f[0] + f[2], atlas.w) << line;
            EXPECT_LE(f[1] + f[3], atlas.h) << line;
            if (font.characters == &kGeneralSet && texture == "SocialFont") socialRows[key] = line;
            if (font.characters == &kCaptionSet) {
                EXPECT_EQ(line, socialRows[key]) << "caption rows are the social rows";
            }
        }
        for (const std::string& row : font.tellingRows)
            EXPECT_NE(std::find(font.table.begin(), font.table.end(), row), font.table.end()) << row;
    }
    int negative = 0;
    for (std::string_view line : BitmapFontTables::new1Font) {
        std::string key;
        float f[6];
        // The result needs no check here, as the loop above has already parsed each of these rows.
        BitmapFont::ParseLine(line, key, f);
        negative += f[4] < 0;
    }
    EXPECT_GT(negative, 0) << "the large font's tall capitals reach above the line";
}

// The bitmap fonts draw the factory's texts; every Chinese one must find its glyphs, in
// the fonts that draw words (New1, New2, the machine caption).
TEST_F(BitmapFontTest, EveryChineseFactoryTextHasItsGlyphs)
{
    // The language is static and read by SetLaguage, so it is set first; the end of the test puts
    // English back.
    VariableSystem::language = "Chinese";
    FactoryScenesController::SetLaguage();
    const LanguageDictionary& zh = FactoryScenesController::factoryLanguageZH;
    ASSERT_TRUE(zh.IsLoaded());
    std::vector<std::string> texts;
    for (const std::string& key : zh.Keys()) texts.push_back(zh[key]);
    // The machine list is static, so a temporary controller is enough to fill it.
    FactoryScenesController().ReadMachineInformation();
    for (const MachineInfomation& m : FactoryScenesController::listMachineInfomation) texts.push_back(m.machineNameChi);
    ASSERT_FALSE(texts.empty());
    const std::pair<const char*, std::span<const std::string_view>> fonts[] = {
        {"New1Font", BitmapFontTables::new1Font},
        {"New2Font", BitmapFontTables::new2Font},
        {"MachineCaption", BitmapFontTables::machineCaption}};
    for (const auto& [name, table] : fonts) {
        std::set<std::string> keys;
        for (std::string_view line : table) {
            std::string key;
            float f[6];
            if (BitmapFont::ParseLine(line, key, f)) keys.insert(key);
        }
        for (const std::string& text : texts)
            for (const std::string& c : SplitUtf8(text))
                EXPECT_TRUE(!HasChinese(c) || keys.count(c)) << name << " lacks \"" << c << "\" of " << text;
    }
    VariableSystem::language = "English";
}

TEST_F(BitmapFontTest, GlyphLinesParseIntoFlippedRectsAndMetrics)
{
    // Two good rows and two bad ones: the third has no numbers, and the last has one number too
    // many before its character. A negative offset and a three-byte character are part of the good
    // ones.
    const std::vector<std::string_view> lines = {"36 416 35 33 27 31 A", "1 2 3 4 -5 6 ẫ", "bad line", "1 2 3 4 5 6 7 x"};
    engine::Log::SetQuiet(true);
    BitmapFont font(SocialFontRead::kTexture, lines);
    engine::Log::SetQuiet(false);
    const float height = static_cast<float>(ReadPngSize(fs::path(TILLMART_DATA_DIR) / "Fonts/SocialFont.png").h);
    ASSERT_EQ(font.rects().size(), 2u) << "malformed lines are skipped";
    // The table measures y from the top of the picture and the rect from the bottom, so y becomes
    // height - y - glyph height. With a picture 512 high that would be 512 - 416 - 33 = 63.
    EXPECT_EQ(font.rects().at("A"), (engine::Rect{36, height - 416 - 33, 35, 33}));
    EXPECT_EQ(font.yoffsets_xadvances().at("ẫ"), std::make_pair(-5.f, 6.f));
    EXPECT_EQ(font.sprites().at("A").picture, "Fonts/SocialFont") << "glyphs are drawn from the atlas";
    EXPECT_EQ(font.sprites().at("A").source, (engine::Rect{36, 416, 35, 33})) << "top-left origin in the picture";

    // A label's font shares the dictionaries instead of copying them.
    Object* o = Object::Create("label");
    BitmapFont shared(font, o);
    // Comparing addresses, not contents, is what shows that nothing was copied.
    EXPECT_EQ(&shared.rects(), &font.rects());
    EXPECT_EQ(shared.labelObject, o);
}

TEST_F(BitmapFontTest, GlyphXmlTakesTheFirstSevenAttributesByPosition)
{
    const fs::path dir = fs::temp_directory_path() / "tillmart_bitmapfont_xml";
    fs::create_directories(dir / "Fonts");
    // The font needs a real picture beside the XML, because its height enters the flipped rects.
    fs::copy_file(fs::path(TILLMART_DATA_DIR) / "Fonts/New3Font.png", dir / "Fonts/T.png", fs::copy_options::overwrite_existing);
    // The two elements differ in tag and attribute names, so they can be read alike only by
    // position: x, y, width, height, y offset, advance, character. The eighth attribute must be
    // ignored. The stream is a temporary and is closed at the end of the statement, before the
    // font reads the file.
    std::ofstream(dir / "Fonts/T.xml") << "<font><g a='10' b='20' c='5' d='6' e='7' f='8' g='Q' extra='9'/>"
                                          "<char x='1' y='2' w='3' h='4' yo='5' xa='6' id='%'/></font>";
    engine::Resources::SetDataFolder(dir.string());
    BitmapFont font("Fonts/T", "Fonts/T");
    const float height = static_cast<float>(ReadPngSize(dir / "Fonts/T.png").h);
    EXPECT_EQ(font.rects().at("Q"), (engine::Rect{10, height - 20 - 6, 5, 6}));
    EXPECT_EQ(font.yoffsets_xadvances().at("Q"), std::make_pair(7.f, 8.f));
    EXPECT_EQ(font.yoffsets_xadvances().at("%"), std::make_pair(5.f, 6.f));
    fs::remove_all(dir);
}

TEST_F(BitmapFontTest, MinusOneWithTheCountFontLaysOutAsTheExample)
{
    Object* label = Object::Create("count");
    BitmapFont font(New3(), label);
    // The two numbers are the kerning and the width of a space, both in pixels.
    font.setParams("-1", 0, 0);
    font.setAlignment(Align::Center);
    font.setSortingLayer("ButtonBG2");
    font.setSortingOrderInlayer(1);
    font.build();

    Object* text = font.fontObject();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name(), "BitmapFont");
    EXPECT_EQ(text->parent(), label);
    // The advances are 11 for "-" and 12 for "1", together 23 pixels or 0.23 units; centring moves
    // the text object left by half of that and leaves the glyphs at their own places.
    ExpectNear(text->transform.localPosition, {-0.115f, 0, 0}, "centred by half of 0.23");
    const std::vector<Object*> glyphs = Glyphs(label);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0]->name(), "-");
    EXPECT_EQ(glyphs[1]->name(), "1");
    ExpectNear(glyphs[0]->transform.localPosition, {0, 0, 0}, "first glyph's bottom on the origin");
    // The first glyph sets the line. Its bottom lies 44 + 10 = 54 pixels down and that of the "1"
    // at 32 + 28 = 60, so the "1" hangs 6 pixels lower. Its x is the advance of the "-".
    ExpectNear(glyphs[1]->transform.localPosition, {0.11f, -0.06f, 0}, "0.54 - 0.32 - 0.28");
    for (Object* g : glyphs) {
        const auto* s = g->GetComponent<SpriteRenderer>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->sortingLayerName, "ButtonBG2");
        EXPECT_EQ(s->sortingOrder, 1);
        // The pivot is the lower left corner, which is why the positions above are glyph corners
        // and not centres.
        EXPECT_EQ(s->pivot, (engine::Vec2{0, 0}));
    }
    EXPECT_EQ(glyphs[1]->GetComponent<SpriteRenderer>()->size, (engine::Vec2{0.16f, 0.28f}));
}

TEST_F(BitmapFontTest, AlignmentSpacingAndScale)
{
    const float one = Advance("1") / 100, two = Advance("2") / 100;
    struct Case {
        const char* what;
        std::string text;
        float kerning, space, scaleX, scaleY;
        Align align;
        float textX;        // expected text object x
        float lastGlyphX;   // expected x of the last glyph
    };
    // The "1" advances 12 pixels, so in "1 2" the "2" starts at 0.12 + 0.15 = 0.27, or at 0.30
    // with kerning 3. Kerning also counts after the last glyph: right-aligned, a lone "1" with
    // kerning 4 shifts by 0.16, and by 0.32 at scale 2.
    const Case cases[] = {
        {"space adds its width and no kerning", "1 2", 0, 15, 1, 1, Align::Left, 0, one + 0.15f},
        {"kerning after glyphs only", "1 2", 3, 15, 1, 1, Align::Left, 0, one + 0.03f + 0.15f},
        {"right: a single glyph ends at the origin", "1", 4, 0, 1, 1, Align::Right, -(0.04f + one), 0},
        {"right shift scales by scaleX only", "1", 4, 0, 2, 3, Align::Right, -(0.04f + one) * 2, 0},
        {"centre shift scales by scaleX", "12", 0, 0, 0.5f, 1, Align::Center, -(one + two) * 0.5f * 0.5f, one},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* label = Object::Create("label");
        BitmapFont font(New3(), label);
        font.setParams(c.text, c.kerning, c.space);
        font.setScale(c.scaleX, c.scaleY);
        font.setAlignment(c.align);
        font.build();
        Object* text = font.fontObject();
        ASSERT_NE(text, nullptr);
        ExpectNear(text->transform.localPosition, {c.textX, 0, 0}, "text object");
        ExpectNear(text->transform.localScale, {c.scaleX, c.scaleY, 1}, "scale keeps z");
        const std::vector<Object*> glyphs = Glyphs(label);
        ASSERT_FALSE(glyphs.empty());
        // Glyph positions are local to the text object, so the scale does not appear in them: at
        // scale 0.5 the last glyph is still one full advance along.
        EXPECT_NEAR(glyphs.back()->transform.localPosition.x, c.lastGlyphX, 1e-5f);
        Object::Destroy(label);
    }
}

TEST_F(BitmapFontTest, BlankTextRemovesThePreviousBuild)
{
    Object* label = Object::Create("label");
    BitmapFont font(New3(), label);
    font.setText("12");
    font.build();
    ASSERT_EQ(Glyphs(label).size(), 2u);
    // Each pass ends by drawing "3", so the next blank text again has something to remove.
    for (const char* blank : {"   ", "", "\t"}) {
        font.setText(blank);
        font.build();
        EXPECT_EQ(font.fontObject(), nullptr);
        // Checked before the frame runs: the old text must be out of sight at once, though the
        // object itself leaves the label only with the frame.
        EXPECT_EQ(TextObject(label), nullptr) << "nothing shows from now on";
        Frame();
        EXPECT_EQ(label->transform.childCount(), 0);
        font.setText("3");
        font.build();
        ASSERT_EQ(Glyphs(label).size(), 1u);
    }
    // A rebuild replaces the old text within the same frame.
    font.setText("45");
    font.build();
    // The "3" of the last pass was still on the label when "45" was built, and this frame is what
    // clears it away.
    Frame();
    EXPECT_EQ(label->transform.childCount(), 1);
    EXPECT_EQ(Glyphs(label).size(), 2u);
}

TEST_F(BitmapFontTest, MissingGlyphsAreSkippedAndLeadingSpacesAdvance)
{
    engine::Log::SetQuiet(true);
    Object* label = Object::Create("label");
    BitmapFont font(New3(), label);
    // The table has no row for the euro sign. The "2" then stands at 0.12, right after the "1", as
    // if the sign were not in the text.
    font.setParams("1€2", 0, 0);
    font.build();
    std::vector<Object*> glyphs = Glyphs(label);
    ASSERT_EQ(glyphs.size(), 2u) << "no object for a character the table lacks";
    EXPECT_NEAR(glyphs[1]->transform.localPosition.x, Advance("1") / 100, 1e-5f) << "and no advance";

    font.setParams(" 1", 0, 10);
    font.build();
    glyphs = Glyphs(label);
    ASSERT_EQ(glyphs.size(), 1u);
    // The height is 0 because the first glyph drawn sets the line, not the space in front of it.
    ExpectNear(glyphs[0]->transform.localPosition, {0.1f, 0, 0}, "a leading space is a plain space");
    engine::Log::SetQuiet(false);
}

TEST_F(BitmapFontTest, LabelBuildsWithItsOwnSettings)
{
    Object* o = Object::Create("label");
    auto* label = o->AddComponent<Label>();
    // Text can be set before there is a font; build and refresh must then do nothing rather than
    // fail.
    label->setText("9");
    label->build();
    label->refresh();
    EXPECT_EQ(o->transform.childCount(), 0) << "no font yet: nothing happens";

    label->setColor({1, 0, 0, 0.5f});
    label->setLayer(5);
    // Leaves kerning and space to their defaults of 0 and 15, so the "2" lands at (12 + 15) / 100
    // = 0.27. The colour and layer set earlier must carry over into this build.
    label->createLabel(New3(), "1 2");
    ASSERT_NE(label->bitmapFont, nullptr);
    EXPECT_EQ(label->space, 15);
    EXPECT_EQ(label->kerning, 0);
    std::vector<Object*> glyphs = Glyphs(o);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_NEAR(glyphs[1]->transform.localPosition.x, (Advance("1") + 15) / 100, 1e-5f);
    EXPECT_EQ(glyphs[0]->GetComponent<SpriteRenderer>()->color(), (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(glyphs[0]->layer(), "5");
    EXPECT_EQ(glyphs[0]->GetComponent<SpriteRenderer>()->sortingLayerName, "Default") << "\"\" keeps the sorting layer";

    // Setters wait for the next build; a second createLabel replaces the text.
    label->setText("777");
    EXPECT_EQ(Glyphs(o).size(), 2u);
    label->refresh();
    EXPECT_EQ(Glyphs(o).size(), 3u);
    label->createLabel(New3(), "8", 0, 0);
    // The replaced text is still a child until the frame has run, so children are counted after
    // it.
    Frame();
    EXPECT_EQ(o->transform.childCount(), 1);
    EXPECT_EQ(Glyphs(o).size(), 1u);
}

TEST_F(BitmapFontTest, EveryGeneralFontDrawsItsRequestAtTheNextFrameStep)
{
    struct Case {
        const char* name;
        std::function<void(Object*)> request;
    };
    // The seven components differ in the name of their read method but not in its arguments, so
    // one helper takes the method as a pointer: sorting layer, order, alignment, text, kerning,
    // space.
    auto make = [](auto* component, auto op) {
        (component->*op)("ButtonBG2", 3, Align::Right, "Aa-1", 2, 10);
    };
    const Case cases[] = {
        {"Help", [&](Object* o) { make(o->AddComponent<HelpFontRead>(), &HelpFontRead::HelpRead); }},
        {"Money", [&](Object* o) { make(o->AddComponent<MoneyFontRead>(), &MoneyFontRead::MoneyRead); }},
        {"New1", [&](Object* o) { make(o->AddComponent<New1FontRead>(), &New1FontRead::New1Read); }},
        {"New2", [&](Object* o) { make(o->AddComponent<New2FontRead>(), &New2FontRead::New2Read); }},
        {"New3", [&](Object* o) { make(o->AddComponent<New3FontRead>(), &New3FontRead::New3Read); }},
        {"Social", [&](Object* o) { make(o->AddComponent<SocialFontRead>(), &SocialFontRead::SocialRead); }},
        {"Social2", [&](Object* o) { make(o->AddComponent<Social2FontRead>(), &Social2FontRead::Social2Read); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* o = Object::Create(c.name);
        c.request(o);  // before the component has started
        // The component is fetched through its base class, so the checks below are the same for
        // all seven fonts.
        auto* read = o->GetComponent<FontRead>();
        // The request is only noted at this point: the flag is up and nothing is drawn. The frame
        // step draws the text and lowers the flag.
        EXPECT_TRUE(read->isUpdate);
        EXPECT_EQ(o->transform.childCount(), 0);
        Frame();
        EXPECT_FALSE(read->isUpdate);
        ASSERT_NE(read->labelFont, nullptr);
        EXPECT_EQ(read->labelFont->text, "Aa-1");
        EXPECT_EQ(read->labelFont->kerning, 2);
        EXPECT_EQ(read->labelFont->space, 10);
        const std::vector<Object*> glyphs = Glyphs(o);
        ASSERT_EQ(glyphs.size(), 4u);
        const auto* s = glyphs[0]->GetComponent<SpriteRenderer>();
        EXPECT_EQ(s->sortingLayerName, "ButtonBG2");
        EXPECT_EQ(s->sortingOrder, 3);
        EXPECT_EQ(s->sprite(), read->textureFont);
        EXPECT_EQ(s->sourceRect, read->bitmapFont->sprites().at("A").source);
        EXPECT_LT(TextObject(o)->transform.localPosition.x, 0) << "right-aligned";
        // The label's font must share the glyph dictionaries of the component's font, as the
        // address shows.
        EXPECT_EQ(&read->bitmapFont->rects(), &read->labelFont->bitmapFont->rects());
        Frame();
        EXPECT_EQ(o->transform.childCount(), 1) << "drawn once per request";
    }
}

TEST_F(BitmapFontTest, MachineCaptionTimeText)
{
    VariableSystem::language = "English";
    FactoryScenesController::SetLaguage();
    Object* o = Object::Create("caption");
    auto* caption = o->AddComponent<FontController>();
    struct Case {
        int hours;
        const char* text;
    };
    // Days are hours / 24 and the rest stays hours, so 71 gives 2 and 23. The day part carries its
    // own trailing space, which stays when no hours follow, as in "1 day ". Zero hours give an
    // empty text.
    for (const Case& c : {Case{0, ""}, Case{1, "1 hour"}, Case{24, "1 day "}, Case{25, "1 day 1 hour"},
                          Case{71, "2 days 23 hours"}, Case{48, "2 days "}}) {
        EXPECT_EQ(caption->ChangeTimeToText(c.hours), c.text) << c.hours;
    }
    // The loop ended on 48, so 71 is converted again to fill the fields that hold the separate
    // parts.
    caption->ChangeTimeToText(71);
    EXPECT_EQ(caption->dayLeft, 2);
    EXPECT_EQ(caption->hourLeft, 23);
    EXPECT_EQ(caption->textTimeProductDay, "2 days ");
    EXPECT_EQ(caption->textTimeProductHour, "23 hours");
}

TEST_F(BitmapFontTest, MachineCaptionFollowsTheHoursLeftEveryFrame)
{
    VariableSystem::language = "English";
    FactoryScenesController::SetLaguage();
    Object* machine = Object::Create("machine");
    Object* name = Object::Create("name", machine);
    Object* time = Object::Create("time", machine);
    auto* caption = machine->AddComponent<FontController>();
    caption->labelNameMachinePrefabs = name->AddComponent<Label>();
    caption->labelTimeProductPrefabs = time->AddComponent<Label>();
    caption->textNameMachine = "Oven";
    caption->timesLeft = 25;
    Frame();
    EXPECT_EQ(caption->labelNameMachinePrefabs->text, "Oven");
    EXPECT_EQ(caption->labelNameMachinePrefabs->sortingLayer, "ButtonBG1");
    EXPECT_EQ(caption->labelTimeProductPrefabs->text, "1 day 1 hour");
    // Spaces make no objects: "1 day 1 hour" has 1 + 3 + 1 + 4 = 9 glyphs, and "2 hours" further
    // down has 1 + 5 = 6.
    EXPECT_EQ(Glyphs(time).size(), 9u);
    EXPECT_EQ(Glyphs(time)[0]->GetComponent<SpriteRenderer>()->sortingOrder, 2);
    // Changing the number is enough; no request is made, because the caption reads the hours anew
    // in each frame.
    caption->timesLeft = 2;
    Frame();
    EXPECT_EQ(caption->labelTimeProductPrefabs->text, "2 hours");
    EXPECT_EQ(Glyphs(time).size(), 6u);
    EXPECT_EQ(time->transform.childCount(), 1) << "the previous frame's text is gone";
}

TEST_F(BitmapFontTest, FallingMaterialCountsFollowTheRecipe)
{
    FontTextMaterialFall::ListMaterialSprite.clear();
    // Material ids count from 1 and the list from 0, so id 7 is found at index 6, which holds
    // "Material/m7".
    for (int m = 1; m <= 9; m++) FontTextMaterialFall::ListMaterialSprite.push_back("Material/m" + std::to_string(m));
    struct Case {
        std::vector<int> recipe;
        std::vector<std::string> counts, icons;
    };
    // A recipe starts with the number of materials, followed by an id and a count for each. {2, 9,
    // 2, 1, 12} means two materials, 2 of id 9 and 12 of id 1, and the counts are shown as
    // negative numbers.
    const Case cases[] = {
        {{1, 7, 3}, {"-3"}, {"Material/m7"}},
        {{2, 9, 2, 1, 12}, {"-2", "-12"}, {"Material/m9", "Material/m1"}},
    };
    for (const Case& c : cases) {
        // Static, so the hook below can read it without capturing a variable that ends with the
        // loop pass.
        static std::vector<int> selected;
        selected = c.recipe;
        FontTextMaterialFall::selectedProductRecipe = [] { return selected; };
        Object* effect = Object::Create("Factory/Material/MaterialFall" + std::to_string(c.counts.size()));
        auto* fall = effect->AddComponent<FontTextMaterialFall>();
        // One count label and one icon for each material of the recipe, added in the same order so
        // that index i means the same material in both lists.
        for (std::size_t i = 0; i < c.counts.size(); i++) {
            Object* count = Object::Create("count" + std::to_string(i), effect);
            fall->labelCountMaterial.push_back(count->AddComponent<New3FontRead>());
            fall->MaterialIcon.push_back(Object::Create("icon", effect)->AddComponent<SpriteRenderer>());
        }
        // The first frame reads the recipe and hands each count to its font component; the drawn
        // text is checked only after the second frame.
        Frame();
        EXPECT_EQ(fall->listIDMaterialTemp, c.recipe);
        for (std::size_t i = 0; i < c.counts.size(); i++) {
            const FontRead* read = fall->labelCountMaterial[i];
            EXPECT_EQ(read->value, c.counts[i]);
            EXPECT_EQ(read->nameSorttingLayer, "ButtonBG2");
            EXPECT_EQ(read->space, 8);
            EXPECT_EQ(fall->MaterialIcon[i]->sprite(), c.icons[i]);
        }
        Frame();
        EXPECT_EQ(fall->labelCountMaterial[0]->labelFont->text, c.counts[0]);
        // The id is kept because the pointer may not be used once the object is destroyed, while a
        // lookup by id can still answer that it is gone.
        const auto id = effect->id();
        EXPECT_TRUE(effect->SendMessage("Destroy")) << "the animation's end event";
        Frame();
        EXPECT_EQ(Object::FindById(id), nullptr);
    }
    // The hook and the sprite list are static and would otherwise reach into the tests that
    // follow.
    FontTextMaterialFall::selectedProductRecipe = nullptr;
    FontTextMaterialFall::ListMaterialSprite.clear();
}

// Renders a sample of every look; TILLMART_FONT_SHOT=<file> keeps the picture for a look.
TEST_F(BitmapFontTest, EveryLookDrawsInk)
{
    engine::Log::SetQuiet(true);
    engine::ApplicationConfig config;
    config.headless = true;
    ASSERT_TRUE(engine::Application::Get().Init(config));
    Object* cam = Object::Create("Main Camera");
    // The ink count below compares pixels with exactly these three numbers, so the colour and the
    // comparison must be changed together.
    cam->AddComponent<engine::Camera2D>()->backgroundColor = engine::Color::Rgb255(150, 200, 120);

    const char* names[] = {"Help", "Money", "New1", "New2", "New3", "Social", "Social2"};
    std::vector<FontRead*> reads;
    for (int i = 0; i < 7; i++) {
        Object* row = Object::Create(names[i]);
        // Rows are 0.9 units or 90 pixels apart, which leaves room for the 60-pixel bands measured
        // below.
        row->transform.localPosition = {-6, 3.1f - i * 0.9f, 0};
        const std::string sample = std::string(names[i]) + ": Nhà máy -12 $1,500 Ấp Đồng? (x3)";
        // Passes the component through, so each switch case can ask for its text and keep the
        // pointer in one expression.
        auto ask = [&](auto* component, auto op) {
            (component->*op)("ButtonBG2", 1, Align::Left, sample, 0, 10);
            return component;
        };
        FontRead* read = nullptr;
        switch (i) {
        case 0: read = ask(row->AddComponent<HelpFontRead>(), &HelpFontRead::HelpRead); break;
        case 1: read = ask(row->AddComponent<MoneyFontRead>(), &MoneyFontRead::MoneyRead); break;
        case 2: read = ask(row->AddComponent<New1FontRead>(), &New1FontRead::New1Read); break;
        case 3: read = ask(row->AddComponent<New2FontRead>(), &New2FontRead::New2Read); break;
        case 4: read = ask(row->AddComponent<New3FontRead>(), &New3FontRead::New3Read); break;
        case 5: read = ask(row->AddComponent<SocialFontRead>(), &SocialFontRead::SocialRead); break;
        default: read = ask(row->AddComponent<Social2FontRead>(), &Social2FontRead::Social2Read); break;
        }
        reads.push_back(read);
    }
    Object* captionObject = Object::Create("caption");
    captionObject->transform.localPosition = {3, -3, 0};
    auto* caption = captionObject->AddComponent<FontController>();
    caption->labelNameMachinePrefabs = Object::Create("name", captionObject)->AddComponent<Label>();
    caption->labelTimeProductPrefabs = Object::Create("time", captionObject)->AddComponent<Label>();
    caption->labelTimeProductPrefabs->transform().localPosition = {0, -0.5f, 0};
    caption->textNameMachine = "Bakery";
    caption->timesLeft = 71;
    // The requests become glyph objects during a frame step, so the picture is taken only after
    // frames have run.
    Frame();
    Frame();

    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::Application::Get().Capture(rgba, w, h));
    // Each row's band holds pixels that differ from the background.
    for (int i = 0; i < 7; i++) {
        const int y0 = static_cast<int>(360 - (3.1f - i * 0.9f) * 100) - 60;
        int ink = 0;
        for (int y = std::max(0, y0); y < std::min(h, y0 + 60); y++)
            for (int x = 40; x < 900; x++) {
                const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
                // A pixel counts as ink when its red, green and blue differences from the
                // background add up to more than 60, which leaves out faint edges. The comparison
                // yields 0 or 1, and that is what is added.
                ink += std::abs(p[0] - 150) + std::abs(p[1] - 200) + std::abs(p[2] - 120) > 60;
            }
        // The band holds up to 860 x 60 = 51600 pixels, so 500 is a low bar: it catches a row that
        // stayed empty, not one that looks wrong.
        EXPECT_GT(ink, 500) << names[i];
    }
    if (const char* shot = std::getenv("TILLMART_FONT_SHOT")) engine::Application::Get().Screenshot(shot);
    engine::World::Get().Clear();
    engine::Application::Get().Shutdown();
    engine::Log::SetQuiet(false);
}
