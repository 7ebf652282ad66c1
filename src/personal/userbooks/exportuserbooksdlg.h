#pragma once

#include <QDialog>

#include "objects/core/objectptr.h"

class QtAnchorListView;

/// Lets the user choose the dictionary to export. Run it with `exec`.
class ExportUserbooksDlg : public QDialog {
    Q_OBJECT

public:
    explicit ExportUserbooksDlg(QWidget* parent = nullptr);

signals:
    /// Sent when the dialog has closed.
    void signalExportUserbook(const ObjectPtr& book);

private:
    void exportBook(const ObjectPtr& book);

    QtAnchorListView* books_;
};
