#include <optional>

#include <QDate>

#include "base/strings/printf.h"
#include "base/util/numbers.h"
#include "config/settings/profile.h"
#include "personal/backup/backup.h"

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kChangeDate = "oldestPersonalChangeDate";

std::optional<int> takeAfterDot(std::string_view& text) {
    if (!text.starts_with('.')) return std::nullopt;
    text.remove_prefix(1);
    return takeInt(text);
}

/// Invalid unless "day.month.year" is stored.
QDate storedDate() {
    const std::string stored = getProfileString(kSection, kChangeDate);
    std::string_view text = stored;
    const auto day = takeInt(text);
    const auto month = takeAfterDot(text);
    const auto year = takeAfterDot(text);
    return day && month && year ? QDate(*year, *month, *day) : QDate();
}

}  // namespace

void Backup::modifiedPersonalData() {
    // A date later than today was noted under a clock set wrong. Kept, it would hold the reminder
    // back until that day came, maybe for years.
    const QDate today = QDate::currentDate();
    const QDate stored = storedDate();
    if (stored.isValid() && stored <= today) return;
    writeProfileString(kSection, kChangeDate,
                       formatted("%d.%d.%d", today.day(), today.month(), today.year()));
}

void Backup::backupedPersonalData() {
    writeProfileString(kSection, kChangeDate, "");
}

bool Backup::isPersonalDataModified() {
    return storedDate().isValid();
}

int Backup::daysSincePersonalDataModified() {
    return static_cast<int>(storedDate().daysTo(QDate::currentDate()));
}
