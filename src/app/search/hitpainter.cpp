#include "app/search/hitpainter.h"

#include <algorithm>

#include <QPainter>

#include "app/search/installedbooks.h"
#include "config/options/kelvooptions.h"
#include "facade/objects/attributes.h"
#include "markup/style/builtinstyles.h"
#include "viewer/icons/catalogicons.h"
#include "viewer/util/plainbooktext.h"
#include "viewer/util/qgeometry.h"

namespace {

constexpr QColor kCurrentLine(0xdc, 0xe6, 0xf0);
constexpr QColor kFocusedLine(0xbd, 0xd3, 0xe8);

constexpr int kIconSize = 16;
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kPadding = 3;

/// The options hold the size of the letters; a line of them is a quarter higher.
int textHeightOfOptions() {
    const int fontSize = globalKelvoOptions()->markerOptions.GetTreeSize();
    return std::clamp(fontSize + fontSize / 4, globalMinListStyleNr, globalMaxListStyleNr);
}

}  // namespace

HitPainter::HitPainter() : textHeight_(textHeightOfOptions()) {
    label_.setSingleLine(true);
    label_.setAbbreviation(true);
    label_.setBkColor(toGUIColor(kPaper), true);
}

int HitPainter::lineHeight() const {
    return std::max(textHeight_, kIconSize) + 2 * kPadding;
}

void HitPainter::paint(QPainter& painter, const QRect& rect, const ObjectPtr& hit,
                       const Look& look) {
    if (look.isCurrent) painter.fillRect(rect, look.hasFocus ? kFocusedLine : kCurrentLine);
    if (isUnlisted(hit)) return;
    painter.drawPixmap(rect.x() + kMargin, rect.y() + (rect.height() - kIconSize) / 2, iconOf(hit));

    const int inset = (rect.height() - textHeight_) / 2;
    label_.setRect(toGUIRect(rect.adjusted(kMargin + kIconSize + kGap, inset, -kPadding, -inset)));
    label_.setUTFDisplayText(listedTitle(hit));
    label_.setBrightUpToPos(look.matchLength);
    // For each line, as it also has the label built anew when only the match differs.
    label_.setFontSize(textHeight_, "ListboxItem" + std::to_string(textHeight_));

    painter.save();
    label_.startWithPainter(&painter);
    label_.draw();
    label_.startWithPainter(nullptr);
    painter.restore();
}

const QPixmap& HitPainter::iconOf(const ObjectPtr& hit) {
    // A bookmark, remark or marker is known by its kind, as in the catalogue tree. A headword row
    // of a book is none.
    const std::string noteIcon = hasListedTitle(hit) ? std::string() : catalogIconFilename(hit);
    const auto [icon, isNew] =
        icons_.try_emplace(noteIcon.empty() ? listedBookname(hit) : noteIcon);
    if (isNew)
        icon->second =
            noteIcon.empty() ? smallBookIcon(icon->first) : catalogCreateIcon(hit, Qt::transparent);
    return icon->second;
}

QString HitPainter::toolTip(const ObjectPtr& hit) {
    QString text = "<nobr><b>" + plainBookText(listedTitle(hit)).toHtmlEscaped() + "</b></nobr>";
    const std::string bookName = listedBookname(hit);
    for (const InstalledBook& book : installedBooks()) {
        if (book.name == bookName) text += "<br><nobr>" + book.title.toHtmlEscaped() + "</nobr>";
    }
    return text;
}
