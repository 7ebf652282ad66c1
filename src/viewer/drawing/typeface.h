#pragma once

#include <array>
#include <unordered_map>

#include <QFont>
#include <QFontMetricsF>
#include <QHashFunctions>

/// What text is set for. On a screen characters advance by whole pixels, so that a run keeps its
/// width when a selection splits it; on paper they keep their true proportions.
enum class Medium { Screen, Paper };

/// A font with its measures. Neither kerning nor ligatures are used, so a text is as wide as its
/// characters together, and Qt is asked about each of them only once.
class Typeface {
public:
    Typeface(const QFont& font, Medium medium);

    /// The line spacing that a typeface of this font would have at another pixel size. For a
    /// scalable face it is found from the font as Qt has prepared it at its own size, which is
    /// many times faster than preparing it at the other.
    static int lineSpacingAt(const QFont& font, Medium medium, int pixelSize);

    const QFont& font() const { return font_; }

    /// The same font, but one that places combining marks.
    const QFont& accentFont() const { return accentFont_; }

    int ascent() const { return ascent_; }
    int lineSpacing() const { return lineSpacing_; }

    qreal advance(char16_t character) {
        if (character >= latin1Advances_.size()) return otherAdvance(character);
        qreal& known = latin1Advances_[character];
        if (known == kUnmeasured) known = measure(character);
        return known;
    }

    struct Extent {
        qreal advance;
        int height;  ///< Of its ink above the baseline.
    };

    /// Of a letter with its combining marks, in `accentFont`.
    Extent accentedExtent(const QString& letter);

private:
    static constexpr qreal kUnmeasured = -1;

    qreal measure(char16_t character) const;
    qreal otherAdvance(char16_t character);

    QFont accentFont_;
    QFont font_;
    QFontMetricsF metrics_;
    int ascent_;
    int lineSpacing_;
    std::array<qreal, 256> latin1Advances_;
    std::unordered_map<char16_t, qreal> otherAdvances_;
    std::unordered_map<QString, Extent> accentedExtents_;
};
