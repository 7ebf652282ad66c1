#pragma once

#include <string>
#include <string_view>

#include <QImage>
#include <QPixmap>

class BookObject;
class QPainter;
class QtPixmapButton;

// A book's icon is the file named by a size prefix, the book's short name and a suffix.

inline constexpr std::string_view kSmallIconPrefix = "16_";
/// Beside the title in an entry's header, and as the book's logo there.
inline constexpr std::string_view kTitleIconPrefix = "32_";
inline constexpr std::string_view kLogoIconPrefix = "57_";
/// Stands in for the icon of a book that has none.
inline constexpr std::string_view kDefaultBookIcon = "default";
inline constexpr std::string_view kBookIconSuffix = "_a";

/// Looks in the folder "data", in the packed file systems, under the name itself and among the
/// built-in pictures. Null when there is none. What was found once is kept for the whole run, and
/// what was missing until `forgetMissingBookIcons`.
QImage qtloadBookIcon(std::string_view fileName);

/// Has the icons that were missing looked for again, for when books have come or gone.
void forgetMissingBookIcons();

std::string bookIconFilename(std::string_view name, std::string_view prefix = kSmallIconPrefix,
                             std::string_view suffix = kBookIconSuffix);

/// Draws the default icon for a book that has none, and nothing for a null book.
void bookDrawIcon(QPainter& painter, int x, int y, std::string_view name,
                  std::string_view prefix = kSmallIconPrefix,
                  std::string_view suffix = kBookIconSuffix);
void bookDrawIcon(QPainter& painter, int x, int y, const BookObject* book,
                  std::string_view prefix = kSmallIconPrefix,
                  std::string_view suffix = kBookIconSuffix);

/// The icon on a background, which may be transparent. Null for a book that has none.
QPixmap bookCreateIcon(std::string_view name, const QColor& background,
                       std::string_view prefix = kSmallIconPrefix,
                       std::string_view suffix = kBookIconSuffix);
QPixmap bookCreateIcon(const BookObject* book, const QColor& background,
                       std::string_view prefix = kSmallIconPrefix,
                       std::string_view suffix = kBookIconSuffix);

/// Makes a button the way to a book's publisher, with the book's icon or else the default one.
void assignSingleBookIcon(QtPixmapButton& button, std::string_view name, const QColor& background,
                          std::string_view prefix = kSmallIconPrefix,
                          std::string_view suffix = kBookIconSuffix);
