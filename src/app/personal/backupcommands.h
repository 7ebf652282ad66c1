#pragma once

#include <string>

#include <QObject>

class KelvoWidget;

/// The commands that back up and restore the personal data, and the reminder after start-up.
class BackupCommands : public QObject {
    Q_OBJECT

public:
    explicit BackupCommands(KelvoWidget& window);

private:
    void backUp();
    void restore();
    bool restoreBehindClosedViews(const std::string& path);

    KelvoWidget& window_;
};

/// Whether the edition has any kind of personal data.
bool hasPersonalData();
