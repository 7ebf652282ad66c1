/*
 * A strict less-than for sorting, in which "Apfel" and "apfel" tie.
 */
#include "app/search/titleorder.h"

TitleOrder::TitleOrder() {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

bool TitleOrder::operator()(const QString& first, const QString& second) const {
    return collator_.compare(first, second) < 0;
}
