/*
 * Decodes a font memory image held as a byte span and keeps no state between calls. ScanBlockChain
 * walks the block headers through ReadBlockHeader and ParseBlockHeader and files a record for each
 * block it reaches. The lookup functions take table offsets from the caller, treat offset 0 as an
 * absent table, and turn a code or a pair of codes into a glyph program, widths or a kerning
 * value. Ranges are tested before bytes are read.
 */
#include "plotlib/engine/MemoryImage.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Engine {

namespace MemoryImage {
namespace {

constexpr uint8_t kCr = 13;

bool IsHexDigit(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

uint16_t HexValue(uint8_t c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return (c | 0x20) - 'a' + 10;
}

bool IsSpace(uint8_t c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

// A cursor over the loaded bytes that never reads past them.
class Reader {
public:
    Reader(Image image, uint32_t position) : image_(image), position_(position) {}
    bool AtEnd() const { return position_ >= image_.size(); }
    uint8_t Peek() const { return AtEnd() ? 0 : image_[position_]; }
    uint8_t Take() { return AtEnd() ? 0 : image_[position_++]; }
    uint32_t Position() const { return position_; }
    void SkipSpaces() {
        while (!AtEnd() && IsSpace(Peek())) {
            ++position_;
        }
    }

private:
    Image image_;
    uint32_t position_;
};

// The caller has to check both bytes first. Bytes 0x01 0x80 form 0x8001, which as a signed value
// is -32767, the missing-width mark.
int16_t ReadI16LowFirst(Image image, uint64_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(image[at] | (image[at + 1] << 8)));
}

} // namespace

bool RegionInside(Image image, uint64_t address, uint64_t length) {
    // Comparing with the remaining size instead of adding keeps a huge address plus length from
    // wrapping round. A length of 0 at the very end counts as inside.
    return address <= image.size() && length <= image.size() - address;
}

uint16_t ReadBlockHeader(Image image, uint16_t block, BlockHeader& header) {
    const uint64_t start = static_cast<uint64_t>(block) * kBlockSize;
    if (!RegionInside(image, start, 2) || image[start] != 'N' || image[start + 1] != 'C') {
        return kNoMemoryBlock;
    }
    return ParseBlockHeader(image, static_cast<uint32_t>(start + 2), header);
}

uint16_t ParseBlockHeader(Image image, uint32_t at, BlockHeader& header) {
    Reader in(image, at);
    in.SkipSpaces();
    if (!IsHexDigit(in.Peek())) {
        return kSyntaxError;
    }
    // One hex digit limits the link to 0 to 15, which is what keeps visited[header.next] in
    // ScanBlockChain inside its 16 entries.
    header.next = HexValue(in.Take());
    in.SkipSpaces();
    int type = 0;
    int digits = 0;
    // At most two digits belong to the type, so "10A" gives type 10 and letter A, while "0A" stops
    // after one digit with type 0.
    while (digits < 2 && in.Peek() >= '0' && in.Peek() <= '9') {
        type = type * 10 + (in.Take() - '0');
        ++digits;
    }
    if (digits == 0) {
        return kSyntaxError;
    }
    if (type != kCharacterTableBlock && type != kDataBlock) {
        return kBadParameter;
    }
    header.type = static_cast<uint16_t>(type);
    // Letter, further, 11 name characters and the CR make 14 bytes. With all of them present, a 0
    // from Take below is a real byte and not the end of the image.
    if (!RegionInside(image, in.Position(), 2 + kBlockNameLength + 1)) {
        return kSyntaxError;
    }
    header.letter = static_cast<char>(in.Take());
    header.further = static_cast<char>(in.Take());
    header.nameOffset = in.Position();
    for (uint32_t i = 0; i < kBlockNameLength; ++i) {
        const uint8_t c = in.Take();
        if (c == kCr || c == 0) {
            return kSyntaxError;
        }
        header.name[i] = static_cast<char>(c);
    }
    header.name[kBlockNameLength] = '\0';
    if (in.Take() != kCr) {
        return kSyntaxError;
    }
    header.end = in.Position();
    return 0;
}

uint16_t ScanBlockChain(Image image, MemoryDirectory& directory, const BlockVisitor& visit) {
    directory.TableCount = 0;
    directory.DataCount = 0;
    directory.NamedCount = 0;
    // Tables and data blocks gather in separate arrays because the chain may mix them, while the
    // directory wants tables first. With two tables and three data blocks, publish fills Records 0
    // to 1 and 2 to 4.
    std::array<BlockRecord, kMaxBlockRecords> tables{};
    std::array<BlockRecord, kMaxBlockRecords> data{};
    std::array<bool, kMaxBlockRecords> visited{};
    const auto publish = [&] {
        std::copy_n(tables.begin(), directory.TableCount, directory.Records.begin());
        std::copy_n(data.begin(), directory.DataCount, directory.Records.begin() + directory.TableCount);
    };
    uint16_t block = 0;
    for (;;) {
        BlockHeader header{};
        if (const uint16_t message = ReadBlockHeader(image, block, header); message != 0) {
            publish();
            return message;
        }
        visited[block] = true;
        const bool isTable = header.type == kCharacterTableBlock;
        // No block is recorded twice, and block numbers stay below 16, so neither array nor the
        // joined Records can overflow.
        BlockRecord& record = isTable ? tables[directory.TableCount++] : data[directory.DataCount++];
        std::memcpy(record.BlockName, header.name, sizeof record.BlockName);
        record.NameText = header.nameOffset;
        record.Address2 = 0;
        record.Address1 = 0;
        record.State = 1;
        record.BlockNumber = block;
        record.BlockType = header.type;
        if (visit) {
            // The visitor edits the record in its local array, and publish copies it afterwards.
            // The count already includes this record, so it is published even when its visit
            // fails.
            if (const uint16_t message = visit(record); message != 0) {
                publish();
                return message;
            }
        }
        if (header.next == 0 || visited[header.next]) {
            publish();
            return 0;
        }
        block = header.next;
    }
}

int16_t FindGlyphInImage(Image image, uint32_t sectionStart, uint32_t offsetTable, uint32_t highTable,
                         uint16_t code, GlyphLocation& glyph) {
    if (offsetTable == 0) {
        return static_cast<int16_t>(kNoOffsetTable);
    }
    // Code 65 with an offset table at 0x4000 reads the entry at 0x4082. If that holds 0x12 0x34
    // and the high byte of the code is 2, the base is 0x20000 and the program lies at 0x21234.
    const uint64_t entry = static_cast<uint64_t>(offsetTable) + 2ull * code;
    if (!RegionInside(image, entry, 2)) {
        return kGlyphMissing;
    }
    const uint32_t offset = static_cast<uint32_t>(image[entry] << 8 | image[entry + 1]);
    if (offset == 0) {
        return kGlyphMissing;
    }
    uint64_t base = sectionStart;
    if (highTable != 0) {
        const uint64_t high = static_cast<uint64_t>(highTable) + code;
        if (!RegionInside(image, high, 1)) {
            return kGlyphMissing;
        }
        base = static_cast<uint64_t>(image[high]) * kSectionSize;
    }
    const uint64_t program = base + offset;
    if (!RegionInside(image, program, 1)) {
        return kGlyphMissing;
    }
    glyph.program = static_cast<uint32_t>(program);
    glyph.base = static_cast<uint32_t>(base);
    glyph.format = 0;
    return 0;
}

bool ReadWidthEntry(Image image, uint32_t widthTable, uint16_t code, WidthEntry& entry) {
    const uint64_t at = static_cast<uint64_t>(widthTable) + static_cast<uint64_t>(code) * kWidthEntryBytes;
    if (widthTable == 0 || !RegionInside(image, at, kWidthEntryBytes)) {
        return false;
    }
    entry.left = ReadI16LowFirst(image, at);
    entry.width = ReadI16LowFirst(image, at + 2);
    entry.right = ReadI16LowFirst(image, at + 4);
    return true;
}

uint16_t ReadCharacterWidths(Image image, uint32_t widthTable, std::span<int32_t> widths, double& average) {
    average = 0;
    // One check covers the whole table, so the result of ReadWidthEntry in the loop needs no test.
    // On failure widths stays untouched, but average is already 0.
    if (widthTable == 0 || !RegionInside(image, widthTable, WidthTableBytes(widths.size()))) {
        return kBadParameter;
    }
    double sum = 0;
    uint32_t present = 0;
    for (size_t code = 0; code < widths.size(); ++code) {
        WidthEntry entry{};
        ReadWidthEntry(image, widthTable, static_cast<uint16_t>(code), entry);
        if (entry.width == kMissingWidth) {
            widths[code] = 0;
            continue;
        }
        widths[code] = int32_t{entry.left} + entry.width + entry.right;
        sum += widths[code];
        ++present;
    }
    // Only present characters count: sums of 500 and 700 beside one missing entry average 600. A
    // table without any present character gives 0 instead of dividing by zero.
    average = present == 0 ? 0 : sum / present;
    return 0;
}

namespace {

// Visits the entries of the pair list at pairList in order (left, right, value) until visit returns
// true: up to the entry whose right code is 0, or the last whole one the loaded bytes hold.
template <class Visit> void WalkKerningPairs(Image image, uint32_t pairList, Visit visit) {
    if (pairList == 0 || pairList > image.size()) {
        return;
    }
    const unsigned char* at = image.data() + pairList;
    // Rounding down to whole entries is what lets the loop compare with !=: 10 bytes left give an
    // end 8 bytes on, after two entries.
    const unsigned char* const end = at + (image.size() - pairList) / kKerningPairBytes * kKerningPairBytes;
    for (; at != end && at[1] != 0; at += kKerningPairBytes) {
        if (visit(at[0], at[1], static_cast<int16_t>(static_cast<uint16_t>(at[2] | at[3] << 8)))) {
            return;
        }
    }
}

uint16_t PairKey(uint8_t left, uint8_t right) {
    return static_cast<uint16_t>(left << 8 | right);
}

} // namespace

bool FindKerningPair(Image image, uint32_t pairList, uint8_t left, uint8_t right, int16_t& value) {
    bool found = false;
    WalkKerningPairs(image, pairList, [&](uint8_t l, uint8_t r, int16_t v) {
        found = l == left && r == right;
        value = found ? v : value;
        return found;
    });
    return found;
}

KerningPairs ReadKerningPairs(Image image, uint32_t pairList) {
    std::vector<std::pair<uint16_t, int16_t>> listed;
    WalkKerningPairs(image, pairList, [&](uint8_t l, uint8_t r, int16_t v) {
        listed.emplace_back(PairKey(l, r), v);
        return false;
    });
    // By pair, each pair's first entry first; the later entries of a pair are never found.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    KerningPairs pairs;
    for (const auto& [key, v] : listed) {
        // Equal keys are neighbours after the sort, so comparing with the last key kept is enough.
        // Two entries for (65, 86) with -5 and then -9 leave key 0x4156 with -5.
        if (pairs.keys.empty() || pairs.keys.back() != key) {
            pairs.keys.push_back(key);
            pairs.values.push_back(v);
        }
    }
    return pairs;
}

bool KerningPairs::Find(uint8_t left, uint8_t right, int16_t& value) const {
    const uint16_t key = PairKey(left, right);
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at == keys.end() || *at != key) {
        return false;
    }
    value = values[static_cast<size_t>(at - keys.begin())];
    return true;
}

bool ReadKerningClasses(Image image, uint32_t classTable, uint16_t code, KerningClasses& classes) {
    if (classTable == 0 || !RegionInside(image, classTable, kKerningClassBytes + kKerningMatrixBytes)) {
        return false;
    }
    // The matrix follows directly behind the 192 class bytes, so a larger code would pick up
    // matrix data; it gets byte 0 instead. A byte of 0x3A gives follower class 3 and leader class
    // 10.
    const uint8_t byte = code < kKerningClassBytes ? image[classTable + code] : 0;
    classes.asFollower = byte >> 4;
    classes.asLeader = byte & 0x0F;
    return true;
}

bool ReadClassKerning(Image image, uint32_t classTable, uint8_t lastClass, uint8_t currentClass,
                      uint8_t& value) {
    if (classTable == 0 || !RegionInside(image, classTable, kKerningClassBytes + kKerningMatrixBytes)) {
        return false;
    }
    // The matrix has 16 rows of 16 nibbles, one row per last class. Last class 2 and current class
    // 5 give e = 37, thus the low half of matrix byte 18; even numbers take the high half.
    const uint32_t e = 16u * (lastClass & 0x0F) + (currentClass & 0x0F);
    const uint8_t byte = image[classTable + kKerningClassBytes + e / 2];
    value = e % 2 == 0 ? byte >> 4 : byte & 0x0F;
    return true;
}

} // namespace MemoryImage

} // namespace Engine
