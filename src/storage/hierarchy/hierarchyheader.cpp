/*
 * Turns the first bytes of a hierarchy file into a `HierarchyHeader`. The magic and a version byte
 * come first, then an extended part whose size depends on the version, the common part, and the
 * root title. `parse` checks that the bytes reach far enough before each part is read, and the
 * helpers rely on that.
 */
#include "storage/hierarchy/hierarchyheader.h"

#include "base/strings/textref.h"
#include "base/util/byteorder.h"

namespace {

// The common header. The rest of it is reserved.
constexpr std::size_t kDepthOffset = 8;
constexpr std::size_t kMaxChildCountOffset = 10;
constexpr std::size_t kMaxTitleLengthOffset = 16;
constexpr std::size_t kRootChildCountOffset = 18;
constexpr std::size_t kRootTitleLengthOffset = 19;
constexpr std::size_t kCommonSize = 20;

constexpr std::size_t kAdditionLimitOffset = 4 + HierarchyHeader::kStopCharactersSize;

// Gives 0 bytes before version 4, 14 in version 4 and 18 from version 5 on.
std::size_t extendedSize(int version) {
    if (version >= HierarchyHeader::kAdditionLimitVersion) return kAdditionLimitOffset + 4;
    return version >= HierarchyHeader::kFlagsVersion ? kAdditionLimitOffset : 0;
}

void readExtendedHeader(const char* bytes, HierarchyHeader& header) {
    // Flags of 11 are 1 + 2 + 8: a first section, no split at blanks, and start section 11 >> 3 =
    // 1.
    const std::uint32_t flags = loadLittle32(bytes);
    header.hasFirstSection = flags & header.kFirstSectionBit;
    header.splitsAtBlank = !(flags & header.kNoBlankSplitBit);
    header.isTesmar3 = flags & header.kTesmar3Bit;
    header.startSection = flags >> header.kStartSectionShift & header.kStartSectionMask;
    header.stopCharacters = TextRef(bytes + sizeof flags, header.kStopCharactersSize).untilNul();
    if (header.version >= header.kAdditionLimitVersion) {
        header.additionLimit = loadLittle32(bytes + kAdditionLimitOffset);
    }
}

}  // namespace

std::optional<HierarchyHeader> HierarchyHeader::parse(std::string_view bytes) {
    const std::string_view magic(kMagic, sizeof kMagic);
    if (!bytes.starts_with(magic) || bytes.size() == magic.size()) return std::nullopt;

    HierarchyHeader header;
    header.version = static_cast<unsigned char>(bytes[magic.size()]);
    const std::size_t extendedStart = magic.size() + 1;
    // In version 5 the common part starts at 28 + 18 = 46 and the title at 66; in version 3 they
    // start at 28 and 48.
    const std::size_t commonStart = extendedStart + extendedSize(header.version);
    const std::size_t titleStart = commonStart + kCommonSize;
    if (bytes.size() < titleStart) return std::nullopt;
    // Older versions keep the defaults of the struct.
    if (header.version >= kFlagsVersion) readExtendedHeader(&bytes[extendedStart], header);

    const char* common = &bytes[commonStart];
    header.depth = loadLittle16(common + kDepthOffset);
    header.maxChildCount = loadLittle16(common + kMaxChildCountOffset);
    header.maxTitleLength = loadLittle16(common + kMaxTitleLengthOffset);
    header.rootChildCount = common[kRootChildCountOffset];
    // Without the cast a length above 127 could turn negative.
    const std::size_t titleLength = static_cast<unsigned char>(common[kRootTitleLengthOffset]);
    if (bytes.size() < titleStart + titleLength) return std::nullopt;
    header.rootTitle = TextRef(bytes.substr(titleStart, titleLength)).untilNul();
    // Counts the stored title length, even when a NUL ends the title sooner.
    header.rootChildrenOffset = titleStart + titleLength;
    return header;
}
