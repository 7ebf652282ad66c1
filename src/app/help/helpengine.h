#pragma once

/// The built-in help pages of resources/help/.
class HelpEngine {
public:
    enum Topic {
        kWelcome = 0,
        kAddBooks = 1050,
        kRemoveBooks = 1060,
        kChangeUserEntry = 1375,
        kNewUserEntry = 1376,
        kNewUserBook = 1377,
        kExportUserBook = 1379,
        kRenameCatalog = 1380,
        kNewCatalog = 1381,
        kRemark = 1382,
        kMarker = 1383,
        kBookmark = 1384,
        kSelectCatalog = 1388,
        kViewRemarks = 1389,
    };

    /// Shows the topic's page, or else the welcome page, in a window that belongs to the active one
    /// and so stays usable beside a modal dialog. False when the page cannot be shown.
    static bool showHelp(int topic);
};
