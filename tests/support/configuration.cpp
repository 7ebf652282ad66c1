/*
 * Sets up the process-wide settings, options and network role for a test, and clears them again
 * afterwards. Both functions work on the same globals, so what one test configures would reach the
 * next without the reset.
 */
#include "support/configuration.h"

#include "base/files/foldersharing.h"
#include "base/files/fullfilename.h"
#include "config/edition/reducededition.h"
#include "config/network/identificationserver.h"
#include "config/options/kelvooptions.h"
#include "config/settings/profile.h"
#include "storage/files/datafilenames.h"
#include "storage/files/mediafilenames.h"

namespace support {

std::string useDataDirectory(const std::string& folder) {
    makeFolder(folder);
    // The program creates it once in a run, and the tests before this one have deleted it.
    keepFolderPrivate(homePath(".tolvane"));
    initSettings(homePath(".tolvane"), "tolvane");
    // Comes after initSettings, which decides where the profile is kept.
    writeProfileString("database", "host", folder);
    forgetApplicationPath();

    isTolvaneQuelt = false;
    identifyServer.reset();
    C_IdentificationServer::setIdentifyPath(folder);
    globalKelvoOptions()->ReadOptions();
    return folder;
}

void resetConfiguration() {
    // The defaults are assigned into the existing object, so pointers to it stay valid; without
    // global options there is nothing to reset.
    if (COptionsSearch::getGlobalOptions())
        *globalKelvoOptions() = CKelvoOptions(CKelvoOptions::kDefaultSection);
    globalOrigTextSize = globalCurrentTextSize = -1;
    identifyServer.reset();
    isTolvaneQuelt = true;

    szNetworkPath().clear();
    setNetworkClientPath("");
    szMediaPath().clear();

    forgetApplicationPath();
    initSettings("", "");
    deinitSettings();
}

}  // namespace support
