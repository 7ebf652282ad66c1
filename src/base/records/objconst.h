/*
 * Spells the keys and the kinds of objects in attribute records in one place. A key includes its
 * equals sign, so a prefix test for "Title=" cannot match a longer name that merely begins with
 * "Title".
 */
#pragma once

// Keys of attribute records, each with its equals sign.

inline constexpr char rsObjectIDEq[] = "ObjectID=";
inline constexpr char rsSgmlIdEq[] = "SgmlId=";
inline constexpr char rsGOidEq[] = "GOid=";
inline constexpr char rsProtocolEq[] = "Protocol=";
inline constexpr char rsHostEq[] = "Host=";
inline constexpr char rsPositionEq[] = "Position=";
inline constexpr char rsPathEq[] = "Path=";
inline constexpr char rsNameEq[] = "Name=";
inline constexpr char rsAuthorEq[] = "Author=";
inline constexpr char rsTimeCreatedEq[] = "TimeCreated=";
inline constexpr char rsTimeModifiedEq[] = "TimeModified=";
inline constexpr char rsTimeOpenEq[] = "TimeOpen=";
inline constexpr char rsDocumentTypeEq[] = "DocumentType=";
inline constexpr char rsCollectionTypeEq[] = "CollectionType=";
// This is also the tail of "DocumentType=" and "CollectionType=". Object::field tells them apart
// as it compares at line starts only; a plain substring search would not.
inline constexpr char rsTypeEq[] = "Type=";
inline constexpr char rsTitleEq[] = "Title=";
inline constexpr char rsHintEq[] = "Hint=";
inline constexpr char rsKeywordEq[] = "Keyword=";

// Kinds of objects.

inline constexpr char rsLink[] = "Link";
inline constexpr char rsAnchor[] = "Anchor";
inline constexpr char rsDocument[] = "Document";
inline constexpr char rsCollection[] = "collection";
