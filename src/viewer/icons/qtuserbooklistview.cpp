/*
 * Fills a list with numbers kept as text and paints each row as a symbol instead. The text is the
 * one store of the number: the delegate turns it back into a number to choose the symbol, and
 * `getSelectedIcon` does so to answer.
 */
#include "viewer/icons/qtuserbooklistview.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "protocol/localdatabaseprot.h"
#include "viewer/icons/bookicons.h"

namespace {

constexpr int kRowHeight = 18;
constexpr int kIconLeft = 8;

/// Draws a row as the symbol of its number. The number itself serves the keyboard search.
class UserBookIcon : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        // The fill covers the whole row, so it has to come before the symbol.
        painter->fillRect(option.rect, selected ? Qt::black : Qt::white);
        bookDrawIcon(*painter, option.rect.left() + kIconLeft, option.rect.top(),
                     LocalDatabaseProt::newUserbookName(index.data().toInt()));
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The margin counts on both sides: 2 * 8 + 18 makes a row 34 wide.
        return {2 * kIconLeft + kRowHeight, kRowHeight};
    }
};

}  // namespace

QtUserBookListView::QtUserBookListView(const std::vector<int>& iconNumbers, QWidget* parent,
                                       const QString& name)
    : QListWidget(parent) {
    setObjectName(name);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A view does not own its delegate; the parent deletes it.
    setItemDelegate(new UserBookIcon(this));
    for (const int number : iconNumbers)
        addItem(QString::number(number));
}

int QtUserBookListView::getSelectedIcon() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? kNoIcon : selected.front()->text().toInt();
}
