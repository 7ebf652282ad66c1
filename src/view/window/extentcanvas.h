#pragma once

#include "view/drawing/guicanvas.h"

/// Draws nothing, but finds out which area a drawing would touch. It measures with another canvas.
class ExtentCanvas final : public GUICanvas {
public:
    explicit ExtentCanvas(GUICanvas& metrics);

    /// The box around all that has been drawn since the last call; unset for nothing.
    GUIRect takeExtent();

    GUIRect getTextRect(std::string_view text, const GUIStyle& style) override;
    GUIRect getSpaceRect(int count, const GUIStyle& style) override;
    int getBlankHeight(const GUIStyle& style) override;
    std::optional<GUIRect> getAccentedRect(const AccentedLetter& letter,
                                           const GUIStyle& style) override;
    int getPenWidth(const GUIStyle& style) override;
    int getCFontHeight(const GUIStyle& style) override;
    GUISize getPictureSize(const GUIImage& image) override;
    GUISize calcDisplaySize(GUISize size) override;

    bool drawText(GUIPoint point, std::string_view text, const GUIStyle& style) override;
    bool drawAccented(GUIPoint point, const AccentedLetter& letter, const GUIStyle& style) override;
    bool drawRect(const GUIRect& rect, const GUIStyle& style) override;
    bool drawPolygon(std::span<const GUIPoint> points, const GUIStyle& style) override;
    bool drawLine(GUIPoint from, GUIPoint to, const GUIStyle& style) override;
    bool drawPicture(GUIPoint point, GUISize size, const GUIImage& image,
                     const GUIStyle& style) override;
    bool drawBackPicture(const GUIRect& source, GUIPoint point, const GUIImage& image) override;

private:
    bool add(const GUIRect& rect);

    GUICanvas& metrics_;
    GUIRect extent_;
};
