/*
 * Fits text files to an installation line by line. rewriteLines cuts the text, unifies the
 * delimiters and joins what the given rewrite returns: fillLine replaces a placeholder,
 * addFullTextLine may add a second line. An empty result removes a line together with its end.
 * Nothing is kept between lines or calls.
 */
#include "install/installer/placeholders.h"

#include "base/files/pathutils.h"
#include "base/util/ascii.h"
#include "install/installer/installoptions.h"

namespace {

/// `rewrite` gets each line with its end, if it has one.
template <class Rewrite>
std::string rewriteLines(std::string_view text, Rewrite rewrite) {
    std::string result;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string line(end == text.npos ? text : text.substr(0, end + 1));
        text.remove_prefix(line.size());
        fixDelimiters(line);
        result += rewrite(line);
    }
    return result;
}

// With the number 51 and the folder "/cd", "X=%51/A.LD" becomes "X=/cd/A.LD". The slash after the
// mark is skipped, since the folder brings its own.
std::string fillLine(std::string_view line, const Placeholder& placeholder) {
    const std::string mark = '%' + std::to_string(placeholder.number);
    const bool makesNameRelative = placeholder.number == InstallOptions::kPictureNameOption ||
                                   placeholder.number == InstallOptions::kMediaNameOption;
    std::string folder = placeholder.replacement;
    if (!folder.empty()) appendDelimiter(folder);

    std::string result;
    for (std::size_t at; (at = line.find(mark)) != line.npos;) {
        // Also discards what was gathered from the start of the line. The two name options are
        // never dropped.
        if (placeholder.dropsLines && !makesNameRelative) return {};

        result += line.substr(0, at);
        line.remove_prefix(at + mark.size());
        if (line.starts_with('/')) line.remove_prefix(1);
        // For the name options the folder is never inserted. Its being empty only decides that the
        // rest is cut down to the file name.
        if (!makesNameRelative)
            result += folder;
        else if (folder.empty())
            line = findFileBodyStart(line);
    }
    return result.append(line);
}

std::string addFullTextLine(std::string line) {
    constexpr std::string_view kKeyExtension = ".KI";
    constexpr std::string_view kKeyType = " 1";
    std::string follower = ascii::uppered(line);
    const std::size_t extension = follower.find(kKeyExtension);
    const std::size_t type = follower.find(kKeyType);
    if (extension == follower.npos || type == follower.npos) return line;

    // Each replacement is as long as what it replaces, so the second position still holds after
    // the first change. "a.ki 1" is followed by "A.FI 4".
    follower.replace(extension, kKeyExtension.size(), ".FI").replace(type, kKeyType.size(), " 4");
    // A last line without an end needs one, or the follower would be joined to it.
    if (!line.ends_with('\n')) line += '\n';
    return line + follower;
}

}  // namespace

std::string withPlaceholderFilled(std::string_view text, const Placeholder& placeholder) {
    return rewriteLines(text, [&](std::string_view line) { return fillLine(line, placeholder); });
}

std::string withFullTextIndexLines(std::string_view description) {
    return rewriteLines(description, addFullTextLine);
}
