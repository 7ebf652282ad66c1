#pragma once

#include <string>
#include <string_view>
#include <utility>

/// The first article text size that was ever set, and the latest. Both are -1 until then, and
/// never 0: the display styles scale their fonts by the ratio.
extern int globalOrigTextSize;
extern int globalCurrentTextSize;

/// How links and important passages look, and the fonts of the article and of the lists.
class COptionsMarker {
public:
    /// What the settings may give for either font size; a size set by the program is not checked.
    static constexpr int kSmallestFontSize = 8;
    static constexpr int kLargestFontSize = 48;

    COptionsMarker() = default;
    /// Reads that settings section.
    explicit COptionsMarker(std::string_view section);

    void SetSection(std::string_view section) { sectionName_ = section; }
    bool ReadOptions();
    bool WriteOptions() const;

    /// Compares the values alone: neither the section nor what needs reformatting.
    bool operator==(const COptionsMarker& other) const { return values_ == other.values_; }

    void SetLinkMultiple(bool on) { change(values_.linkMultiple, on, changed_.links); }
    bool GetLinkMultiple() const { return values_.linkMultiple; }
    void SetLinksColored(bool on) { change(values_.linksColored, on, changed_.links); }
    bool GetLinksColored() const { return values_.linksColored; }
    void SetLinksUnderline(bool on) { change(values_.linksUnderline, on, changed_.links); }
    bool GetLinksUnderline() const { return values_.linksUnderline; }
    void SetLinksInDocumentVisible(bool on) {
        change(values_.linksVisible, on, changed_.hiddenLinks);
    }
    bool GetLinksInDocumentVisible() const { return values_.linksVisible; }
    void SetImportantPartColored(bool on) {
        change(values_.importantColored, on, changed_.important);
    }
    bool GetImportantPartColored() const { return values_.importantColored; }
    void SetImportantPartUnderlined(bool on) {
        change(values_.importantUnderlined, on, changed_.important);
    }
    bool GetImportantPartUnderlined() const { return values_.importantUnderlined; }

    void SetFontName(std::string_view name) { change(values_.fontName, name, changed_.text); }
    const std::string& GetFontName() const { return values_.fontName; }

    /// Also sets the two global sizes. A size below 1 stands for the edition's default.
    void SetTextSize(int size);
    int GetTextSize() const { return values_.textSize; }

    /// The font size of the catalogue tree, the anchor lists and the hit list.
    void SetTreeSize(int size) { change(values_.treeSize, size, changed_.tree); }
    int GetTreeSize() const { return values_.treeSize; }

    /// Each is true once after a value of its group has changed.
    bool textNeedReformat() { return std::exchange(changed_.text, false); }
    bool treeNeedReformat() { return std::exchange(changed_.tree, false); }
    bool linksNeedReformat() { return std::exchange(changed_.links, false); }
    bool hideLinksNeedReformat() { return std::exchange(changed_.hiddenLinks, false); }
    bool importantNeedReformat() { return std::exchange(changed_.important, false); }

private:
    /// Below 1 the default, else within the sizes above.
    int storedFontSize(const char* key, int defaultSize) const;

    struct Values {
        bool linkMultiple = false;
        bool linksColored = false;
        bool linksUnderline = false;
        bool linksVisible = false;
        bool importantColored = false;
        bool importantUnderlined = false;
        std::string fontName;
        int textSize = 0;
        int treeSize = 0;

        bool operator==(const Values&) const = default;
    };

    struct Changes {
        bool text = false;
        bool tree = false;
        bool links = false;
        bool hiddenLinks = false;
        bool important = false;
    };

    template <class Member, class Value>
    static void change(Member& member, Value value, bool& changed) {
        if (member != value) changed = true;
        member = value;
    }

    Values values_;
    Changes changed_;
    std::string sectionName_;
};
