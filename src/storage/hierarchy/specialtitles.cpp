/*
 * Cuts titles at fixed byte sequences: one pair of functions keeps what precedes the earliest
 * marker, the third what stands between two quotes, and a title without them stays whole.
 */
#include "storage/hierarchy/specialtitles.h"

std::string_view withoutSpecialMarkers(std::string_view title) {
    static constexpr std::string_view kMarkers[] = {"::::",      kCopiedEntryMarker, "\\F{_UE}",
                                                    "\\F{_ADD}", "\\F{_EW}",         "\\F{_STYLE"};
    for (std::size_t at = 0; at < title.size(); ++at) {
        // Each marker starts with one of these three characters; one that starts otherwise would
        // not be found unless its first character is added here.
        if (title[at] != ':' && title[at] != '$' && title[at] != '\\') continue;
        for (const std::string_view marker : kMarkers) {
            if (title.substr(at).starts_with(marker)) return title.substr(0, at);
        }
    }
    return title;
}

void cleanSpecialTitle(std::string& title) {
    // The view starts where the title does, so its length alone tells the cut.
    title.resize(withoutSpecialMarkers(title).size());
}

std::string createTesmar12Header(std::string_view title) {
    constexpr std::string_view kOpening = "\xA0\xBB";
    constexpr std::string_view kClosing = "\xA0\xAB";
    const std::size_t opening = title.find(kOpening);
    if (opening == std::string_view::npos) return std::string(title);
    const std::size_t start = opening + kOpening.size();
    const std::size_t end = title.find(kClosing, start);
    return std::string(end == std::string_view::npos ? title : title.substr(start, end - start));
}
