/*
 * Turns field searches such as "NAME=value" into postfix items. Searches from the query and from
 * the options' field string go through the same parser, which takes the type digit off the options
 * form and then passes the value to the date branch or to the lookup of plain values. Terms go
 * straight to the builder's list, but the AND that joins a search waits on its stack, so the
 * builder has to be flushed afterwards.
 */
#include "search/query/fieldterms.h"

#include <string>
#include <vector>

#include "base/encoding/ucsutf.h"
#include "base/hooks/databasefactory.h"
#include "base/strings/stdstringutils.h"
#include "search/query/postfixbuilder.h"

namespace {

using enum S_search_str::opCode;

constexpr char kFieldSeparator[] = "\x95";

// The type digits of the options form.
constexpr char kAnyValue = '0';
constexpr char kValueList = '1';
constexpr char kTimeValue = '2';

constexpr std::size_t kYearLength = 4;
constexpr std::string_view kNoMonthAndDay = "0000";

/// A single value is looked up as it is written, but each of several as a search word.
void addFieldValues(std::string_view specification, std::string_view name, std::string_view value,
                    PostfixBuilder& builder) {
    const std::string prefix = '!' + std::string(name) + ';';
    const std::string text(specification);
    if (value.find(';') == value.npos) {
        const bool truncated = value.ends_with('*');
        if (truncated) value.remove_suffix(1);
        builder.add_str(prefix + std::string(value), text, 0,
                        truncated ? opPrefixTerm : opExactTerm);
        return;
    }

    std::vector<std::string> values;
    splitIntoFields(value, ";", values);
    std::erase(values, "");
    for (std::string& alternative : values) {
        C_UCS_UTF::normUTFSearchWord(alternative);
        builder.add_str(prefix + alternative, text, 0, opExactTerm);
        // Already in postfix order: the values a, b and c give a b OR c OR, a single operand for
        // whatever joins it.
        if (&alternative != &values.front()) builder.append({.op = opOr});
    }
}

/// `value` is the time value without its upper bound, and has a '>' at `mark`.
std::string lowerBoundOf(std::string_view value, std::size_t mark) {
    const std::string_view date = value.substr(mark + 1);
    const bool complete =
        value.size() == 1 + kYearLength + kNoMonthAndDay.size() && value.ends_with(kNoMonthAndDay);
    // Without that support a lower bound is rounded down to its year: ">20200315" gives
    // "20200000".
    if (complete || databaseFactory()->supportQR7MXDatabaseFeatures()) return std::string(date);
    return std::string(date.substr(0, kYearLength)).append(kNoMonthAndDay);
}

}  // namespace

bool parseField(std::string_view specification, FieldForm form, PostfixBuilder& builder) {
    const std::size_t equals = specification.find('=');
    const std::string_view name = specification.substr(0, equals);
    std::string_view value = equals != specification.npos ? specification.substr(equals + 1) : "";

    if (form == FieldForm::Options && !value.empty()) {
        const char type = value.front();
        value.remove_prefix(1);
        if (type == kTimeValue) return parseTimeField(value, builder);
        // The '*' is cut off again later, which leaves the bare key "!NAME;" as a prefix that fits
        // any value.
        if (type == kAnyValue) value = "*";
        if (type == kValueList) {
            if (value.empty()) return false;
            value.remove_prefix(1);
            // Without its closing ';' a list of one value is looked up like a single value.
            if (value.ends_with(';')) value.remove_suffix(1);
        }
    } else if (specification.starts_with("ZEIT=")) {
        return parseTimeField(value, builder);
    }
    addFieldValues(specification, name, value, builder);
    return true;
}

bool parseTimeField(std::string_view value, PostfixBuilder& builder) {
    const auto add = [&](std::string_view date, S_search_str::opCode op) {
        builder.add_str(S_search_str::kTimeKeyPrefix + std::string(date), {}, 0, op);
        return true;
    };
    if (value.find('G') != value.npos) return add(value.substr(1), opBirthday);
    if (value.find('D') != value.npos) return add(value.substr(1), opExactTime);

    const std::size_t from = value.find('>');
    const std::size_t to = value.find('<');
    const bool hasLower = from != value.npos;
    // `npos` is the largest position, so a lower bound without an upper one passes, while a '<'
    // before the '>' or the lack of both signs fails.
    if (hasLower ? to < from : to == value.npos) return false;

    const std::string lower = hasLower ? lowerBoundOf(value.substr(0, to), from) : "";
    const std::string upper(to != value.npos ? value.substr(to + 1) : "");
    if (hasLower && lower == upper) return add(lower, opExactTime);
    // An upper bound alone keeps the bar in front, as in "|20201231"; a lower bound alone has no
    // bar.
    return add(upper.empty() ? lower : lower + '|' + upper, opTimeRange);
}

FieldSearchOutcome insertFieldSearches(PostfixBuilder& builder, std::string_view fieldString,
                                       bool noWord) {
    std::vector<std::string> parts;
    splitIntoFields(fieldString, kFieldSeparator, parts);
    // The part behind a closing separator is dropped, as even an empty part would reset
    // `endsWithUpdate`.
    if (fieldString.ends_with(kFieldSeparator)) parts.pop_back();

    FieldSearchOutcome outcome;
    bool join = !noWord;
    for (const std::string& part : parts) {
        outcome.endsWithUpdate = part.starts_with("UPDATE");
        if (part.empty()) continue;
        outcome.valid = parseField(part, FieldForm::Options, builder);
        if (!outcome.valid) break;
        // The AND is pushed behind its right operand here, so a query A with the fields B and C
        // ends as A B C AND AND.
        if (join) builder.pushOperator(opAnd);
        join = true;
    }
    return outcome;
}
