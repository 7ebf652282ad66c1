#pragma once

#include <QImage>
#include <QString>

class QPrinter;

/// A picture as it leaves the program: with its rights notice below it.
struct CreditedPicture {
    QImage picture;
    QString notice;
    /// The name of the print job.
    QString title;

    /// The notice, wrapped to the picture's width. Null when there is none.
    QImage getCopyRightPixmap() const;

    /// Both on white, as wide as the picture.
    QImage composite() const;

    /// One inch from the page's edges, at its own size unless that is more than the page holds, in
    /// a job named after the title.
    bool print(QPrinter& printer) const;
};
