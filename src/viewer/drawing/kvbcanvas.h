#pragma once

#include "view/drawing/guicanvas.h"
#include "viewer/drawing/typeface.h"

class KVBStyle;
class QColor;
class QPainter;

/// The display engine's canvas on a `QPainter`. It can always measure, and draws while it has a
/// painter, whose pen, brush and font it changes.
class KVBCanvas : public GUICanvas {
public:
    explicit KVBCanvas(Medium medium = Medium::Screen) : medium_(medium) {}

    /// Not owned; null for none.
    void setPainter(QPainter* painter) { painter_ = painter; }
    QPainter* painter() const { return painter_; }

    GUIRect getTextRect(std::string_view text, const GUIStyle& style) override;
    GUIRect getSpaceRect(int count, const GUIStyle& style) override;
    int getBlankHeight(const GUIStyle& style) override;
    std::optional<GUIRect> getAccentedRect(const AccentedLetter& letter,
                                           const GUIStyle& style) override;
    int getPenWidth(const GUIStyle&) override { return 1; }
    int getCFontHeight(const GUIStyle&) override { return 0; }

    bool drawText(GUIPoint point, std::string_view text, const GUIStyle& style) override;
    bool drawAccented(GUIPoint point, const AccentedLetter& letter, const GUIStyle& style) override;
    bool drawRect(const GUIRect& rect, const GUIStyle& style) override;
    bool drawPolygon(std::span<const GUIPoint> points, const GUIStyle& style) override;
    bool drawLine(GUIPoint from, GUIPoint to, const GUIStyle& style) override;

    /// At the picture's own size, whatever `size` says.
    bool drawPicture(GUIPoint point, GUISize size, const GUIImage& image,
                     const GUIStyle& style) override;

    // Background pictures are not shown.
    GUISize getPictureSize(const GUIImage&) override { return {0, 0}; }
    bool drawBackPicture(const GUIRect&, GUIPoint, const GUIImage&) override { return true; }

protected:
    /// All text goes through here, once the painter has its pen and font.
    virtual void putText(QPainter& painter, QPoint point, const QString& text);

private:
    static KVBStyle& drawStyleOf(const GUIStyle& style);
    Typeface& typefaceOf(const GUIStyle& style) const;
    QColor textColor(const GUIStyle& style) const;
    QColor fillColor(const GUIStyle& style) const;
    void write(GUIPoint point, const QString& text, const QFont& font, const GUIStyle& style);

    Medium medium_;
    QPainter* painter_ = nullptr;
};
