#pragma once

#include "personal/dialogs/annotationdialog.h"

/// Sets, changes and deletes the bookmarks of an article. Run it with `exec`.
class BookmarksDlg : public AnnotationDialog {
    Q_OBJECT

public:
    /// `position` has the places on offer for a new bookmark. `bookmark` may be the empty handle.
    BookmarksDlg(const ObjectPtr& article, const TextPosition& position, const ObjectPtr& bookmark,
                 QWidget* parent = nullptr);

    const ObjectPtr& getBookmarkObj() const { return annotation(); }

private:
    static Kind kind();

    ObjectPtr create(const Input& input, const std::string& position) override;
    bool modify(const Input& input, const ObjectPtr& storedCatalog) override;
};
