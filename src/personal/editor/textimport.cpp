#include <algorithm>

#include <QStringDecoder>

#include "base/files/wholefile.h"
#include "base/util/ascii.h"
#include "personal/editor/richtextsyntax.h"
#include "personal/editor/utfeditlogic.h"

namespace {

// What Windows-1252 has at 0x80 to 0x9F, where Latin-1 has control characters. The five bytes that
// it leaves free keep their Latin-1 meaning.
constexpr std::u16string_view kWindows1252High =
    u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
constexpr unsigned char kFirstWindows1252High = 0x80;

/// A text from Windows in its usual 8-bit encoding, which is Latin-1 but for its quotation marks,
/// dashes and a few letters.
QString fromWindows1252(const QByteArray& bytes) {
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        const char16_t code = character.unicode();
        if (code >= kFirstWindows1252High && code < kFirstWindows1252High + kWindows1252High.size())
            character = QChar(kWindows1252High[code - kFirstWindows1252High]);
    }
    return text;
}

/// Unicode if it says so or reads as UTF-8, else Windows-1252.
QString decoded(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::encodingForData(bytes).value_or(QStringDecoder::Utf8),
                           QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return decoder.hasError() ? fromWindows1252(bytes) : text;
}

/// Line feeds only, whether the lines ended as on Windows or on older Macs.
QString withLineFeeds(QString text) {
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

std::string separatorOf(std::size_t lineFeeds, std::string_view lineBefore) {
    if (lineFeeds == 1 && lineBefore.ends_with('-')) return "<p>";
    std::string separator;
    for (; lineFeeds >= 2; lineFeeds -= 2)
        separator += "<p>";
    return separator.append(lineFeeds, '\n');
}

}  // namespace

std::optional<std::string> UtfEditLogic::loadText(TextRef path) {
    const auto bytes = readWholeFile(std::string(path), kLargeFileLimit);
    if (!bytes) return std::nullopt;
    return withLineFeeds(decoded(QByteArray::fromStdString(*bytes))).toStdString();
}

bool UtfEditLogic::isHTML(TextRef text) {
    const std::string_view start = ascii::trimmedLeft(text);
    if (!start.starts_with('<')) return false;
    const bool isComment = start.starts_with("<!--") || start.starts_with("<--");
    return start.find(isComment ? "-->" : ">") != start.npos;
}

std::string UtfEditLogic::convertToHTML(TextRef text) {
    return isHTML(text) ? std::string(text) : convertANSIToHTML(text);
}

std::string UtfEditLogic::convertANSIToHTML(TextRef text) {
    std::string html;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        const std::size_t next = std::min(rest.find_first_not_of('\n', line.size()), rest.size());
        html += escapedRichText(line) + separatorOf(next - line.size(), line);
        rest.remove_prefix(next);
    }
    return html;
}
