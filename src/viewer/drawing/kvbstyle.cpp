#include "viewer/drawing/kvbstyle.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontInfo>

#include "config/options/optionsmarker.h"
#include "config/settings/profile.h"
#include "viewer/util/qtext.h"

bool useGlobalTextSize = false;

namespace {

/// It has nearly all the characters of the books.
constexpr char kFallbackFamily[] = "DejaVu Sans";

constexpr std::int64_t kMaxPixelSize = 2000;

/// The font box offers the system's aliases too, such as "Serif" or "Monospace". Qt finds the font
/// an alias stands for only when nothing follows it: in a list, the fallback would be taken.
/// Whether Qt counts an alias as a family of its own depends on what the system prefers for it, so
/// every name of the box is looked up alone; a family's own name, with or without its foundry,
/// stays.
QString familyOf(const std::string& name) {
    const QString family = fromLatin1(name);
    if (!QFontDatabase::families().contains(family)) return family;
    const QString found = QFontInfo(QFont(family)).family();
    return found.isEmpty() || family.startsWith(found + " [") ? family : found;
}

}  // namespace

KVBStyle& KVBStyle::getKVBStyle(const GUIStyle& style) {
    StyleBase* found = getStyleBase(style);
    if (!found) found = getStyleBase(GUIStyle{});
    if (!found) qFatal("nothing can be shown without a DisplaySetup");
    return static_cast<KVBStyle&>(*found);
}

int KVBStyle::pixelSize(const GUIStyle& style) const {
    std::int64_t hundredths = std::clamp<std::int64_t>(fontSize(), 1, kMaxPixelSize) * 100;
    if (useGlobalTextSize && globalOrigTextSize > 0 && globalCurrentTextSize > 0) {
        hundredths =
            std::min(hundredths * globalOrigTextSize / globalCurrentTextSize, kMaxPixelSize * 100);
    }
    const std::int64_t scaled = hundredths * style.scale / 100 / 100;
    return static_cast<int>(
        std::clamp<std::int64_t>(scaled > 0 ? scaled : fontSize(), 1, kMaxPixelSize));
}

QFont KVBStyle::getFont(const GUIStyle& style) const {
    QFont font;
    if (!fontName().empty()) {
        if (!family_) family_ = familyOf(fontName());
        font.setFamilies({*family_, kFallbackFamily});
    }
    font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    font.setPixelSize(pixelSize(style));
    font.setItalic(style.has(GUIStyle::kItalic));
    font.setWeight(style.has(GUIStyle::kBold) ? QFont::Bold : QFont::Normal);
    return font;
}

KVBStyle::TypefaceKey KVBStyle::keyOf(const GUIStyle& style, Medium medium) const {
    return {pixelSize(style), style.displayFlags & (GUIStyle::kBold | GUIStyle::kItalic), medium};
}

Typeface& KVBStyle::typeface(const GUIStyle& style, Medium medium) {
    const TypefaceKey key = keyOf(style, medium);
    const auto known = typefaces_.find(key);
    if (known != typefaces_.end()) return known->second;
    return typefaces_.try_emplace(key, getFont(style), medium).first->second;
}

int KVBStyle::lineSpacing(const GUIStyle& style, Medium medium) {
    const auto known = typefaces_.find(keyOf(style, medium));
    if (known != typefaces_.end()) return known->second.lineSpacing();
    // The style's own size is the one most likely to be prepared already.
    GUIStyle own = style;
    own.scale = GUIStyle{}.scale;
    if (style.scale == own.scale) return typeface(style, medium).lineSpacing();
    return Typeface::lineSpacingAt(getFont(own), medium, pixelSize(style));
}

int KVBStyleTable::getProfileInt(std::string_view section, std::string_view key, int fallback) {
    return ::getProfileInt(section, key, fallback);
}

std::string KVBStyleTable::getProfileString(std::string_view section, std::string_view key,
                                            std::string_view fallback) {
    return ::getProfileString(section, key, fallback);
}

void KVBStyleTable::writeProfileInt(std::string_view section, std::string_view key, int value) {
    ::writeProfileInt(section, key, value);
}

void KVBStyleTable::writeProfileString(std::string_view section, std::string_view key,
                                       std::string_view value) {
    ::writeProfileString(section, key, value);
}

GUIColor KVBStyleTable::getSystemColor(int index) {
    using enum CanvasGenerator::ColorIndex;
    switch (index) {
        case kBackground: return {255, 255, 255};
        case kText: return {0, 0, 0};
        case kGray: return {128, 128, 128};
        case kLightGray: return {192, 192, 192};
        case kDarkGray: return {92, 92, 92};
        case kBackground + CanvasGenerator::kSelectedOffset: return {0, 255, 255};
        case kText + CanvasGenerator::kSelectedOffset: return {0, 0, 0};
        default: return {};
    }
}
