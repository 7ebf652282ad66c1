// The variables that a path text may hold.

#include "base/encoding/utfutils.h"
#include "base/hooks/utilsfactory.h"
#include "base/util/ascii.h"
#include "storage/files/datafilenames.h"

namespace {

constexpr std::size_t kLongestValue = 999;

/// Empty for a variable that has no value.
std::string valueOf(std::string_view name) {
    // Stays empty for an unknown name, which expandEnvironmentVariables then removes from the
    // path.
    std::string value;
    if (ascii::equalsIgnoringCase(name, "_ProgramFiles")) {
        if (!utilsFactory() || !utilsFactory()->getProgramDir(value)) return {};
    } else if (ascii::equalsIgnoringCase(name, "_ProgramPath")) {
        value = GetFullWriteFileName("");
        // The path text brings its own backslash after the variable, as in "%_ProgramPath%\data".
        if (value.ends_with('\\')) value.pop_back();
    }
    return value.size() <= kLongestValue ? value : std::string();
}

}  // namespace

// Values are appended to the result and not scanned again, so a percent sign inside a value stays
// text.
std::string expandEnvironmentVariables(TextRef path) {
    std::string_view rest = path.untilNul();
    std::string result;
    for (std::size_t opening; (opening = rest.find('%')) != rest.npos;) {
        const std::size_t closing = rest.find('%', opening + 1);
        // A percent sign without a partner is ordinary text and is copied with the rest.
        if (closing == rest.npos) break;

        const std::string value = valueOf(rest.substr(opening + 1, closing - opening - 1));
        result.append(rest.substr(0, opening)).append(value);
        rest.remove_prefix(closing + 1);
        // Without this, "%unknown%\data" would become "\data", a path from the root, instead of
        // "data".
        if (value.empty() && rest.starts_with('\\')) rest.remove_prefix(1);
    }
    return result.append(rest);
}
