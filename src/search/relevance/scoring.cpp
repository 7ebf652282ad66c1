/*
 * Holds steps that the relevance methods share: finding one term's hits, turning a distance into a
 * malus, lowering entries from media texts and recording how a score arose. Log records go into
 * the parameters that the caller passes.
 */
#include "search/relevance/scoring.h"

#include <string>

#include "base/strings/printf.h"

namespace {

template <class Field>
std::string column(const char* name, const char* format, std::span<const TermScores> terms,
                   Field TermScores::*field) {
    std::string text = formatted(" %s=", name);
    for (const TermScores& term : terms)
        text += formatted(format, static_cast<double>(term.*field));
    return text;
}

}  // namespace

EntryHits hitsOfTerm(EntryHits hits, unsigned term) {
    // Only the term number is compared, so the probe needs no other field; a term without hits
    // gives an empty span.
    const auto [first, last] = std::equal_range(
        hits.begin(), hits.end(), searchResult{.argumentNumber = term},
        [](const auto& a, const auto& b) { return a.argumentNumber < b.argumentNumber; });
    return {first, last};
}

double distanceMalus(unsigned distance, const RelevanceParameters& parameters) {
    const int divisor = parameters.distanceMalusDivisor;
    // Whole division: with a divisor of 20, a distance of 45 gives 2 percent and one below 20
    // gives none. If the divisor is not positive, distances below `kFarApart` cost nothing.
    const unsigned malus = distance / (divisor > 0 ? static_cast<unsigned>(divisor) : kFarApart);
    return std::min<double>(malus, parameters.maxDistanceMalus);
}

void applyMediaMalus(searchResult& entry, const RelevanceParameters& parameters) {
    if (!(entry.wordNumber & kMediaTextBit)) return;
    entry.relevance =
        static_cast<float>(entry.relevance * (1000.0 - parameters.mediaMalusPromille) / 1000);
    entry.wordNumber = entry.wordPosition();
}

// `relevance` comes separately because Tulm logs before it stores a result in `entry`.
void addLogRecord(const searchResult& entry, double relevance, const RelevanceValues& values,
                  std::span<const TermScores> terms, RelevanceParameters& parameters) {
    std::string details = column("SH", "%g ", terms, &TermScores::SH);
    details += column("S2", "%g ", terms, &TermScores::S2);
    details += column("MH", "%g ", terms, &TermScores::MH);
    details += column("M2", "%g ", terms, &TermScores::M2);
    details += column("WH", "%g ", terms, &TermScores::WH);
    details += column("HM", "%.0f ", terms, &TermScores::HM);
    details += formatted(" B=%.0f M=%.0f ", values.bonus, values.malus);
    parameters.loggingData.push_back(
        {entry.entryPoint, entry.lexId, static_cast<float>(relevance), std::move(details)});
}
