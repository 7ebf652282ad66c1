/*
 * Opens an article window's two popup lists, the outline behind `hasGliederung` and the
 * annotations behind `hasAnchors`, and checks where a chosen row leads. An entry has to be on show
 * first, because `positionOf` and the clicks take their offsets from the markup on the canvas. A
 * choice then ends either in `callback.shownEntries`, for a heading or a link, or in a dialog,
 * whose class name `dialogOf` records.
 */
#include <QComboBox>

#include "articlefixture.h"
#include "facade/objects/attributes.h"
#include "personal/annotations/anchorutils.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/tree/qtanchorlistview.h"
#include "viewer/anchors/annotationcombos.h"
#include "viewer/icons/catalogicons.h"

using testing::ElementsAre;

namespace {

class ArticleAnnotations : public ArticleTest {
protected:
    QtAnchorListView& popup() { return child<QtAnchorListView>(); }

    std::vector<std::string> popupTitles() {
        std::vector<std::string> titles;
        for (int row = 0; row < popup().count(); ++row)
            titles.push_back(AnchorUtils::anchorTitleANSI(popup().objectAt(row)));
        return titles;
    }

    // Takes a row as the keyboard does: the row is made current, then Return is pressed on the
    // list itself.
    void choose(int row) {
        popup().setCurrentRow(row);
        QTest::keyClick(&popup(), Qt::Key_Return);
    }

    // The anchor position for the first occurrence of `word`, with the end just past its last
    // byte. A word of 8 bytes found at offset 120 gives the range 120 to 128.
    std::string positionOf(std::string_view word) {
        const int start = offsetOf(word);
        return TextPosition(start, start + static_cast<int>(word.size()), 0).anchorPosition();
    }

    /// The class of the dialog that the action opens.
    static std::string dialogOf(const std::function<void()>& action) {
        // Stays empty if the action opens no dialog, so that the comparison with a class name
        // fails. The handler is set before the action, which may not return while its dialog is
        // open.
        std::string name;
        support::onNextDialog([&](QDialog& dialog) { name = dialog.metaObject()->className(); });
        action();
        return name;
    }
};

TEST_F(ArticleAnnotations, TheOutlineIsInTextOrderAndLeadsToItsHeadings) {
    show("LEX", "Sonnensystem");
    EXPECT_FALSE(child("hasAnchors").isVisible());
    child("hasGliederung").click();
    support::screenshot(*popup().window(), "article-outline");

    std::vector<std::string> titles = popupTitles();
    // Only the first four headings are compared. A shorter outline would be filled up with empty
    // titles and fail the match.
    titles.resize(4);
    EXPECT_THAT(titles,
                ElementsAre("Entstehung", "Die Sonne", "Die Planeten", "Die inneren Planeten"));

    choose(3);
    EXPECT_FALSE(popup().isVisible());
    ASSERT_EQ(callback.shownEntries.size(), 1u);
    EXPECT_EQ(callback.shownEntries[0].entry, window->getCurrentArticleObj());
    EXPECT_EQ(AnchorUtils::anchorTitleANSI(callback.shownEntries[0].anchor), titles[3]);
    // The range in the anchor must cut exactly the heading out of the markup, so the row, the
    // callback and the text offsets are shown to agree.
    int from = 0, to = 0;
    ASSERT_TRUE(objectAnchorTextPosition(callback.shownEntries[0].anchor, from, to));
    EXPECT_EQ(wholeMarkup(window->canvas()).substr(from, to - from), titles[3]);

    // `click()` also works on a hidden button, so the list can be opened for an entry without
    // pictures. It must come up empty and not keep the rows of the outline.
    EXPECT_FALSE(child("hasPicture").isVisible());
    child("hasPicture").click();
    EXPECT_TRUE(popup().isVisible());
    EXPECT_EQ(popup().count(), 0);
}

TEST_F(ArticleAnnotations, OpenFromTheHeaderAndFromTheText) {
    const ObjectPtr article = entry("WB", "Haus");
    show(article);
    const ObjectPtr bookmark = AnchorUtils::createBookmark("Merken", catalogAllBookmarks(), article,
                                                           positionOf("Menschen"));
    const ObjectPtr marker =
        AnchorUtils::createSimpleMarker(article, positionOf("Dach"), "MARKER1");
    window->reformat();
    settle();
    support::screenshot(*window, "article-annotated");

    EXPECT_EQ(catalogIconFilename(marker), "tree_marker_green.bmp");
    EXPECT_EQ(catalogIconFilename(catalogAllMarkers()), "tree_marker.bmp");
    EXPECT_EQ(catalogIconFilename(bookmark), "tree_bookmarks.bmp");
    EXPECT_EQ(catalogIconFilename(article), "");

    QComboBox combo;
    QtAnchorCombo::fill(combo, {marker, bookmark});
    QtAnchorCombo::setCurrent(combo, {marker, bookmark}, bookmark);
    EXPECT_EQ(combo.currentText(), "Merken");

    EXPECT_EQ(child("hasAnchors").width(), 24 + 18 + 18);
    child("hasAnchors").click();
    ASSERT_EQ(popup().count(), 2);
    // Unlike the outline, the annotations come latest first, as they always did.
    const ObjectList listed = AnchorUtils::getArticleAnchors(article);
    ASSERT_EQ(listed.count(), 2);
    EXPECT_EQ(popup().objectAt(0), listed[1]);
    EXPECT_EQ(popup().objectAt(1), listed[0]);
    // The marker's row is looked up, not assumed: row 0 if it holds the marker, otherwise row 1.
    EXPECT_EQ(dialogOf([&] { choose(popup().objectAt(0) == marker ? 0 : 1); }), "MarkersDlg");

    const auto clickOn = [&](const char* word) {
        QTest::mouseClick(&window->canvas(), Qt::LeftButton, {}, pointAt(offsetOf(word)));
    };
    EXPECT_EQ(dialogOf([&] { clickOn("Menschen"); }), "BookmarksDlg");

    clickOn("Dach");  // a link and a marker
    EXPECT_TRUE(popup().isVisible());
    EXPECT_EQ(popup().count(), 2);
    EXPECT_TRUE(callback.shownEntries.empty());
    support::screenshot(*popup().window(), "article-anchors");
    // The row that does not hold the marker is the link. Its icon must differ from the one drawn
    // for an empty object, or the list would show it without a picture of its own.
    const ObjectPtr link = popup().objectAt(popup().objectAt(0) == marker ? 1 : 0);
    EXPECT_NE(catalogCreateIcon(link, Qt::white).toImage(),
              catalogCreateIcon({}, Qt::white).toImage());

    choose(popup().objectAt(0) == marker ? 1 : 0);
    EXPECT_FALSE(popup().isVisible());
    ASSERT_EQ(callback.shownEntries.size(), 1u);
    EXPECT_EQ(callback.shownEntries[0].entry, entry("WB", "Dach"));
}

}  // namespace
