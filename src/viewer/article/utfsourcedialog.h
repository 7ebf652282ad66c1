#pragma once

#include <string_view>

#include <QDialog>

class QPlainTextEdit;

/// Shows an entry's markup, one character for each byte, to those who make the books.
class UTFSourceDialog : public QDialog {
    Q_OBJECT

public:
    explicit UTFSourceDialog(QWidget* parent = nullptr);

    void setText(std::string_view markup);

private:
    void copyArtID();
    void openInEditor();

    QPlainTextEdit* utfSource_;
    QByteArray markup_;  ///< The widget changes some bytes, 0xA0 among them.
};
