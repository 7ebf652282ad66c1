#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

#include "objects/core/objectptr.h"
#include "personal/history/localhistory.h"
#include "view/images/imgloadercallbacks.h"

class AnchorDlg;
class ArticleLinks;
class ArticlePictures;
class KELVOHeader;
class KVBWidget;
class QKelvoContext;
class QPrinter;
class QSplitter;
class RString;
class SelectDocument;

/// The article window, one to a tab: an entry with its header, its pictures and the list of the
/// entries that it links to. The servers of `ApplicationGlobals` must outlive it.
///
/// It shows only what its owner gives it. Links go to `DatabaseSearchInterface`, and so to the
/// registered callback; all else that it wants of the main window is a signal. Positions are
/// offsets into the entry's markup.
class TolvaneViewerContainer : public QWidget, public ImgLoaderCallbacks {
    Q_OBJECT

public:
    /// Narrower than this, an entry would be hard to read. The list of linked entries beside it
    /// gives way first, and so should what the owner puts beside the window.
    static constexpr int kReadableWidth = 440;

    explicit TolvaneViewerContainer(QWidget* parent = nullptr, const ObjectPtr& entry = {});
    ~TolvaneViewerContainer() override;

    // ---- The entry

    /// Shows the entry, or the target of an anchor, from its top, and adds it to the history.
    void setContentFromEntry(const ObjectPtr& entry);

    /// Builds the entry anew, after a change of the options, the draw styles or its annotations.
    /// The text that stood at the top of the view stays there, also when the text size changed.
    void reformat();

    /// What was last passed to `setContentFromEntry`, and the entry that this leads to.
    const ObjectPtr& getCurrentObjectPtr() const { return entry_; }
    ObjectPtr getCurrentArticleObj() const;

    KVBWidget& canvas() const { return *canvas_; }

    /// The list that pops up to choose one of several anchors or headings. It is made when first
    /// asked for, as most entries are read without it.
    AnchorDlg& anchorPopup();

    // ---- The history. To go back, the owner shows what `localHistory().undo()` answers.

    LocalHistory& localHistory() { return history_; }

    /// Does not show the entry that then is the history's current one.
    void loadHistory(std::string_view fileName);

    /// Lets the buttons follow the history and the entry.
    void enableButtons();

    // ---- The selection

    /// Only what the user has selected counts, not the hit of a search.
    bool hasSelection() const;

    /// Both scroll there. A position, or an empty range, selects one character.
    void setPosition(int position);
    void selectRange(int from, int to);
    void selectAll();

    int getSelectedStart() const;
    int getSelectedEnd() const;
    int getTopLeftWindowPos() const;

    // ---- Searching in the entry

    /// Marks the hits of a query and selects the first. Without a hit the earlier marks stay, and
    /// the answer is false. The first takes Latin-1, the others the books' encoding.
    bool localSearch(std::string_view typedQuery);
    bool localSearchEncoded(std::string_view query);
    bool markSearchResults(std::string_view query);
    /// Takes away the marks of `localSearch` and `localSearchEncoded`, if they are still shown, and
    /// leaves any others.
    void clearLocalSearch();

    /// The same for the hits of the last search in this entry, such as after a `reformat`.
    bool markSearchResults();

    /// Selects the next or the previous hit, wrapping around; with `restart` the first or the last.
    bool findFoundPlace(bool forward, bool repaint = true, bool restart = false);

    // ---- Taking the entry out. All but very short texts end in the book's rights notice.

    /// For the clipboard, the plain texts in UTF-8 with LF line ends; empty while no entry is
    /// shown. Without a selection, the last two give the whole entry.
    std::optional<std::string> getText() const;
    std::optional<std::string> getRtfText() const;
    std::optional<std::string> getSelectedText() const;
    std::optional<std::string> getSelectedRtfText() const;

    /// What a middle click in another program pastes: the selection as `getSelectedText` gives
    /// it, but nothing without a selection.
    std::optional<std::string> getPrimarySelectionText() const;

    /// Prints the selection if that is the printer's range, else all, in a job named after the
    /// entry. The footer is Latin-1.
    void printDocument(QPrinter& printer, std::string_view footer = {});

    /// Both ask for a file, and tell the user when it cannot be written.
    void saveDocument();
    void exportPDF();

    /// Prints on the default printer, without asking.
    void slotPrintDocument();

    /// Shows the markup, if the setting "debug" is on.
    void slotSourceDocument();

signals:
    void signalSearchDocument();
    void signalCopyTextToClipBoard();
    void signalOnHistoryPrev();
    void signalOnHistoryNext();
    void signalShowAdditions();
    void signalShowPublisherWebpage();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    /// Whoever gives the window the focus means its text. The text is not its focus proxy, since
    /// Tab would then jump from the window's place straight into the text, past the header.
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWidgets();
    void connectHeader();
    /// If this is the entry on display, builds it anew and keeps the place.
    void followChange(const ObjectPtr& article);
    /// The list of the entries that the text links to, made when the first such entry is shown.
    QKelvoContext& contextList();
    void fillContext(const SelectDocument& document);
    void showContextIfRoom();
    void showAnchorList();
    void showGliederung();
    /// The popup is empty, as the pictures are listed by the pane.
    void showMediaList();
    std::string withNotice(std::string markup) const;
    std::string plainSelection(const RString& selection) const;
    /// Where the desktop has a selection of its own, the user's selection becomes it. An empty
    /// one leaves what another program has put there.
    void offerSelection();
    QString entryTitle() const;

    LocalHistory history_;
    ObjectPtr entry_;
    std::vector<int> foundPlaces_;
    bool marksLocalSearch_ = false;

    KELVOHeader* header_ = nullptr;
    QSplitter* contextSplitter_ = nullptr;
    QSplitter* viewSplitter_ = nullptr;
    KVBWidget* canvas_ = nullptr;
    QKelvoContext* context_ = nullptr;
    AnchorDlg* anchorDlg_ = nullptr;

    std::unique_ptr<ArticleLinks> textLinks_;
    std::unique_ptr<ArticleLinks> captionLinks_;
    std::unique_ptr<ArticlePictures> pictures_;
};
