#include <algorithm>

#include <QStringDecoder>

#include "base/files/wholefile.h"
#include "base/util/ascii.h"
#include "personal/editor/richtextsyntax.h"
#include "personal/editor/storabletext.h"
#include "personal/editor/utfeditlogic.h"

namespace {

/// Unicode if it says so or reads as UTF-8, else Latin-1.
QString decoded(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::encodingForData(bytes).value_or(QStringDecoder::Utf8),
                           QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return decoder.hasError() ? QString::fromLatin1(bytes) : text;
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
    return storableText(decoded(QByteArray::fromStdString(*bytes)).replace("\r\n", "\n"))
        .toStdString();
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
