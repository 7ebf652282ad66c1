/*
 * Keeps the full title apart from the label's text, so that each change of object or width can cut
 * it to fit afresh.
 */
#include "personal/dialogs/objectfield.h"

#include <QHBoxLayout>
#include <QLabel>

#include "personal/catalogs/cataloginfo.h"
#include "viewer/icons/catalogicons.h"

ObjectField::ObjectField(const ObjectPtr& object, QWidget* parent)
    : QFrame(parent), icon_(new QLabel), label_(new QLabel) {
    setFrameStyle(StyledPanel | Sunken);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    icon_->setFixedSize(catalogIconWidth(), catalogIconHeight());
    label_->setTextFormat(Qt::PlainText);
    // With a policy other than Ignored, the width of a long title would count in the layout and
    // could widen the dialog.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 4, 3);
    row->addWidget(icon_);
    row->addWidget(label_, 1);
    setObject(object);
}

void ObjectField::setObject(const ObjectPtr& object) {
    icon_->setPixmap(catalogCreateIcon(object, Qt::transparent));
    title_ = catalogTitleShown(object);
    fitTitle();
}

void ObjectField::fitTitle() {
    label_->setText(fontMetrics().elidedText(title_, Qt::ElideRight, label_->width()));
}
