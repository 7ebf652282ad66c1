#pragma once

#include <set>
#include <string_view>

#include <QAbstractButton>

class ObjectPtr;

/// A button of the article header whose face is an arrow and one icon for each kind of thing that
/// the entry carries. With nothing to show its width is 0.
class DynamicAnchorButton : public QAbstractButton {
public:
    /// In the order of the face.
    enum class Kind { Gliederung, Picture, Marker, Remark, Catchword, Bookmark, Link };
    using DynamicAnchorState = std::set<Kind>;

    DynamicAnchorButton(QWidget* parent, const QString& name);

    /// Each replaces the state and resizes the button: by the kinds of the entry's annotations that
    /// the edition supports, by whether its markup has an outline, or to the picture's icon.
    void setArticleState(const ObjectPtr& entry);
    void setGliederungState(std::string_view markup);
    void setPictureState();

    int calcWidth() const;
    int calcHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setState(DynamicAnchorState state);

    DynamicAnchorState state_;
};
