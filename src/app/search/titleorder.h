#pragma once

#include <QCollator>
#include <QString>

/// Orders titles as lists on the user's desktop do: by the alphabet of the user's language, in any
/// case, so that in German "Ärzte" stands beside "Apfel" and not after "Zoo". In the C locale, by
/// character codes in any case.
class TitleOrder {
public:
    TitleOrder();

    bool operator()(const QString& first, const QString& second) const;

private:
    QCollator collator_;
};
