/*
 * Installs the edition's factory and answers the calls that need more than a constant. The first
 * `FactoryIncluder` creates the factory, whose constructor makes it the current instance, and the
 * last one to go deletes it. Message boxes pass through here in both directions: flags become an
 * icon and buttons for `UserPrompts`, and its answer becomes a numeric code.
 */
#include "config/edition/tolvanefactory.h"

#include <algorithm>

#include "base/hooks/userprompts.h"
#include "base/util/ascii.h"
#include "config/settings/profile.h"
#include "storage/files/datafilenames.h"

namespace {

constexpr std::string_view kApplicationPictures[] = {"warn.bmp", "speaker.bmp", "speakers.bmp",
                                                     "del.bmp", "euro.bmp"};

// A plain pointer, so that it is ready before any constructor runs and stays until the last holder
// has gone.
TolvaneFactory* tolvaneFactory_ = nullptr;

UserPrompts::Icon iconOf(unsigned flags) {
    // The masked value is compared as a whole, so a warning is recognised only if its flag lies
    // within the bits of the error and question flags.
    switch (flags & (kMessageError | kMessageQuestion)) {
        case kMessageError: return UserPrompts::Icon::Error;
        case kMessageQuestion: return UserPrompts::Icon::Question;
        case kMessageWarning: return UserPrompts::Icon::Warning;
        default: return UserPrompts::Icon::Information;
    }
}

UserPrompts::Buttons buttonsOf(unsigned flags) {
    // Both bits are looked at, and anything other than exactly the yes-no value gets the OK
    // button.
    const bool yesNo = (flags & (kMessageOk | kMessageYesNo)) == kMessageYesNo;
    return yesNo ? UserPrompts::Buttons::YesNo : UserPrompts::Buttons::Ok;
}

int codeOf(UserPrompts::Answer answer) {
    switch (answer) {
        case UserPrompts::Answer::Ok: return kAnswerOk;
        case UserPrompts::Answer::Yes: return kAnswerYes;
        case UserPrompts::Answer::No: return kAnswerNo;
        default: return kAnswerNone;
    }
}

}  // namespace

int FactoryIncluder::refCount_ = 0;

FactoryIncluder::FactoryIncluder() {
    if (!tolvaneFactory_) tolvaneFactory_ = new TolvaneFactory;
    ++refCount_;
}

FactoryIncluder::~FactoryIncluder() {
    // The pointer is cleared before the destructor runs, so a later includer creates a new
    // factory.
    if (--refCount_ == 0) delete std::exchange(tolvaneFactory_, nullptr);
}

// The previous instance has to be read before the body installs this one.
TolvaneFactory::TolvaneFactory() : replaced_(instance()) {
    setInstance(this);
}

// Factories have to go in the reverse order of their creation. Were the older of two destroyed
// first, the younger would later reinstall a factory that no longer exists.
TolvaneFactory::~TolvaneFactory() {
    setInstance(replaced_);
}

const char* TolvaneFactory::applicationPath() const {
    // An earlier answer stays valid for as long as it is still true.
    if (std::string path = getDatabasePath(); path != applicationPath_)
        applicationPath_ = std::move(path);
    // The pointer holds until a later call finds a different path.
    return applicationPath_.c_str();
}

const char* TolvaneFactory::updatesPath() {
    return holdUpdatesPath(GetFullReadFileName(""));
}

bool TolvaneFactory::isFileStoredInApplicationFileSystem(const char* name) const {
    // The whole name has to match: "WARN.BMP" does, "data/warn.bmp" does not.
    return name && std::ranges::any_of(kApplicationPictures, [name](std::string_view picture) {
               return ascii::equalsIgnoringCase(name, picture);
           });
}

int TolvaneFactory::messageBoxImpl(const char* text, const char* caption, unsigned flags) {
    return codeOf(
        UserPrompts::current().showMessage(text, caption, iconOf(flags), buttonsOf(flags)));
}

int TolvaneFactory::utf8MessageBoxImpl(const char* text, const char* caption, unsigned flags) {
    return codeOf(
        UserPrompts::current().showUtf8Message(text, caption, iconOf(flags), buttonsOf(flags)));
}
