/*
 * Gives layout and drawing code a canvas with predictable sizes and records the drawing calls
 * instead of showing them. Measuring goes through one helper, boxOf, so expected positions can be
 * worked out by hand. Each kind of drawing has its own list in call order; the order between
 * different kinds is not kept. A test may clear the lists between two drawings.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "view/drawing/guicanvas.h"

// GoogleTest calls PrintTo to show such a value in a failure message.
inline void PrintTo(const GUIPoint& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(const GUIRect& rect, std::ostream* out) {
    *out << "{x " << rect.left << ".." << rect.right << ", y " << rect.top << ".." << rect.bottom
         << '}';
}

/// A canvas on which every character has the same size, and which writes down what it is asked to
/// draw. Sizes follow the style's scale and nothing else.
class FixedCanvas : public GUICanvas {
public:
    static constexpr int kCharWidth = 10;
    static constexpr int kAscent = 16;
    static constexpr int kDescent = 4;
    static constexpr int kLineHeight = kAscent + kDescent;

    struct Text {
        GUIPoint point;
        std::string text;
        GUIStyle style;
    };
    struct Fill {
        GUIRect rect;
        GUIStyle style;
    };
    struct Line {
        GUIPoint from;
        GUIPoint to;
        GUIStyle style;
    };
    struct Polygon {
        std::vector<GUIPoint> points;
        GUIStyle style;
    };
    struct Picture {
        GUIRect rect;
        // Not owned: the image must still exist when a test looks at it through this pointer.
        const GUIImage* image;
        GUIStyle style;
    };
    struct Tile {
        GUIRect source;
        GUIPoint point;
    };

    std::vector<Text> texts;
    std::vector<Fill> fills;
    std::vector<Line> lines;
    std::vector<Polygon> polygons;
    std::vector<Picture> pictures;
    std::vector<Tile> tiles;

    /// How often a text has been measured.
    int measurements = 0;

    void clear() {
        texts.clear();
        fills.clear();
        lines.clear();
        polygons.clear();
        pictures.clear();
        tiles.clear();
        measurements = 0;
    }

    /// The texts without their trailing blanks, each with its point: "ab@0,0 cd@30,0".
    std::string placedTexts() const {
        std::string all;
        for (const auto& [point, text, style] : texts) {
            if (!all.empty()) all += ' ';
            // For "ab  " the last other character is at 1, so 2 are kept. For blanks alone the
            // search gives npos, and npos + 1 wraps to 0, which leaves just the point.
            all += text.substr(0, text.find_last_not_of(' ') + 1);
            all += '@' + std::to_string(point.x) + ',' + std::to_string(point.y);
        }
        return all;
    }

    GUIRect getTextRect(std::string_view text, const GUIStyle& style) override {
        ++measurements;
        // Counts bytes, so a character of two bytes would be two cells wide.
        return boxOf(static_cast<int>(text.size()), style);
    }
    GUIRect getSpaceRect(int count, const GUIStyle& style) override {
        // Does not add to `measurements`, which stands for texts alone.
        return count > 0 ? boxOf(count, style) : GUIRect{0, 0, 0, 0};
    }
    // The pen stays 1 wide at whatever scale.
    int getPenWidth(const GUIStyle&) override { return 1; }
    // A box of no characters has no width but the full height, 16 + 4 = 20 at scale 100.
    int getCFontHeight(const GUIStyle& style) override { return boxOf(0, style).height(); }

    bool drawText(GUIPoint point, std::string_view text, const GUIStyle& style) override {
        // An empty text is not recorded, and the answer false says that nothing was drawn.
        if (!text.empty()) texts.push_back({point, std::string(text), style});
        return !text.empty();
    }
    bool drawRect(const GUIRect& rect, const GUIStyle& style) override {
        fills.push_back({rect, style});
        return true;
    }
    bool drawPolygon(std::span<const GUIPoint> points, const GUIStyle& style) override {
        polygons.push_back({{points.begin(), points.end()}, style});
        return true;
    }
    bool drawLine(GUIPoint from, GUIPoint to, const GUIStyle& style) override {
        lines.push_back({from, to, style});
        return true;
    }
    bool drawPicture(GUIPoint point, GUISize size, const GUIImage& image,
                     const GUIStyle& style) override {
        // The size is that asked for by the caller, which may differ from the image's own.
        pictures.push_back({GUIRect{0, size.width, 0, size.height}.setPos(point), &image, style});
        return true;
    }
    bool drawBackPicture(const GUIRect& source, GUIPoint point, const GUIImage&) override {
        tiles.push_back({source, point});
        return true;
    }

private:
    static GUIRect boxOf(int characters, const GUIStyle& style) {
        // Each measure is scaled and cut to a whole number before it is multiplied. At scale 75 a
        // character is 7 wide, so four take 28, not 30.
        const auto scaled = [&](int size) { return size * style.scale / 100; };
        // The baseline is at y 0. "abc" at scale 150 gives x 0..45 and y -24..6.
        return {0, characters * scaled(kCharWidth), -scaled(kAscent), scaled(kDescent)};
    }
};

/// An image that has a size but no pixels.
class FixedImage : public GUIImage {
public:
    FixedImage(int width, int height, bool loaded = true) : size{width, height} {
        setLoaded(loaded);
    }

    // The copy takes the size and the transparency along.
    RefPtr<GUIImage> clone() const override { return makeRef<FixedImage>(*this); }
    GUISize getSize() const override { return size; }
    bool isTransparent() const override { return transparent; }

    GUISize size;
    bool transparent = false;
};
