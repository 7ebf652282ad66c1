/*
 * Presents a hit list to assistive technology as a list with one item for each line in view. Qt
 * gets the list's interface from the factory, and that interface makes its items on demand and
 * keeps them by line number. The items hold no hit of their own: they ask the widget anew for
 * title, place and state, so scrolling needs no update here.
 */
#include "app/search/hitlistaccessible.h"

#include "app/search/hitlist.h"
#include "facade/objects/attributes.h"
#include "viewer/util/plainbooktext.h"

namespace {

QAccessibleInterface* hitListFactory(const QString& className, QObject* object) {
    auto* list = qobject_cast<HitList*>(object);
    // Qt offers an object under its own class name and those of its bases; only the name of
    // HitList itself is answered.
    if (!list || className != HitList::staticMetaObject.className()) return nullptr;
    return new HitListAccessible(list);
}

}  // namespace

HitListAccessible::HitListAccessible(HitList* list) : QAccessibleWidget(list, QAccessible::List) {}

// Registering has handed the items to Qt's cache, so they are deleted by id.
HitListAccessible::~HitListAccessible() {
    for (const auto& [line, id] : lines_)
        QAccessible::deleteAccessibleInterface(id);
}

void HitListAccessible::install() {
    QAccessible::installFactory(hitListFactory);
}

void HitListAccessible::announceCurrent(HitList& list, int line) {
    if (!QAccessible::isActive() || !list.hitAt(line)) return;
    QAccessibleEvent event(&list, QAccessible::Focus);
    // The child index is a line number, which Qt turns into the item through child().
    event.setChild(line);
    QAccessible::updateAccessibility(&event);
}

HitList& HitListAccessible::list() const {
    return *static_cast<HitList*>(object());
}

int HitListAccessible::childCount() const {
    return list().lineCount();
}

// Items outlast a shrinking list: if 10 lines become 6, items 6 to 9 stay in lines_ but are no
// longer handed out, and their isValid() is false until the lines return.
QAccessibleInterface* HitListAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    auto [place, isNew] = lines_.try_emplace(index);
    if (isNew)
        place->second =
            QAccessible::registerAccessibleInterface(new HitLineAccessible(&list(), index));
    return QAccessible::accessibleInterface(place->second);
}

int HitListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* line = dynamic_cast<const HitLineAccessible*>(child);
    return line && line->parent() == this && line->isValid() ? line->line() : -1;
}

QAccessibleInterface* HitListAccessible::childAt(int x, int y) const {
    for (int line = 0; line < childCount(); ++line) {
        QAccessibleInterface* item = child(line);
        if (item && item->rect().contains(x, y)) return item;
    }
    return nullptr;
}

// A current line that is out of view has no item, so child() answers null for it.
QAccessibleInterface* HitListAccessible::focusChild() const {
    if (!list().keysHere()) return nullptr;
    return child(list().currentLine());
}

HitLineAccessible::HitLineAccessible(HitList* list, int line) : list_(list), line_(line) {}

bool HitLineAccessible::isValid() const {
    return list_ && line_ < list_->lineCount() && list_->hitAt(line_);
}

QWindow* HitLineAccessible::window() const {
    return list_ ? list_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* HitLineAccessible::parent() const {
    return list_ ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
}

QString HitLineAccessible::text(QAccessible::Text type) const {
    if (type != QAccessible::Name || !isValid()) return {};
    return plainBookText(listedTitle(list_->hitAt(line_)));
}

QRect HitLineAccessible::rect() const {
    if (!isValid()) return {};
    const QWidget& viewport = *list_->viewport();
    const QRect line = list_->lineRect(line_);
    return {viewport.mapToGlobal(line.topLeft()), line.size()};
}

QAccessible::State HitLineAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool isCurrent = line_ == list_->currentLine();
    state.selectable = true;
    state.focusable = true;
    state.selected = isCurrent;
    state.focused = isCurrent && list_->keysHere();
    const QRect shown = list_->viewport()->rect();
    if (!shown.intersects(list_->lineRect(line_))) state.offscreen = true;
    return state;
}
