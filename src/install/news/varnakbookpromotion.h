#pragma once

#include <QStringList>

class NewsTextBrowser;

/// Keeps the news folder whole around a download: afterwards it holds either all of the new files
/// or all of the old. Meanwhile each old file "name" is set aside as "name.suffix".
class VarnakBookPromotion {
public:
    enum Action { BackupFiles, RestoreFiles, RemoveBackups };

    /// False, with the folder as it was, when a name or the suffix is no plain file name, or when
    /// an old file that would be overwritten cannot be set aside.
    bool newsDownloadBegin(const QStringList& files, const QString& folder, const QString& suffix);

    /// To be called twice for each file: when it has been fetched and when it has been stored.
    /// True when that completes the download, and the old files are gone.
    bool downloadFinished();

    /// Gives up a download that is not complete, and brings the old files back. Always true.
    bool downloadTimeout();

    bool checkIfAllFilesDownloaded() const;

    /// Skips what cannot be renamed or deleted.
    void doSomethingWithAllFilesinDirectory(Action action, const QString& folder) const;

    /// Shows the first news page, if that can be read.
    static void fillWithNewsText(NewsTextBrowser* browser);

private:
    QStringList files_;
    QString folder_;
    /// With its dot.
    QString backupEnding_;
    int finishedCount_ = 0;
    bool isRunning_ = false;
};
