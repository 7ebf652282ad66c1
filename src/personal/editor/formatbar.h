#pragma once

#include <vector>

#include <QWidget>

class QAbstractButton;
class QTextCharFormat;
class QTextEdit;

/// The six buttons that show and change the format at an editor's cursor. Underline, superscript
/// and subscript exclude each other, as they do in the markup.
class FormatBar : public QWidget {
    Q_OBJECT

public:
    explicit FormatBar(QTextEdit& editor, QWidget* parent = nullptr);

private:
    void showFormat(const QTextCharFormat& format);

    std::vector<QAbstractButton*> buttons_;
};
