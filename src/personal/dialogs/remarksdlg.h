#pragma once

#include "personal/dialogs/annotationdialog.h"

class QPlainTextEdit;

/// Writes, changes and deletes the remarks on an article. Run it with `exec`.
class RemarksDlg : public AnnotationDialog {
    Q_OBJECT

public:
    /// `position` has the places on offer for a new remark. `remark` may be the empty handle.
    RemarksDlg(const ObjectPtr& article, const TextPosition& position, const ObjectPtr& remark,
               QWidget* parent = nullptr);

    const ObjectPtr& getRemarkObj() const { return annotation(); }

private:
    static Kind kind();

    void load(const ObjectPtr& remark) override;
    void clear() override;
    QString typedText() const override;
    ObjectPtr create(const Input& input, const std::string& position) override;
    bool modify(const Input& input, const ObjectPtr& storedCatalog) override;
    void showCreated(const ObjectPtr& created) override;
    void showModified() override {}
    void showDeleted() override {}
    bool canGoTo() const override;

    QPlainTextEdit* remarkTextEdit_;
};
