#pragma once

class ObjectPtr;
class QWidget;
class TextPosition;

/// Whether the anchor is a remark, a marker or a bookmark.
bool hasAnnotationDialog(const ObjectPtr& anchor);

/// Runs the modal dialog of such an annotation of `article`.
void runAnnotationDialog(QWidget* parent, const ObjectPtr& article, const TextPosition& position,
                         const ObjectPtr& anchor);
