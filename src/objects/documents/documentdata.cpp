// Reading and writing the data of a document.

#include "base/files/wholefile.h"
#include "base/hooks/databasefactory.h"
#include "base/messages/resstring.h"
#include "base/util/numbers.h"
#include "objects/access/localprot.h"
#include "objects/documents/document.h"

namespace {

constexpr std::size_t kTransferPiece = 8192;
constexpr std::size_t kUnknownSizePiece = 2049;

/// More of a text is not read. A book's files could state any size, and a short compressed file
/// can hold a text of gigabytes, whose layout would take thirty times as much memory. This is far
/// beyond the longest entry of any book, and its layout takes some 300 MB.
constexpr std::size_t kLongestText = std::size_t{8} << 20;

constexpr std::string_view kParagraphEnd = "\\\\";
constexpr std::string_view kExternalSound = "\\w{";
constexpr std::string_view kInlineSound = "\\S{;.Ispeaker.bmp;T;";

class BusyCursor {
public:
    BusyCursor() { databaseFactory()->beginBusyCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { databaseFactory()->endBusyCursor(); }
};

/// Appends what one request yields, and answers as `BaseProt::getData` does.
long readPiece(BaseProt& protocol, BaseFD& descriptor, std::size_t maximum, std::string& data) {
    const std::size_t start = data.size();
    data.resize(start + maximum);
    const long received = protocol.getData(descriptor, std::span(data).subspan(start));
    data.resize(start + (received > 0 ? received : 0));
    return received;
}

/// Up to the end, or to the limit and a piece beyond.
bool readToEnd(BaseProt& protocol, BaseFD& descriptor, std::size_t piece, std::string& data,
               std::size_t limit = std::string::npos) {
    while (data.size() < limit) {
        const long received = readPiece(protocol, descriptor, piece, data);
        if (received <= 0) return received == 0;
    }
    return true;
}

long statedSize(const ObjectPtr& document, const BaseFD& descriptor) {
    if (!descriptor.searchHit()) return descriptor.path.empty() ? -1 : descriptor.count;
    LocalProt* local = LocalProt::from(document->protocol());
    return local ? local->getDataSize(document) : -1;
}

bool writeAll(BaseProt& protocol, BaseFD& descriptor, std::string_view data) {
    const BusyCursor busy;
    while (!data.empty()) {
        const std::string_view piece = data.substr(0, kTransferPiece);
        const long accepted = protocol.putData(descriptor, piece);
        if (accepted <= 0) return false;
        data.remove_prefix(std::min<std::size_t>(accepted, piece.size()));
    }
    return true;
}

std::string_view soundName(std::string_view text) {
    const std::size_t end = text.find_first_of("\",;}");
    const std::string_view name = text.substr(0, end);
    const bool closed = end != text.npos && text[end] == '}';
    return closed ? name : name.substr(0, name.rfind(' '));
}

/// Never removes the first byte.
void removeLineEnds(std::string& text) {
    while (text.size() > 1 && (text.back() == '\r' || text.back() == '\n')) {
        text.pop_back();
    }
}

}  // namespace

RString Document::getDataBuffer() {
    if (!protocol()) return {};
    std::unique_ptr<BaseFD> descriptor = protocol()->open(this, OpenMode::READ_DATA, {});
    if (!descriptor) return {};

    std::string data;
    const long size = statedSize(this, *descriptor);
    if (size > 0 && static_cast<std::size_t>(size) <= kLongestText) {
        // One more, as the protocol may keep the last byte of the buffer for a terminator.
        readPiece(*protocol(), *descriptor, size + 1, data);
    } else {
        readToEnd(*protocol(), *descriptor, kUnknownSizePiece, data, kLongestText);
    }
    protocol()->close(std::move(descriptor));

    if (data.empty()) return ResString(databaseFactory()->getIDS_EMERGENCY_DATA()).getString();
    if (databaseFactory()->supportOnlyInlineSounds()) replaceExternSoundsWithInternSounds(data);
    return data;
}

RString Document::getDataBufferWithoutLastParagraph() {
    RString data = getDataBuffer();
    removeLineEnds(data);
    if (data.size() > kParagraphEnd.size() && data.ends_with(kParagraphEnd)) {
        data.resize(data.size() - kParagraphEnd.size());
    }
    removeLineEnds(data);
    return data;
}

bool Document::loadDocument(BaseFD& descriptor, RString& text) {
    text.clear();
    if (!protocol()) return false;
    const BusyCursor busy;
    return readToEnd(*protocol(), descriptor, kTransferPiece, text);
}

void Document::replaceExternSoundsWithInternSounds(std::string& text) {
    // Pictures come this way too; what follows a NUL is not markup.
    const std::string_view markup = text.c_str();
    const std::size_t reference = markup.find(kExternalSound);
    if (reference == markup.npos) return;

    const std::string name(soundName(markup.substr(reference + kExternalSound.size())));
    text.append(kParagraphEnd).append("\n").append(kInlineSound).append(name).append("}");
}

bool Document::putData(std::string_view data) {
    return realPutData(data, databaseFactory()->updateFulltextIndex());
}

bool Document::putDataFromFile(std::string_view path) {
    const std::optional<std::string> data = readWholeFile(std::string(path), kLargeFileLimit);
    return data && realPutData(*data, false);
}

bool Document::realPutData(std::string_view data, bool indexFulltext) {
    if (!protocol()) return false;
    std::unique_ptr<BaseFD> descriptor =
        protocol()->open(this, OpenMode::WRITE_DATA, hexId(data.size()));
    if (!descriptor) return false;

    const bool written = writeAll(*protocol(), *descriptor, data);
    LocalProt* local = LocalProt::from(protocol());
    if (written && indexFulltext && local) local->indexFulltext(*descriptor, this, data);
    const bool completed = protocol()->close(std::move(descriptor));

    // The record cannot wait: the old one names data that is gone, and an invalidation for another
    // reason would leave it standing.
    invalidate(ATTRIBUTES_CHANGED);
    refreshRecord();
    invalidate(ALL_CHANGED);
    return written && completed;
}

bool Document::insert(const ObjectPtr& parent, std::string_view fileName, std::string_view data) {
    if (!protocol()) return false;

    std::optional<std::string> file;
    if (!fileName.empty()) {
        file = readWholeFile(std::string(fileName), kLargeFileLimit);
        if (!file) return false;
    }
    const Object draft = origObject();
    if (!protocol()->insert(this, parent)) {
        invalidate(ALL_CHANGED);
        return false;
    }
    update();

    DatabaseFactory& edition = *databaseFactory();
    const bool indexed = edition.supportQR7MXDatabaseFeatures() || edition.updateFulltextIndex();
    if (file ? realPutData(*file, false) : realPutData(data, indexed && !data.empty())) return true;

    // No record stays behind without its text, and the draft can be inserted once more.
    if (erase()) {
        invalidate(ATTRIBUTES_CHANGED);
        updateAttributes(draft);
    }
    invalidate(ALL_CHANGED);
    return false;
}
