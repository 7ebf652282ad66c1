/*
 * Sets up the global state that showing entries relies on and takes part of it down again in the
 * destructor. The image factory is swapped first and the old one kept, so that the destructor can
 * put it back. Loading the styles is a step of its own, which also serves for later changes of the
 * settings.
 */
#include "viewer/displaysetup.h"

#include "config/options/kelvooptions.h"
#include "facade/kelvoserver.h"
#include "view/document/guilabeldrawer.h"
#include "view/document/utfdocument.h"
#include "view/images/imageserver.h"
#include "view/services/dingbatserver.h"
#include "viewer/images/kvbimage.h"
#include "viewer/tooltips/utftooltipmanager.h"

namespace {

RefPtr<GUIImage> newKVBImage() {
    return makeRef<KVBImage>();
}

}  // namespace

DisplaySetup::DisplaySetup() : previousImageFactory_(GUIImage::setFactory(newKVBImage)) {
    styleTable_.setDefaults(builtInStyleDefaults());
    reloadStyles();

    globals_.setObjectServer(std::make_unique<KELVOServer>());
    // The image server is built on the object server, which therefore has to be in place first.
    globals_.setImageServer(std::make_unique<ImageServer>(*globals_.objectServer()));
    globals_.setDingbatServer(std::make_unique<DingbatServer>());
    // From the start, so that the first tooltip too knows the window that the mouse is over.
    UTFTooltipManager::install();
}

DisplaySetup::~DisplaySetup() {
    UTFTooltipManager::uninstall();
    GUIImage::setFactory(previousImageFactory_);
}

void DisplaySetup::reloadStyles() {
    if (StyleTable* table = StyleTable::global()) table->resetStyle();
    const COptionsMarker& options = globalKelvoOptions()->markerOptions;
    UTFDocument::setImportantStyle(options.GetImportantPartColored(),
                                   options.GetImportantPartUnderlined());
    GUILabelDrawer::releaseSharedDocument();
}
