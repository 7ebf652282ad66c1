#pragma once

#include <string>
#include <vector>

#include <QObject>

#include "viewer/pictures/creditedpicture.h"

class ImgLoaderCallbacks;
class InlineImageViewer;
class KELVOHeader;
class ObjectPtr;
class UTFDocument;

/// The pictures that an entry links to. It shows them in the pane one at a time, steps as the
/// header asks, and copies and prints as the pane asks. Its three partners must outlive it.
class ArticlePictures : public QObject {
public:
    ArticlePictures(KELVOHeader& header, InlineImageViewer& pane, ImgLoaderCallbacks& callbacks);

    /// Shows the first picture of the entry, whose document has been parsed; hides the pane when
    /// there is none. The caption of a picture shows its own picture.
    void updateMediaList(const ObjectPtr& entry, const UTFDocument& document);

    InlineImageViewer& pane() const { return pane_; }

private:
    /// Does nothing for an index out of range.
    void showPicture(int index);
    void slotCopyPixmap();
    void slotPrintPixmap();

    KELVOHeader& header_;
    InlineImageViewer& pane_;
    ImgLoaderCallbacks& callbacks_;

    /// The ids of the pictures' entries; empty for a link that names none.
    std::vector<std::string> mediaList_;
    int mediaIndex_ = 0;
    /// The entry is the caption of the one picture.
    bool showsOwnPicture_ = false;
    CreditedPicture current_;
};
