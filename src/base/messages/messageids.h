/*
 * Gives names to the numbers by which the lookups in appstrings.h find a text. A name is only a
 * compile-time alias: the search compares its number with the ids in the message table, so a
 * number changed here alone selects another text or none. The numbers run upwards with gaps
 * between them. The constants have internal linkage, as constexpr variables in a namespace do, so
 * any number of source files can include them.
 */
#pragma once

/// The string ids that code asks for; messagetable.cpp has their texts. Name an id here when you
/// first use it.
namespace msg {

// The constructor of ResString skips the lookup for this value and keeps its empty text.
constexpr int kNone = 0;

constexpr int kNoMemoryForFulltextSearch = 25;
constexpr int kPictureCopyright = 29;
constexpr int kFound = 33;
// The distance between a name and its Russian counterpart is not fixed: 33 and 34 here, but 250
// and 261, 253 and 263, 259 and 262, 260 and 264 further down. Choose between the two names, as an
// offset that fits one pair leads to a different text for another.
constexpr int kFoundRussian = 34;
// The tree names take up 35 to 47 without a gap, and 34 and 48 are in use too, so a further one
// needs a number from elsewhere.
constexpr int kTreeRoot = 35;
constexpr int kTreeDesk = 36;
constexpr int kTreeBookTables = 37;
constexpr int kTreeBooks = 38;
constexpr int kTreeUserBooks = 39;
constexpr int kTreeLinks = 40;
constexpr int kTreeBookmarks = 41;
constexpr int kTreeCatchwords = 42;
constexpr int kTreeRemarks = 43;
constexpr int kTreePenMarkings = 44;
constexpr int kTreeSearchResults = 45;
constexpr int kTreeHistory = 46;
constexpr int kTreeWasteBasket = 47;
constexpr int kDefaultEntryTitle = 48;
constexpr int kProgramName = 49;

constexpr int kNoTextSearchable = 127;
constexpr int kRulesBookNotInstalled = 128;
constexpr int kWaitUninstallTitle = 131;
constexpr int kNetworkLinkFailed = 134;
constexpr int kAskCancelNetworkPath = 135;
constexpr int kOldRussianNotSupported = 136;
constexpr int kUpdateDate = 138;
constexpr int kNeverUpdated = 139;
constexpr int kNewVersionInNetwork = 146;
constexpr int kNetworkAccessError = 147;
constexpr int kBookBroken = 150;
constexpr int kMessageCaption = 151;
constexpr int kInsertCdrom = 152;
constexpr int kErrorCaption = 154;
constexpr int kQvxCdName = 155;
constexpr int kDatabaseNotOpened = 176;
constexpr int kWrongPassword = 183;
constexpr int kBadCharactersInNewPassword = 184;
constexpr int kBadCharactersInControlPassword = 185;
constexpr int kWrongControlPassword = 186;
constexpr int kPasswordTooShort = 187;
constexpr int kPasswordNotChanged = 188;
constexpr int kObjectAlreadyDeleted = 206;
constexpr int kBookNotOpened = 222;
constexpr int kBookInFolderNotOpened = 224;
constexpr int kBookPartsDamaged = 225;
constexpr int kDatabaseClosed = 227;
constexpr int kDatabaseOpen = 228;
constexpr int kNotADatabaseUrl = 230;
constexpr int kNotConnected = 231;
constexpr int kNoHome = 232;
constexpr int kWrongProtocol = 233;
// Names that concern updates are spread over several ranges: 138 and 139, 235 to 240, 999, 2004 to
// 2008, and 18553. A test for a range of numbers cannot pick them out.
constexpr int kUpdateFileMissing = 235;
constexpr int kUpdateFailed = 236;
constexpr int kPackedUpdateNotFound = 237;
constexpr int kPackedUpdateNotComplete = 238;
constexpr int kPackedUpdateNotCorrect = 239;
constexpr int kUpdateFileBroken = 240;
constexpr int kTitleInfo = 246;
constexpr int kFoundIncrementally = 250;
constexpr int kFoundImplicitPhonetic = 253;
constexpr int kTitleError = 255;
constexpr int kFoundImplicitFulltext = 259;
constexpr int kFoundImplicitHeaders = 260;
constexpr int kFoundIncrementallyRussian = 261;
constexpr int kFoundImplicitFulltextRussian = 262;
constexpr int kFoundImplicitPhoneticRussian = 263;
constexpr int kFoundImplicitHeadersRussian = 264;

constexpr int kNothingFound = 357;

constexpr int kUpdateOld = 999;
constexpr int kOutOfMemory = 1001;

constexpr int kUninstallTitle = 2000;
constexpr int kAskUninstallBook = 2001;
constexpr int kNoBooksInLibrary = 2002;
constexpr int kUninstallIncomplete = 2003;
constexpr int kNoBooksToUpdate = 2004;
constexpr int kNoUpdateUrl = 2005;
constexpr int kUpdateDone = 2006;
constexpr int kUpdateNotDone = 2007;
constexpr int kUpdateAlreadyInstalled = 2008;
constexpr int kInstallTitle = 2100;
constexpr int kAskContinueWithoutSpace = 2101;
constexpr int kInstallNewVersionFirst = 2102;
constexpr int kInstallDescriptionNotFound = 2103;
constexpr int kInstallCancelled = 2104;
constexpr int kInstallDone = 2107;
constexpr int kFileNotOpened = 2108;
constexpr int kAskCancelInstall = 2109;
constexpr int kUnknown = 2110;
constexpr int kSourceFileNotOpened = 2111;
constexpr int kTargetFileNotCreated = 2112;
constexpr int kBooksLeftOutForOpenFiles = 2120;

// A text with placeholders has to go through formatString, as loadString hands it out with the
// placeholders unfilled. The arguments are variadic and the text is found only at run time, so the
// compiler cannot compare the two: whoever changes the placeholders of a text must go through its
// callers as well.
constexpr int kHistoryListWithType = 18448;
constexpr int kTextDocumentWithType = 18449;
constexpr int kPicDocumentWithType = 18450;
constexpr int kImageDocumentWithType = 18451;
constexpr int kSoundDocumentWithType = 18452;
constexpr int kMovieDocumentWithType = 18453;
constexpr int kPostScriptDocumentWithType = 18454;
constexpr int kSceneDocumentWithType = 18455;
constexpr int kWmfDocumentWithType = 18456;
constexpr int kSheetDocumentWithType = 18457;
constexpr int kGenericDocumentWithType = 18458;
constexpr int kFtpDocumentWithProtocol = 18459;
constexpr int kAnchorWithType = 18460;
constexpr int kWithoutTitle = 18462;
constexpr int kDocumentWithType = 18463;
constexpr int kEmergencyData = 18464;
constexpr int kCollectionWithType = 18466;
constexpr int kFatalError = 18473;
constexpr int kCouldNotLaunch = 18474;
constexpr int kCouldNotSaveFile = 18483;
constexpr int kHierarchyFilter = 18501;
constexpr int kFulltextFilter = 18502;
constexpr int kNoPicture = 18510;
constexpr int kDictionary = 18512;
constexpr int kEncyclopaedia = 18513;
constexpr int kWebPageError = 18546;
constexpr int kUpdateFilter = 18553;

constexpr int kNetworkFolderTitle = 20000;

}  // namespace msg
