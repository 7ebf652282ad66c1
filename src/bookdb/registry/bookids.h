#pragma once

/// The id that the book list gives a book decides its role.
namespace bookid {

/// Never a book: this line of the book list names the list of a network data folder.
constexpr int kNetworkList = 0;
/// Lines with the ids 1 and 2 are skipped.
constexpr int kLastReserved = 2;

/// The default databases, which hold the personal data.
constexpr int kAdministratorDatabase = 6;
constexpr int kStationDatabase = 7;

/// User book n has the id "first + n"; the one without a number has an id of its own.
constexpr int kUnnumberedLocalUserBook = 8;
constexpr int kUnnumberedNetworkUserBook = 9;
constexpr int kFirstLocalUserBook = 10;
constexpr int kFirstNetworkUserBook = 20;

constexpr int kFirstPublished = 30;

/// Published titles that are treated in a way of their own.
constexpr int kLargeMediaBook = 202;
constexpr int kTesmar8 = 208;
constexpr int kTesmar9 = 209;
constexpr int kTesmar10 = 210;

constexpr bool isReserved(int id) {
    return id > kNetworkList && id <= kLastReserved;
}
constexpr bool isDefaultDatabase(int id) {
    return id == kAdministratorDatabase || id == kStationDatabase;
}
constexpr bool isLocalUserBook(int id) {
    return id == kUnnumberedLocalUserBook ||
           (id >= kFirstLocalUserBook && id < kFirstNetworkUserBook);
}
constexpr bool isNetworkUserBook(int id) {
    return id == kUnnumberedNetworkUserBook ||
           (id >= kFirstNetworkUserBook && id < kFirstPublished);
}
constexpr bool isUserBook(int id) {
    return isLocalUserBook(id) || isNetworkUserBook(id);
}
/// Written on this station. Such a book has neither a hierarchy nor updates.
constexpr bool isPersonal(int id) {
    return isDefaultDatabase(id) || isLocalUserBook(id);
}
constexpr bool isPublished(int id) {
    return id >= kFirstPublished;
}

}  // namespace bookid
