#include "install/news/varnakbookpromotion.h"

#include <algorithm>

#include <QDir>

#include "base/files/safenames.h"
#include "install/news/newstextbrowser.h"
#include "install/news/offers.h"
#include "viewer/util/qtext.h"

namespace {

constexpr int kOperationsPerFile = 2;

}  // namespace

bool VarnakBookPromotion::newsDownloadBegin(const QStringList& files, const QString& folder,
                                            const QString& suffix) {
    const QString ending = '.' + suffix;
    const auto isAcceptable = [&](const QString& name) {
        return isPlainFileName(toPath(name)) && !name.endsWith(ending);
    };
    if (!isPlainFileName(toPath(suffix)) || !std::ranges::all_of(files, isAcceptable)) return false;

    files_ = files;
    folder_ = folder;
    backupEnding_ = ending;
    finishedCount_ = 0;
    doSomethingWithAllFilesinDirectory(BackupFiles, folder_);

    isRunning_ =
        std::ranges::none_of(files, [&](const QString& name) { return QDir(folder).exists(name); });
    if (!isRunning_) doSomethingWithAllFilesinDirectory(RestoreFiles, folder_);
    return isRunning_;
}

bool VarnakBookPromotion::downloadFinished() {
    if (!isRunning_ || ++finishedCount_ < kOperationsPerFile * files_.size() ||
        !checkIfAllFilesDownloaded()) {
        return false;
    }
    doSomethingWithAllFilesinDirectory(RemoveBackups, folder_);
    isRunning_ = false;
    return true;
}

bool VarnakBookPromotion::downloadTimeout() {
    if (!std::exchange(isRunning_, false)) return true;
    for (const QString& name : files_)
        QFile::remove(folder_ + '/' + name);
    doSomethingWithAllFilesinDirectory(RestoreFiles, folder_);
    return true;
}

bool VarnakBookPromotion::checkIfAllFilesDownloaded() const {
    return std::ranges::all_of(files_, [this](const QString& name) {
        return QFile(folder_ + '/' + name).open(QIODevice::ReadOnly);
    });
}

void VarnakBookPromotion::doSomethingWithAllFilesinDirectory(Action action,
                                                             const QString& folder) const {
    // "x.3" must have made way before "x" is set aside, and "x" must be back before "x.3" is.
    const QDir::SortFlags order = action == BackupFiles ? QDir::Name | QDir::Reversed : QDir::Name;
    QDir directory(folder);
    for (const QString& name :
         directory.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, order)) {
        const QString path = directory.absolutePath() + '/' + name;
        if (action == BackupFiles)
            directory.rename(path, path + backupEnding_);
        else if (action == RestoreFiles && name.endsWith(backupEnding_))
            directory.rename(path, path.chopped(backupEnding_.size()));
        else if (action == RemoveBackups && name.endsWith(backupEnding_))
            directory.remove(path);
    }
}

void VarnakBookPromotion::fillWithNewsText(NewsTextBrowser* browser) {
    const std::string page = readNewsFile("news-01.html");
    if (page.empty()) return;
    browser->setSearchPaths({fromPath(newsFolder())});
    browser->setText(fromLatin1(page));
}
