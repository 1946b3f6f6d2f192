/*
 * Builds a tiny TrueType font in memory, writes it to disk, and checks what the font loader makes
 * of it whole, damaged on purpose and damaged at random. TinyFont keeps its tables apart, so a
 * test can spoil one and still have File lay out a consistent directory around it. The FontFile
 * fixture writes the bytes to a folder and gathers error messages from the log, which the tests
 * compare with the loader's result. A further test uses a full font to follow how glyphs are drawn
 * into their atlas on demand.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TrueTypeCheck.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture2D.h"
#include "engine/platform/TextureImage.h"
#include "engine/ui/Font.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// TrueType numbers are stored high byte first. Bits above the sixteenth are dropped, so a negative
// value can be passed as 0x10000 minus its size.
void Put16(Bytes& b, uint32_t v) { b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)}); }
void Put32(Bytes& b, uint32_t v) { Put16(b, v >> 16), Put16(b, v & 0xFFFF); }
// Overwrites two bytes in place; both must already exist, as the table does not grow.
void Set16(Bytes& b, size_t at, uint32_t v) { b[at] = uint8_t(v >> 8), b[at + 1] = uint8_t(v); }

// The smallest font the reader takes, table by table: glyph 0 a square, glyph 1 ('A') a
// compound of the square; every other code point falls to glyph 0.
struct TinyFont {
    // The map keeps the tags sorted, the order a font's table directory needs. References to its
    // entries also stay valid while the constructor adds further tables.
    std::map<std::string, Bytes> tables;

    TinyFont() {
        Bytes& head = tables["head"];
        head.assign(54, 0);
        Set16(head, 0, 1);           // version 1.0
        Set16(head, 18, 1000);       // units per em
        Set16(head, 50, 1);          // long glyph locations
        Bytes& maxp = tables["maxp"];
        Put32(maxp, 0x5000), Put16(maxp, 2);  // two glyphs
        Bytes& hhea = tables["hhea"];
        hhea.assign(36, 0);
        // Ascent 800, descent -200 (stored as 0xFF38) and two full entries in the metrics table.
        // With 1000 units per em the ascent is read back as 0.8.
        Set16(hhea, 4, 800), Set16(hhea, 6, 0x10000 - 200), Set16(hhea, 34, 2);
        Bytes& hmtx = tables["hmtx"];
        // Both glyphs are 500 units wide with no left bearing, four bytes each.
        for (int g = 0; g < 2; ++g) Put16(hmtx, 500), Put16(hmtx, 0);

        Bytes square;
        // The header takes 10 bytes: one contour, then the box from (0, 0) to (500, 700). With
        // contour end, instruction length, flags and coordinates the square is 34 bytes long, the
        // offset on which the damage cases count for glyph 1.
        Put16(square, 1), Put16(square, 0), Put16(square, 0), Put16(square, 500), Put16(square, 700);
        Put16(square, 3), Put16(square, 0);              // one contour of four points, no instructions
        square.insert(square.end(), {1, 1, 1, 1});       // on the curve, x and y as words
        // Coordinates are steps from the point before: (0, 0), (500, 0), (500, 700), (0, 700). The
        // last x step is -500.
        for (uint32_t dx : {0u, 500u, 0u, 0x10000u - 500}) Put16(square, dx);
        for (uint32_t dy : {0u, 0u, 700u, 0u}) Put16(square, dy);
        Bytes compound;
        // A contour count of -1 marks a compound. Its one part follows the 10-byte header: flags
        // at byte 10, glyph number at byte 12, then the offset as two words.
        Put16(compound, 0xFFFF), Put16(compound, 0), Put16(compound, 0), Put16(compound, 500), Put16(compound, 700);
        Put16(compound, 0x0003), Put16(compound, 0), Put16(compound, 0), Put16(compound, 0);  // glyph 0 at (0, 0)
        Bytes& glyf = tables["glyf"];
        glyf = square;
        glyf.insert(glyf.end(), compound.begin(), compound.end());
        Bytes& loca = tables["loca"];
        // One location more than there are glyphs, since a glyph ends where the next begins: 0, 34
        // and 52.
        for (size_t at : {size_t{0}, square.size(), glyf.size()}) Put32(loca, static_cast<uint32_t>(at));

        // A Unicode map: one record, format 4 with the segment 'A' and the closing 0xFFFF.
        Bytes& cmap = tables["cmap"];
        Put16(cmap, 0), Put16(cmap, 1), Put16(cmap, 3), Put16(cmap, 1), Put32(cmap, 12);
        Put16(cmap, 4), Put16(cmap, 32), Put16(cmap, 0);
        Put16(cmap, 4), Put16(cmap, 4), Put16(cmap, 1), Put16(cmap, 0);  // two segments
        Put16(cmap, 'A'), Put16(cmap, 0xFFFF), Put16(cmap, 0);          // ends, padding
        Put16(cmap, 'A'), Put16(cmap, 0xFFFF);                          // starts
        // The delta is added modulo 65536: 65 + 65472 = 65537, which leaves 1. The closing segment
        // works alike, 0xFFFF + 1 giving glyph 0.
        Put16(cmap, (1 - 'A') & 0xFFFF), Put16(cmap, 1);               // deltas: 'A' to glyph 1
        Put16(cmap, 0), Put16(cmap, 0);                                  // no glyph arrays
    }

    // The file: the header and table directory, then the tables, each at a 4-byte boundary.
    Bytes File() const {
        Bytes out;
        Put32(out, 0x00010000), Put16(out, static_cast<uint32_t>(tables.size())), Put16(out, 0), Put16(out, 0),
            Put16(out, 0);
        // Where the first table starts: 12 bytes of header and 16 for each directory entry, so 124
        // with all seven tables. It is a multiple of 4 for any number of tables, so aligning the
        // body also aligns the file offsets.
        size_t at = 12 + 16 * tables.size();
        Bytes body;
        for (const auto& [tag, data] : tables) {
            out.insert(out.end(), tag.begin(), tag.end());
            // Checksum (left at 0), offset and length. The length is the table's own, without the
            // padding added below.
            Put32(out, 0), Put32(out, static_cast<uint32_t>(at + body.size())), Put32(out, static_cast<uint32_t>(data.size()));
            body.insert(body.end(), data.begin(), data.end());
            // Rounds up to a multiple of 4: the 54 bytes of 'head' take 56.
            body.resize((body.size() + 3) & ~size_t{3});
        }
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
};

// Fonts written to a fresh folder, with the log captured.
class FontFile : public ::testing::Test {
protected:
    FontFile() {
        dir = fs::temp_directory_path() / ("inkparlour-font-" + std::to_string(getpid()));
        fs::create_directories(dir);
        Log::SetEchoToStderr(false);
        // The sink holds a pointer to this fixture, so the destructor has to remove it before the
        // error list goes.
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~FontFile() override {
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
        fs::remove_all(dir);
    }
    std::string Write(const Bytes& bytes) {
        const std::string path = (dir / "Face.ttf").string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a caller loads it. Opening it also empties the previous font, so a shorter one
        // leaves no old tail.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    fs::path dir;
    int sink = 0;
    std::vector<std::string> errors;
};

TEST_F(FontFile, TheTinyFontAndTheBuildsFontsAreRead) {
    const Bytes tiny = TinyFont().File();
    EXPECT_EQ(TrueTypeCheck::Check(tiny), "");
    auto font = Font::Load(Write(tiny));
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(font->ascent(), 0.8f);
    const Font::Atlas& atlas = font->AtlasFor(16);
    EXPECT_FLOAT_EQ(Font::GlyphOf(atlas, 'A').advance, 0.5f);
    EXPECT_GT(Font::GlyphOf(atlas, 'A').max.y, 0.6f) << "the compound drew its square";

    for (const char* name : {"DejaVuSans", "DejaVuSans-Bold"}) {
        std::ifstream in(AssetDatabase::FontPath(name), std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A font that could not be opened gives no bytes and stops the test here.
        ASSERT_GT(bytes.size(), 100000u) << name;
        EXPECT_EQ(TrueTypeCheck::Check(bytes), "") << name;
    }
    EXPECT_TRUE(errors.empty());
}

// An atlas draws a glyph's pixels only when it is first shown, and then changes just the
// rows it covers, so that the backend copies only them.
TEST_F(FontFile, AGlyphIsDrawnIntoItsAtlasWhenFirstShown) {
    auto font = Font::Load(AssetDatabase::FontPath("DejaVuSans"));
    ASSERT_TRUE(font);
    Font::Atlas& atlas = font->AtlasFor(40);
    Texture2D& sheet = *atlas.texture;
    // Adds up the alpha bytes inside the glyph's rectangle of the sheet, so 0 means that nothing
    // has been drawn there yet. It looks the glyph up without drawing it.
    auto coverage = [&](uint32_t codepoint) {
        const Font::Glyph& g = Font::GlyphOf(atlas, codepoint);
        int sum = 0;
        for (int y = int(g.uvMin.y * sheet.height()); y < int(g.uvMax.y * sheet.height()); ++y)
            for (int x = int(g.uvMin.x * sheet.width()); x < int(g.uvMax.x * sheet.width()); ++x)
                sum += sheet.GetRawTextureData()[(size_t(y) * sheet.width() + x) * 4 + 3];
        return sum;
    };
    EXPECT_EQ(coverage('A') + coverage('g'), 0) << "nothing is drawn before a text shows it";
    const uint64_t version = sheet.version();
    const TextureImage& image = sheet.image();
    image.changedRows = {};  // as after the sheet's first upload
    const Font::Glyph& a = font->InkedGlyph(atlas, 'A');
    EXPECT_GT(coverage('A'), 255 * 100);
    EXPECT_EQ(coverage('g'), 0);
    EXPECT_GT(sheet.version(), version);
    // Adding a half rounds to the nearest row, as the product of a texture coordinate and the
    // height may fall just short of a whole number. The end row is the first one not changed.
    EXPECT_EQ(image.changedRows.first, int(a.uvMin.y * sheet.height() + 0.5f));
    EXPECT_EQ(image.changedRows.end, int(a.uvMax.y * sheet.height() + 0.5f));
    const int once = coverage('A');
    font->InkedGlyph(atlas, 'A');
    EXPECT_EQ(coverage('A'), once);

    // A text beyond the ASCII gets the wide sheet, with its own glyphs; the plain one shows
    // a '?' for them.
    const std::vector<uint32_t> plain = {'C', 'a', 'f', 'e'}, accented = {'C', 'a', 'f', 0xE9};
    EXPECT_FALSE(Font::BeyondAscii(plain));
    EXPECT_TRUE(Font::BeyondAscii(accented));
    Font::Atlas& wide = font->AtlasFor(40, true);
    EXPECT_NE(&wide, &atlas);
    EXPECT_GT(wide.texture->width() * wide.texture->height(), sheet.width() * sheet.height());
    EXPECT_NE(Font::GlyphOf(wide, 0xE9).advance, Font::GlyphOf(wide, '?').advance);
    // Compares addresses: the plain atlas hands out the very entry of '?' for a character it
    // lacks.
    EXPECT_EQ(&Font::GlyphOf(atlas, 0xE9), &Font::GlyphOf(atlas, '?'));
}

// Each of these once made the font reader read outside the file, recurse for ever or
// divide by zero; now each is one error naming the file and what is wrong with it.
TEST_F(FontFile, ADamagedFontIsOneErrorSayingWhy) {
    // damage changes single tables before the file is laid out, so directory offsets and lengths
    // still agree with them; damageFile changes the finished bytes, for faults in the header or in
    // the file's length. Either may be empty, and the loop tests for that before calling.
    struct Case {
        const char* what;
        std::function<void(TinyFont&)> damage;
        const char* reason;
        std::function<void(Bytes&)> damageFile = {};
    };
    // The offsets follow from TinyFont. In 'loca', byte 10 is the low half of the last location: 2
    // makes glyph 1 run from 34 to 2. In 'glyf', byte 10 is the square's last point number, so 999
    // claims a thousand points, and 34 + 12 is the glyph the compound is made of. In 'cmap', the
    // format 4 part starts at byte 12, and byte 36 is the delta of 'A'.
    const Case cases[] = {
        {"cut short", {}, "runs past the end of the file", [](Bytes& f) { f.resize(f.size() / 2); }},
        {"empty", {}, "the font header runs past its end", [](Bytes& f) { f.clear(); }},
        {"a thousand tables", {}, "the table directory runs past its end", [](Bytes& f) { Set16(f, 4, 1000); }},
        {"a collection", {}, "a font collection", [](Bytes& f) { f[0] = 't', f[1] = 't', f[2] = 'c', f[3] = 'f'; }},
        {"no glyph table", [](TinyFont& t) { t.tables.erase("glyf"); }, "no 'glyf' table"},
        {"zero units per em", [](TinyFont& t) { Set16(t.tables["head"], 18, 0); }, "0 units per em"},
        {"location format 7", [](TinyFont& t) { Set16(t.tables["head"], 50, 7); }, "glyph location format 7"},
        {"fewer locations than glyphs", [](TinyFont& t) { t.tables["loca"].resize(8); }, "table 'loca' is too short"},
        {"more glyphs than metrics", [](TinyFont& t) { t.tables["hmtx"].resize(4); }, "table 'hmtx' is too short"},
        {"a glyph beyond the glyph table", [](TinyFont& t) { Set16(t.tables["loca"], 10, 0x7FFF); },
         "lies outside the glyph table"},
        {"glyphs out of order", [](TinyFont& t) { Set16(t.tables["loca"], 10, 2); }, "glyph 1 ends before it starts"},
        {"a thousand points in a glyph of four", [](TinyFont& t) { Set16(t.tables["glyf"], 10, 999); },
         "glyph 0 runs past its end"},
        {"an inverted box", [](TinyFont& t) { Set16(t.tables["glyf"], 6, 0xFF00); }, "glyph 0 has an inverted box"},
        {"a compound made of itself", [](TinyFont& t) { Set16(t.tables["glyf"], 34 + 12, 1); },
         "compound glyph 1 contains itself"},
        {"a compound of a glyph that is not there", [](TinyFont& t) { Set16(t.tables["glyf"], 34 + 12, 40); },
         "made of glyph 40, which does not exist"},
        {"a part placed by matching points", [](TinyFont& t) { Set16(t.tables["glyf"], 34 + 10, 1); },
         "matching points"},
        {"'A' sent beyond the glyphs", [](TinyFont& t) { Set16(t.tables["cmap"], 36, (7 - 'A') & 0xFFFF); },
         "U+0041 a glyph that does not exist"},
        {"a map format the reader asserts on", [](TinyFont& t) { Set16(t.tables["cmap"], 12, 2); },
         "character map format 2 is not read"},
        {"a map search that spins", [](TinyFont& t) { Set16(t.tables["cmap"], 22, 0xFFFF); },
         "search header is damaged"},
        {"a map past its table", [](TinyFont& t) { t.tables["cmap"][10] = 0x40; }, "the character map runs past its end"},
        {"no Unicode map", [](TinyFont& t) { Set16(t.tables["cmap"], 4, 1); }, "no Unicode character map"},
    };
    for (const Case& c : cases) {
        TinyFont tiny;
        if (c.damage) c.damage(tiny);
        Bytes file = tiny.File();
        if (c.damageFile) c.damageFile(file);
        errors.clear();
        const std::string path = Write(file);
        EXPECT_EQ(Font::Load(path), nullptr) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        // A search from the end limited to position 0 finds the prefix only at the very start of
        // the message.
        EXPECT_EQ(errors[0].rfind("Asset damaged: " + path + ": ", 0), 0u) << c.what << ": " << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << c.what << ": " << errors[0];
    }
    errors.clear();
    EXPECT_EQ(Font::Load((dir / "Gone.ttf").string()), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Asset missing: " + (dir / "Gone.ttf").string());
}

// Bytes of the tiny font changed at random (the same every run): each damaged font is
// either refused with one error or read and baked without fault (the sanitizer build runs
// this too).
TEST_F(FontFile, RandomDamageIsRefusedOrBakedSafely) {
    const Bytes tiny = TinyFont().File();
    // The standard fixes this generator's sequence for a given seed, so a failing round number can
    // be run again.
    std::mt19937 random(8);
    int refused = 0, baked = 0;
    for (int round = 0; round < 1500; ++round) {
        Bytes file = tiny;
        const int changes = 1 + static_cast<int>(random() % 4);
        // The new value is drawn before the position, as C++17 evaluates the right side of an
        // assignment first. A byte may be hit twice or get its old value back.
        for (int i = 0; i < changes; ++i) file[random() % file.size()] = static_cast<uint8_t>(random());
        errors.clear();
        auto font = Font::Load(Write(file));
        if (!font) {
            EXPECT_EQ(errors.size(), 1u) << "round " << round;
            ++refused;
            continue;
        }
        for (const bool bWide : {false, true}) {
            Font::Atlas& atlas = font->AtlasFor(10, bWide);
            // AtlasFor draws no glyph pixels by itself, so each character has to be asked for to
            // make its outline go through the rasteriser.
            for (uint32_t codepoint = 32; codepoint < 256; ++codepoint) font->InkedGlyph(atlas, codepoint);
            font->InkedGlyph(atlas, 0x2026);
        }
        ++baked;
    }
    // Both counts must be well above zero, or the rounds would exercise only one of the two
    // outcomes.
    EXPECT_GT(refused, 200);
    EXPECT_GT(baked, 200);
}

}  // namespace
