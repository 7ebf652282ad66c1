/*
 * Downloads a set of news files side by side and treats them as one unit. start compares versions
 * and prepares the folder through promotion_, fetch requests one file, store writes it, and end
 * closes the download and emits the signal. An active deadline_ is the mark of a running download,
 * which the other steps rely on.
 */
#include "install/news/newsdownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "base/files/safenames.h"
#include "base/files/wholefile.h"
#include "config/settings/profile.h"
#include "storage/files/datafilenames.h"
#include "viewer/util/qtext.h"

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kLatestNewsKey = "LatestNews";
constexpr std::string_view kNoVersionYet = "-";

// The text between the label and the next "<br>", so "News-Files: a.htm, b.htm<br>" gives "a.htm,
// b.htm". Empty when the label is missing.
QString valueAfter(const QString& text, const QString& label) {
    return text.section(label, 1).section("<br>", 0, 0).trimmed();
}

QStringList fileNamesIn(const QString& versionInformation) {
    QStringList names;
    for (const QString& name : valueAfter(versionInformation, "News-Files:").split(','))
        names << name.trimmed();
    // Splitting an empty text still yields one empty name.
    names.removeAll("");
    return names;
}

}  // namespace

NewsDownload::NewsDownload(QUrl baseAddress, std::chrono::milliseconds timeLimit)
    : baseAddress_(std::move(baseAddress)) {
    deadline_.setInterval(timeLimit);
    connect(&deadline_, &QTimer::timeout, this, [this] { end(false); });
}

NewsDownload::~NewsDownload() {
    // Stopped first, so the download counts as over. No signal is emitted on this way out.
    deadline_.stop();
    promotion_.downloadTimeout();
}

bool NewsDownload::start(const QString& versionInformation) {
    const std::string version = toLatin1(valueAfter(versionInformation, "News-Fileversion:"));
    const std::string latest = getProfileString(kSection, kLatestNewsKey, kNoVersionYet);
    // The version will be the suffix of the next download's backups.
    if (deadline_.isActive() || version == latest || !isPlainFileName(version)) return false;
    // Noted before anything can fail, so a failed version is not tried again.
    writeProfileString(kSection, kLatestNewsKey, version);

    const QStringList names = fileNamesIn(versionInformation);
    folder_ = fromPath(GetFullWriteFileName("", {}, "news"));
    if (latest == kNoVersionYet || names.isEmpty() || !createWriteFolders(toPath(folder_) + '/') ||
        !promotion_.newsDownloadBegin(names, folder_, fromLatin1(latest))) {
        return false;
    }

    if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
    // Must run before the first request, since replies are stored only while it is active.
    deadline_.start();
    for (const QString& name : names)
        fetch(name);
    return true;
}

void NewsDownload::fetch(const QString& name) {
    QUrl address = baseAddress_;
    address.setPath(address.path() + name);
    QNetworkReply* reply = network_->get(QNetworkRequest(address));
    connect(reply, &QNetworkReply::finished, this, [this, reply, name] {
        // The reply is the sender of this signal, so it must not be deleted on the spot.
        reply->deleteLater();
        // Replies that end aborts also finish here, and would otherwise call it again.
        if (deadline_.isActive()) store(*reply, name);
    });
}

void NewsDownload::store(QNetworkReply& reply, const QString& name) {
    if (reply.error() != QNetworkReply::NoError) return end(false);
    promotion_.downloadFinished();

    if (!replaceWholeFile(toPath(folder_ + '/' + name), reply.readAll().toStdString()))
        return end(false);
    if (promotion_.downloadFinished()) end(true);
}

void NewsDownload::end(bool complete) {
    // Has to come before the aborts, because abort makes a reply finish at once.
    deadline_.stop();
    for (QNetworkReply* reply : network_->findChildren<QNetworkReply*>()) {
        if (reply->isRunning()) reply->abort();
    }
    // Done before the signal, so that its receivers find the old files back in place.
    if (!complete) promotion_.downloadTimeout();
    emit ended(complete);
}
