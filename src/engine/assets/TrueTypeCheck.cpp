/*
 * Walks a font's bytes from header to character map and reports the first fault as text. Each read
 * goes through a bounds check that ends in Fail, which throws a Damage for Check to catch and
 * return as a string. The order in Run matters: the directory fills tables_, the metrics give
 * numGlyphs_ and longLocations_, and the locations fill outlineStarts_ and size depth_, all of
 * which the glyph pass needs. Reads take absolute file offsets, together with the Span they must
 * stay inside.
 */
#include "engine/assets/TrueTypeCheck.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace engine {
namespace {

struct Damage {
    std::string reason;
};

// Being noreturn lets a caller go straight on after a failed test: Table uses its iterator right
// after the check that it was found.
[[noreturn]] void Fail(std::string reason) { throw Damage{std::move(reason)}; }

// The array of 5 is four characters and the closing zero, so a tag of another length doesn't
// compile. The first character lands in the top byte, as in U32, so Tag("true") is 0x74727565.
constexpr uint32_t Tag(const char (&t)[5]) {
    return static_cast<uint32_t>(t[0]) << 24 | static_cast<uint32_t>(t[1]) << 16 | static_cast<uint32_t>(t[2]) << 8 |
           static_cast<uint32_t>(t[3]);
}

// A stretch of the file: a table, a glyph's outline.
struct Span {
    size_t at = 0, size = 0;
    size_t end() const { return at + size; }
};

class Checker {
public:
    explicit Checker(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    void Run() {
        const Span file{0, bytes_.size()};
        const uint32_t version = U32(file, 0, "the font header");
        if (version == Tag("ttcf")) Fail("a font collection, not one font");
        if (version == Tag("OTTO")) Fail("PostScript outlines (only TrueType outlines are read)");
        if (version != 0x00010000 && version != Tag("true")) Fail("not a TrueType font");
        ReadDirectory(U16(file, 4, "the font header"));
        CheckMetrics();
        CheckLocations();
        // Each glyph starts at depth 0 here, even when a compound has already reached it; depth_
        // then saves walking its outline again.
        for (uint32_t g = 0; g < numGlyphs_; ++g) CheckGlyph(g, 0);
        CheckCharacterMap();
    }

private:
    void Need(const Span& within, size_t at, size_t n, std::string_view what) const {
        // The position is tested before the subtraction, so that can't wrap, and at + n is never
        // formed. In a span at 100 of size 10, a 4-byte read at 106 passes and one at 107 fails.
        // Only the span is tested, so the span itself must lie within the file.
        if (at < within.at || at > within.end() || n > within.end() - at) Fail(std::string(what) + " runs past its end");
    }
    uint8_t U8(const Span& within, size_t at, std::string_view what) const {
        Need(within, at, 1, what);
        return bytes_[at];
    }
    uint16_t U16(const Span& within, size_t at, std::string_view what) const {
        Need(within, at, 2, what);
        // Big-endian: the bytes 01 F4 give 500.
        return static_cast<uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
    }
    uint32_t U32(const Span& within, size_t at, std::string_view what) const {
        Need(within, at, 4, what);
        return static_cast<uint32_t>(U16(within, at, what)) << 16 | U16(within, at + 2, what);
    }

    // The first record of each tag counts, as for the reader.
    void ReadDirectory(uint16_t count) {
        const Span file{0, bytes_.size()};
        // Covers the 12-byte header and 16 bytes for each record in one go, which is what allows
        // the tag's letters to be read directly below.
        Need(file, 12, size_t{16} * count, "the table directory");
        for (size_t i = 0; i < count; ++i) {
            const size_t record = 12 + 16 * i;
            const uint32_t tag = U32(file, record, "the table directory");
            const Span table{U32(file, record + 8, "the table directory"), U32(file, record + 12, "the table directory")};
            const std::string name(reinterpret_cast<const char*>(&bytes_[record]), 4);
            // Tables are held to the file here, so later reads need only be held to their table.
            // Testing the start first keeps the subtraction from wrapping.
            if (table.at > bytes_.size() || table.size > bytes_.size() - table.at)
                Fail("table '" + name + "' runs past the end of the file");
            // emplace leaves an earlier entry with the same tag in place; the duplicate's range
            // has still been checked.
            tables_.emplace(tag, table);
        }
    }

    // Finds a table the font can't do without. minSize lets a caller check the length of a table
    // whose contents it never reads, as for "hmtx".
    Span Table(const char (&tag)[5], size_t minSize) const {
        const auto it = tables_.find(Tag(tag));
        if (it == tables_.end()) Fail(std::string("no '") + tag + "' table");
        if (it->second.size < minSize) Fail(std::string("table '") + tag + "' is too short");
        return it->second;
    }

    void CheckMetrics() {
        const Span head = Table("head", 54);
        const uint16_t unitsPerEm = U16(head, head.at + 18, "head");
        if (unitsPerEm < 16 || unitsPerEm > 16384) Fail(std::to_string(unitsPerEm) + " units per em");
        longLocations_ = U16(head, head.at + 50, "head");
        if (longLocations_ > 1) Fail("unknown glyph location format " + std::to_string(longLocations_));

        numGlyphs_ = U16(Table("maxp", 6), Table("maxp", 6).at + 4, "maxp");
        if (numGlyphs_ == 0) Fail("no glyphs");

        const Span hhea = Table("hhea", 36);
        const uint32_t longMetrics = U16(hhea, hhea.at + 34, "hhea");
        // The upper limit also keeps numGlyphs_ - longMetrics below from wrapping.
        if (longMetrics == 0 || longMetrics > numGlyphs_) Fail(std::to_string(longMetrics) + " horizontal metrics");
        // Called for its size check alone. 10 glyphs with 3 long metrics need 4 * 3 + 2 * 7 = 26
        // bytes.
        Table("hmtx", 4 * size_t{longMetrics} + 2 * size_t{numGlyphs_ - longMetrics});
    }

    void CheckLocations() {
        // One entry more than there are glyphs: glyph g runs from entry g to entry g + 1, so the
        // last glyph needs a closing entry.
        const Span loca = Table("loca", (size_t{numGlyphs_} + 1) * (longLocations_ ? 4 : 2));
        glyf_ = Table("glyf", 0);
        outlineStarts_.resize(size_t{numGlyphs_} + 1);
        for (size_t g = 0; g <= numGlyphs_; ++g) {
            // Short entries hold half the offset, so a stored 150 means byte 300.
            const size_t start = longLocations_ ? U32(loca, loca.at + 4 * g, "loca") : 2 * size_t{U16(loca, loca.at + 2 * g, "loca")};
            if (start > glyf_.size) Fail("glyph " + std::to_string(g) + " lies outside the glyph table");
            // Starts that never go down, and never pass the table's end, let CheckOutline subtract
            // neighbours without wrapping.
            if (g > 0 && start < outlineStarts_[g - 1]) Fail("glyph " + std::to_string(g - 1) + " ends before it starts");
            outlineStarts_[g] = start;
        }
        depth_.assign(numGlyphs_, kUnchecked);
    }

    // Returns how deep the glyph's compounds nest (0 for a simple glyph).
    int CheckGlyph(uint32_t g, int depth) {
        // Tested before going any deeper, so a long chain of compounds can't exhaust the stack.
        if (depth > TrueTypeCheck::kMaxCompoundDepth) Fail("compound glyphs nest too deep");
        // A glyph is marked in progress only while its own outline is being walked, so meeting the
        // mark means a loop, such as 5 made of 7 made of 5.
        if (depth_[g] == kInProgress) Fail("compound glyph " + std::to_string(g) + " contains itself");
        if (depth_[g] == kUnchecked) {
            depth_[g] = kInProgress;
            depth_[g] = CheckOutline(g, depth);
        }
        // The stored depth may have been measured from a shallower start. A glyph that nests 3
        // deep is fine at depth 0, but reached at depth 6 it makes 9, over the limit of 8.
        if (depth + depth_[g] > TrueTypeCheck::kMaxCompoundDepth) Fail("compound glyphs nest too deep");
        return depth_[g];
    }

    int CheckOutline(uint32_t g, int depth) {
        const Span outline{glyf_.at + outlineStarts_[g], outlineStarts_[g + 1] - outlineStarts_[g]};
        if (outline.size == 0) return 0;  // a blank glyph (the space)
        const std::string what = "glyph " + std::to_string(g);
        // Signed: a positive count is a simple outline, a negative one marks a compound. The count
        // and the box make up the 10-byte header that both walks skip.
        const auto contours = static_cast<int16_t>(U16(outline, outline.at, what));
        const auto xMin = static_cast<int16_t>(U16(outline, outline.at + 2, what));
        const auto yMin = static_cast<int16_t>(U16(outline, outline.at + 4, what));
        const auto xMax = static_cast<int16_t>(U16(outline, outline.at + 6, what));
        const auto yMax = static_cast<int16_t>(U16(outline, outline.at + 8, what));
        if (xMin > xMax || yMin > yMax) Fail(what + " has an inverted box");
        if (contours == 0) return 0;
        if (contours > 0) {
            CheckSimpleOutline(outline, contours, what);
            return 0;
        }
        return CheckCompoundOutline(outline, depth, what);
    }

    // Nothing is decoded here: the walk works out how many bytes the points take and checks that
    // the outline holds them.
    void CheckSimpleOutline(const Span& outline, int contours, const std::string& what) const {
        size_t at = outline.at + 10;
        int points = 0;
        for (int c = 0; c < contours; ++c, at += 2) {
            const int last = U16(outline, at, what);
            // A contour is given by the number of its last point, so each must add at least one.
            // Ends 3 and 7 make 4, then 8 points; 3 and 3 fail.
            if (last < points) Fail(what + " has its contours out of order");
            points = last + 1;
        }
        // The jump may land past the outline; the flag read that follows catches it, as one
        // contour means at least one point.
        at += 2 + U16(outline, at, what);  // the hinting instructions, which are not run
        size_t xBytes = 0, yBytes = 0;
        for (int i = 0; i < points;) {
            const uint8_t flags = U8(outline, at++, what);
            const int repeat = (flags & 8) ? U8(outline, at++, what) : 0;
            // A repeat that goes beyond the last point is cut: with 2 points left and a repeat of
            // 5, n is 2.
            const int n = std::min(1 + repeat, points - i);
            // Bit 2 means a one-byte x; without it, bit 16 means no bytes and otherwise there are
            // two. Flags of 10 with a repeat of 3 cover 4 points, taking 4 bytes for x and 8 for
            // y.
            xBytes += static_cast<size_t>(n) * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
            yBytes += static_cast<size_t>(n) * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
            i += n;
        }
        Need(outline, at, xBytes + yBytes, what);
    }

    int CheckCompoundOutline(const Span& outline, int depth, const std::string& what) {
        constexpr uint16_t kWords = 1, kOffsets = 2, kScale = 8, kMore = 0x20, kScaleXY = 0x40, kTwoByTwo = 0x80;
        size_t at = outline.at + 10;
        int deepest = 0;
        for (bool more = true; more;) {
            const uint16_t flags = U16(outline, at, what);
            const uint16_t part = U16(outline, at + 2, what);
            if (!(flags & kOffsets)) Fail(what + " places a part by matching points, which is not read");
            if (part >= numGlyphs_) Fail(what + " is made of glyph " + std::to_string(part) + ", which does not exist");
            at += 4 + ((flags & kWords) ? 4 : 2);
            // The first scale flag that is set decides the size. Flags of 11 (words, offsets, one
            // scale) make a record of 4 + 4 + 2 = 10 bytes.
            at += (flags & kScale) ? 2 : (flags & kScaleXY) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
            // The offsets and scales are not read here, so their bytes need a check of their own
            // before the walk goes into the part.
            Need(outline, outline.at, at - outline.at, what);
            more = flags & kMore;
            // A compound made only of simple glyphs comes out as 1. The loop ends because each
            // record moves `at` on until the flag stops it or a read fails.
            deepest = std::max(deepest, 1 + CheckGlyph(part, depth + 1));
        }
        return deepest;
    }

    // Looks every code point of the plane up as the reader does, each read checked, and
    // checks that it finds a glyph that exists.
    void CheckCharacterMap() {
        const Span cmap = Table("cmap", 4);
        const uint16_t count = U16(cmap, cmap.at + 2, "cmap");
        size_t subtable = 0;
        for (size_t i = 0; i < count; ++i) {
            const size_t record = cmap.at + 4 + 8 * i;
            const uint16_t platform = U16(cmap, record, "cmap");
            const uint16_t encoding = U16(cmap, record + 2, "cmap");
            // Unicode, or Microsoft's Unicode encodings; the last one listed is used.
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
                subtable = cmap.at + U32(cmap, record + 4, "cmap");
        }
        if (subtable == 0) Fail("no Unicode character map");
        // Held to the end of the "cmap" table, not to the map's own length field. An offset past
        // the end gives an empty span, so the next read fails.
        const Span map{subtable, subtable < cmap.end() ? cmap.end() - subtable : 0};
        const uint16_t format = U16(map, map.at, "the character map");
        if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13)
            Fail("character map format " + std::to_string(format) + " is not read");
        for (uint32_t cp = 0; cp <= 0xFFFF; ++cp) {
            const uint32_t glyph = Lookup(map, format, cp);
            // An unmapped code point gives glyph 0, which exists because CheckMetrics refuses a
            // font without glyphs.
            if (glyph >= numGlyphs_) Fail("the character map gives U+" + Hex(cp) + " a glyph that does not exist");
        }
    }

