#pragma once

#include <string_view>

#include "personal/dialogs/annotationdialog.h"

class QButtonGroup;

/// Sets, changes and deletes the highlighter markers of an article. Run it with `exec`.
class MarkersDlg : public AnnotationDialog {
    Q_OBJECT

public:
    enum Color : int { kYellow, kGreen, kRed };

    /// `position` has the places on offer for a new marker. `marker` may be the empty handle.
    MarkersDlg(const ObjectPtr& article, const TextPosition& position, const ObjectPtr& marker,
               QWidget* parent = nullptr);

    const ObjectPtr& getMarkerObj() const { return annotation(); }

    /// The link type of a colour, and back. What is unknown is yellow.
    static std::string_view getMarkerType(int color);
    static Color getMarkerColor(std::string_view linkType);
    std::string_view currentMarkerType() const;

private:
    static Kind kind();

    void load(const ObjectPtr& marker) override;
    ObjectPtr create(const Input& input, const std::string& position) override;
    bool modify(const Input& input, const ObjectPtr& storedCatalog) override;

    QButtonGroup* colors_;
};
