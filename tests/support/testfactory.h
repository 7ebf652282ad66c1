/*
 * Pairs hooks of the edition's factory with public fields, so that a test can change one answer by
 * an assignment. Each field takes its first value from the base class, and the matching override
 * returns the field at each call, so a change counts from the next query on. Code that asked
 * earlier and kept the answer does not notice. A new switch needs both halves.
 */
#pragma once

#include "config/edition/tolvanefactory.h"

namespace support {

/// The installed factory while it lives: the edition, with switches that a test may flip. They
/// start as the edition has them. For any other hook, derive from this class and override it.
class TestFactory : public TolvaneFactory {
public:
    // The class name in front calls the base version directly. A plain call would reach the
    // override below, which reads the very field that is being initialised.
    bool multimediaFeatures = TolvaneFactory::supportQR7MXDatabaseFeatures();
    bool networkVersion = TolvaneFactory::isNetworkVersion();
    bool usbMedium = TolvaneFactory::runsFromUSBMedium();
    bool incrementalUpdate = TolvaneFactory::supportIncrementalUpdate();
    bool smartSearch = TolvaneFactory::supportSmartSearchMode();
    bool fullTextInUserBooks = TolvaneFactory::alwaysUseFulltextSearchInBWBs();
    bool desk = TolvaneFactory::supportDesk();
    bool bookTables = TolvaneFactory::supportBooktables();
    bool userLinks = TolvaneFactory::supportUserLinks();
    bool userCatchwords = TolvaneFactory::supportUserCatchwords();
    bool russianText = TolvaneFactory::supportRussianText();
    bool halfBlankDividesWords = TolvaneFactory::ucsHalfBlankIsWordDivider();
    bool limitedMedia = TextviewerFactory::supportLimitedMedia();
    bool arrowBeforeLinks = TolvaneFactory::upArrowBeforeAnchor();
    bool dvdVersion = TolvaneFactory::isDVDVersion();
    int symbolFonts = TolvaneFactory::ucsFonts();

    // Some hooks are const and some are not, as the base declares them; `override` makes the
    // compiler reject a mismatch.
    bool supportQR7MXDatabaseFeatures() const override { return multimediaFeatures; }
    bool isNetworkVersion() override { return networkVersion; }
    bool runsFromUSBMedium() const override { return usbMedium; }
    bool supportIncrementalUpdate() const override { return incrementalUpdate; }
    bool supportSmartSearchMode() override { return smartSearch; }
    bool alwaysUseFulltextSearchInBWBs() override { return fullTextInUserBooks; }
    bool supportDesk() override { return desk; }
    bool supportBooktables() const override { return bookTables; }
    bool supportUserLinks() const override { return userLinks; }
    bool supportUserCatchwords() const override { return userCatchwords; }
    bool supportRussianText() const override { return russianText; }
    bool ucsHalfBlankIsWordDivider() const override { return halfBlankDividesWords; }
    bool supportLimitedMedia() const override { return limitedMedia; }
    bool upArrowBeforeAnchor() const override { return arrowBeforeLinks; }
    bool isDVDVersion() const override { return dvdVersion; }
    int ucsFonts() const override { return symbolFonts; }
};

}  // namespace support
