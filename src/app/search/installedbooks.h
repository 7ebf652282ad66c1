#pragma once

#include <string>
#include <vector>

#include <QIcon>
#include <QString>

/// A book as the user chooses it.
struct InstalledBook {
    std::string name;
    QString title;
};

/// The published books and then the user's, each by title.
std::vector<InstalledBook> installedBooks();

/// The small icon of the book with that short name, or else the default one.
QPixmap smallBookIcon(std::string_view name);
/// Transparent, of the size of the default icon: keeps a book's place in a list until its own icon
/// is made.
QPixmap blankBookIcon();
