#pragma once

#include <string_view>

class PostfixBuilder;

// The terms that search a field of the entries, such as a name or a date.

/// Where a field search "NAME=value" was written.
enum class FieldForm {
    Query,    ///< Behind a ':' in the query's text.
    Options,  ///< In the options' field string, where the value begins with a type digit.
};

/// Appends the items of one field search. False, appending nothing, when it is invalid.
bool parseField(std::string_view specification, FieldForm form, PostfixBuilder& builder);

/// Appends the item for a date, a birthday or a range of dates. False when the value is none.
bool parseTimeField(std::string_view value, PostfixBuilder& builder);

struct FieldSearchOutcome {
    bool valid = true;
    /// The last search asks for updated entries.
    bool endsWithUpdate = false;
};

/// Adds the searches of the options' field string, joined by AND to each other and, unless the
/// query had `noWord`, to the query.
FieldSearchOutcome insertFieldSearches(PostfixBuilder& builder, std::string_view fieldString,
                                       bool noWord);
