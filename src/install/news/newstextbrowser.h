#pragma once

#include <QTextBrowser>

/// Shows news pages, and leaves links into the web to the user's browser.
class NewsTextBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    void doSetSource(const QUrl& target, QTextDocument::ResourceType type) override;
};
