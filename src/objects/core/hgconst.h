/*
 * Gives the names and values found in attribute records one spelling each, as constants that need
 * no allocation and no start-up code. A plain comparison of such views is exact, so upper and
 * lower case and the language of a word belong to the value. The forms with "=" match the start of
 * a line in a record, while the bare names serve as keys, for instance in the table of indexed
 * attributes.
 */
#pragma once

#include <string_view>

#include "base/strings/rstringarray.h"

// Declaring the class is enough here because the table is only returned by reference. Code that
// calls its methods needs objects/core/keyfields.h as well.
class FieldArray;

/// The names and values that attribute records are compared with.
namespace HgConst {

// Attribute names
inline constexpr std::string_view rsType = "Type";
inline constexpr std::string_view rsSubType = "SubType";
// Anchors read this attribute. The "Subdocs=" of collections is a different one, with its own
// spelling.
inline constexpr std::string_view rsSubDoc = "SubDoc";
inline constexpr std::string_view rsTitle = "Title";
inline constexpr std::string_view rsDestInfo = "DestInfo";
inline constexpr std::string_view rsNestId = "NestId";
// The names from here to rsTimeModified, together with rsTitle, are the keys of faKeyFields(), so
// a changed spelling also changes which attribute is indexed.
inline constexpr std::string_view rsAuthor = "Author";
inline constexpr std::string_view rsHint = "Hint";
inline constexpr std::string_view rsUName = "UName";
inline constexpr std::string_view rsHost = "Host";
inline constexpr std::string_view rsGroup = "Group";
inline constexpr std::string_view rsKeyword = "Keyword";
inline constexpr std::string_view rsName = "Name";
inline constexpr std::string_view rsTimeCreated = "TimeCreated";
inline constexpr std::string_view rsTimeModified = "TimeModified";

// The same as the start of a line
inline constexpr std::string_view rsTitleEq = "Title=";
inline constexpr std::string_view rsHintEq = "Hint=";
// This has to match at the start of a line: "UName=" contains "Name=", so a search anywhere in the
// record could stop at the wrong attribute.
inline constexpr std::string_view rsNameEq = "Name=";
inline constexpr std::string_view rsUNameEq = "UName=";
inline constexpr std::string_view rsMimeTypeEq = "MimeType=";

// Values of "Type="
inline constexpr std::string_view rsAnchor = "Anchor";
// Collections carry this type too, and "DocumentType=" tells them apart from other documents.
inline constexpr std::string_view rsDocument = "Document";

// Values of "DocumentType=" that select a class
inline constexpr std::string_view rsText = "text";
inline constexpr std::string_view rsImage = "Image";
inline constexpr std::string_view rsSound = "Sound";
inline constexpr std::string_view rsMovie = "Movie";
// Lower case, like "text" and unlike "Image". The records that DummyCollection and
// BookTableCollection build spell this value out themselves, so a change here must be made there
// too.
inline constexpr std::string_view rsCollection = "collection";
inline constexpr std::string_view rsAktivfoto = "Aktivfoto";
inline constexpr std::string_view rsThemeMap = "ThemeMap";
inline constexpr std::string_view rsHistoryMap = "HistoryMap";
inline constexpr std::string_view rsAnimation = "Animation";
inline constexpr std::string_view rsHearMovie = "HearMovie";
inline constexpr std::string_view rsInteraktivitaeten = "Interaktivitaeten";
inline constexpr std::string_view rsQTVR = "QTVR";
inline constexpr std::string_view rsAnimatedMaps = "AnimatedMaps";
inline constexpr std::string_view rsPanorama = "Panorama";
inline constexpr std::string_view rsStadtrundgaenge = "Stadtrundgaenge";
inline constexpr std::string_view rsMusicActive = "MusicActive";

// Further values of "DocumentType=" and "SubType="
inline constexpr std::string_view rsSportActive = "SportActive";
inline constexpr std::string_view rsCountryPuzzle = "CountryPuzzle";
// Here, as in several lines below, the constant's name and its value are different words.
// Searching records for the name finds nothing.
inline constexpr std::string_view rsFamilyTree = "Stammbaum";
inline constexpr std::string_view rsDummyObject = "DummyObject";
// The value must keep this spelling to match records, whatever the constant is called.
inline constexpr std::string_view rsCalendar = "Calender";
inline constexpr std::string_view rsKuriosa = "Kuriosum";
// Compare the whole value, not its start: "TourStation" begins with "Tour" as well, just as
// "Animation" begins with "Anima".
inline constexpr std::string_view rsTour = "Tour";
inline constexpr std::string_view rsTourStation = "TourStation";
inline constexpr std::string_view rsLiterature = "LitVerw";
inline constexpr std::string_view rsQuiz = "Quiz";
inline constexpr std::string_view rsTable = "Table";
inline constexpr std::string_view rsMap = "Map";
inline constexpr std::string_view rsQuellentext = "Quellentext";
inline constexpr std::string_view rsArrangement = "Arrangement";
inline constexpr std::string_view rsMediaLink = "MediaLink";
inline constexpr std::string_view rsField = "Field";
inline constexpr std::string_view rsTimeEntry = "TimeEntry";
inline constexpr std::string_view rsWeb = "Web";
inline constexpr std::string_view rsAnima = "Anima";
inline constexpr std::string_view rsDPA = "DPA";
inline constexpr std::string_view rsMoreMedia = "MoreMedia";
inline constexpr std::string_view rsClosedList = "ClosedList";
inline constexpr std::string_view rsOpenedList = "OpenedList";
inline constexpr std::string_view rsListOpener = "ListOpener";
inline constexpr std::string_view rsKeywordQuery = "KeywordQuery";
inline constexpr std::string_view rsFulltextQuery = "FulltextQuery";
inline constexpr std::string_view rsBacklink = "Backlink";
inline constexpr std::string_view rsVogel = "Vogelstimmen";
inline constexpr std::string_view rsHymne = "Nationalhymnen";
inline constexpr std::string_view rsMusik = "Musik";
inline constexpr std::string_view rsLesung = "Lesung";
inline constexpr std::string_view rsRede = "Reden";
inline constexpr std::string_view rsSaeugetier = "Saeugetier";

/// The bytes that separate the words of a title.
inline constexpr std::string_view rsWhitespace = " .,\\;-():%?\"'!<>=@[]`|";

/// The attributes that are indexed.
const FieldArray& faKeyFields();

/// `FieldArray::IndexPrepValue` of that table.
int IndexPrepValue(std::string_view name, std::string_view value, RStringArray& keys);
// For an attribute with several values, which go to the same table in one call.
int IndexPrepValue(std::string_view name, const RStringArray& values, RStringArray& keys);

}  // namespace HgConst
