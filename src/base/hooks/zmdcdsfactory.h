#pragma once

#include <string>

#include "base/hooks/factoryincluder.h"

/// The media questions of editions that come on multimedia CDs. A null text means "none".
class ZMDCDsFactory {
public:
    // Where a medium lies.
    virtual int getMediaCategory(const char* mediaName) const = 0;
    virtual int getCDNr(const char* mediaName) const = 0;
    virtual int getStadtrundgaengeCDNr() const = 0;
    virtual int getSchuleCDNr() const = 0;
    virtual int getMumieCDNr() const { return 1; }
    virtual std::string getSoundsFileSystemName() const { return {}; }
    virtual std::string getSoundsFileSystemCheckName() const { return {}; }

    // Labels of the CDs and of the kinds of media.
    virtual const char* getCDLabelPrefix() const = 0;
    virtual std::string getCDLabel(int cdNumber) = 0;
    virtual const char* pictureLabel(const char* pictureName) = 0;
    virtual const char* wexPictureLabel() = 0;
    virtual const char* animaLabel() = 0;
    virtual const char* soundLabel() = 0;
    virtual const char* movieLabel(int number) = 0;
    virtual const char* stadtrundgangLabel() = 0;
    virtual const char* mumieLabel() { return ""; }

    // Panoramas.
    virtual bool isCD7QTVRByFileName(const char* /*fileName*/) const { return false; }
    virtual bool isQTVRByFileName(const char* /*fileName*/) const { return false; }

    // The variant of the edition, and the media it offers.
    virtual bool isPremiumVersion() const = 0;
    virtual bool isDVDVersion() const = 0;
    virtual bool isVX44Version() const { return false; }
    virtual bool supportLimitedMedia() const { return false; }
    virtual bool supportPictures() const { return true; }
    virtual bool supportOtherMediaThanPicturesOrText() const { return true; }
    virtual bool isEnabledMedia(const char* /*name*/) const { return true; }

protected:
    ~ZMDCDsFactory() = default;
};

/// Null while no factory is installed.
ZMDCDsFactory* zmdCDsFactory();
