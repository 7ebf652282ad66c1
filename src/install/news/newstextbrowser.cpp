/*
 * Hands web addresses to browseURL and leaves every other target to QTextBrowser, which shows it
 * itself.
 */
#include "install/news/newstextbrowser.h"

#include "config/system/webutils.h"

void NewsTextBrowser::doSetSource(const QUrl& target, QTextDocument::ResourceType type) {
    const std::string address = target.toEncoded().toStdString();
    if (isWebAddress(address))
        browseURL(address.c_str());
    else
        QTextBrowser::doSetSource(target, type);
}
