#pragma once

#include <chrono>
#include <memory>

#include <QObject>
#include <QTimer>
#include <QUrl>

#include "install/news/varnakbookpromotion.h"

class QNetworkAccessManager;
class QNetworkReply;

/// Fetches the set of news files that the maker's version information names
/// (docs/formats/news.md) into the user's news folder.
class NewsDownload : public QObject {
    Q_OBJECT

public:
    /// The address ends in a slash.
    explicit NewsDownload(QUrl baseAddress = QUrl("https://tolvane.example/news/"),
                          std::chrono::milliseconds timeLimit = std::chrono::minutes(1));
    /// Gives up a running download.
    ~NewsDownload() override;

    /// True when a download has begun. Each version is tried once, and the first that the program
    /// ever sees is only noted.
    bool start(const QString& versionInformation);

signals:
    /// Unless it is complete, the folder is as it was.
    void ended(bool complete);

private:
    void fetch(const QString& name);
    void store(QNetworkReply& reply, const QString& name);
    void end(bool complete);

    QUrl baseAddress_;
    QString folder_;
    VarnakBookPromotion promotion_;
    QTimer deadline_;
    std::unique_ptr<QNetworkAccessManager> network_;
};