    uint32_t Lookup(const Span& map, uint16_t format, uint32_t cp) const {
        constexpr std::string_view what = "the character map";
        const size_t m = map.at;
        if (format == 0) {
            // One byte per code point after a 6-byte header: a length of 262 covers 0 to 255.
            // Signed, so a length below 6 covers nothing rather than wrapping.
            const int32_t length = U16(map, m + 2, what);
            return static_cast<int32_t>(cp) < length - 6 ? U8(map, m + 6 + cp, what) : 0;
        }
        if (format == 6) {
            const uint32_t first = U16(map, m + 6, what), n = U16(map, m + 8, what);
            return cp >= first && cp < first + n ? U16(map, m + 10 + (cp - first) * 2, what) : 0;
        }
        if (format == 4) {
            // The header stores these values doubled, as byte counts; halving turns them into
            // segment counts.
            const uint16_t segments = U16(map, m + 6, what) >> 1;
            uint16_t searchRange = U16(map, m + 8, what) >> 1;
            uint16_t entrySelector = U16(map, m + 10, what);
            const uint16_t rangeShift = U16(map, m + 12, what) >> 1;
            // log2 of the segment count: more than 15 halvings only spin in place.
            if (entrySelector > 15) Fail("the character map's search header is damaged");
            const size_t endCount = m + 14;
            size_t search = endCount;
            // With 39 segments the header gives a range of 32, a selector of 5 and a shift of 7.
            // The search starts at segment 7 or 0, steps back one, then tries jumps of 16, 8, 4, 2
            // and 1. The final step forward lands on the first segment that ends at or after cp.
            if (cp >= U16(map, search + rangeShift * 2, what)) search += rangeShift * 2;
            search -= 2;
            for (; entrySelector; --entrySelector) {
                searchRange >>= 1;
                if (cp > U16(map, search + searchRange * 2, what)) search += searchRange * 2;
            }
            search += 2;
            const size_t item = static_cast<uint16_t>((search - endCount) >> 1);
            const uint16_t start = U16(map, m + 14 + segments * 2 + 2 + 2 * item, what);
            const uint16_t last = U16(map, endCount + 2 * item, what);
            // The search looks only at segment ends, so a code point in the gap before a segment
            // is turned away here.
            if (cp < start || cp > last) return 0;
            const size_t rangeOffsetAt = m + 14 + segments * 6 + 2 + 2 * item;
            const uint16_t offset = U16(map, rangeOffsetAt, what);
            // The sum is cut to 16 bits, so deltas work modulo 65536: code point 65 with a delta
            // of -36 gives glyph 29.
            if (offset == 0)
                return static_cast<uint16_t>(cp + static_cast<int16_t>(U16(map, m + 14 + segments * 4 + 2 + 2 * item, what)));
            // The offset counts from its own position in the file: with 20 stored, the third code
            // point's glyph is 24 bytes after rangeOffsetAt.
            return U16(map, offset + (cp - start) * 2 + rangeOffsetAt, what);
        }
        // Formats 12 and 13: groups of code points, searched by halves.
        const uint32_t groups = U32(map, m + 12, what);
        // The range is half open, and 64 bits hold any 32-bit group count. An inflated count isn't
        // refused as such; a probe past the map's end fails.
        int64_t low = 0, high = groups;
        while (low < high) {
            const int64_t mid = low + ((high - low) >> 1);
            const size_t group = m + 16 + static_cast<size_t>(mid) * 12;
            const uint32_t first = U32(map, group, what), last = U32(map, group + 4, what);
            if (cp < first)
                high = mid;
            else if (cp > last)
                low = mid + 1;
            else {
                const uint32_t startGlyph = U32(map, group + 8, what);
                // For a group of 65 to 90 starting at glyph 10, code point 67 gives glyph 12 in
                // format 12 and 10 in format 13.
                return format == 12 ? startGlyph + cp - first : startGlyph;
            }
        }
        return 0;
    }

    static std::string Hex(uint32_t cp) {
        static const char kDigits[] = "0123456789ABCDEF";
        std::string s;
        for (int shift = 12; shift >= 0; shift -= 4) s += kDigits[(cp >> shift) & 15];
        return s;
    }

    // Negative, so neither can be taken for a real depth.
    static constexpr int kUnchecked = -1, kInProgress = -2;

    std::span<const uint8_t> bytes_;
    std::map<uint32_t, Span> tables_;
    Span glyf_;
    uint32_t numGlyphs_ = 0;
    uint16_t longLocations_ = 0;
    // Relative to the glyph table, not the file, with one closing entry after the last glyph.
    std::vector<size_t> outlineStarts_;
    // For each glyph, one of the two marks above or its measured nesting.
    std::vector<int> depth_;
};

}  // namespace

std::string TrueTypeCheck::Check(std::span<const uint8_t> bytes) {
    try {
        Checker(bytes).Run();
    } catch (const Damage& damage) {
        return damage.reason;
    }
    return {};
}

}  // namespace engine
