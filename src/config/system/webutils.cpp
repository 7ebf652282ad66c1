#include "config/system/webutils.h"

#include <chrono>

#include <QCoreApplication>

#include "base/hooks/userprompts.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "config/settings/profile.h"
#include "config/system/externalprogram.h"

namespace {

constexpr const char* kSection = "browser";
constexpr const char* kWellKnownBrowsers[] = {"firefox",  "konqueror", "mozilla",
                                              "netscape", "opera",     "galeon"};

constexpr const char* kErrorCaption = "Tolvane Fehler";
constexpr const char* kNotFoundQuestion =
    "Es konnte kein Web-Browser gefunden werden. \n"
    "Wollen Sie die Konfiguration für den Web-Browser jetzt ändern?"_l1;
constexpr const char* kNotStartedQuestion =
    "Es konnte kein Web-Browser gestartet werden. \n"
    "Wollen Sie die Konfiguration für den Web-Browser jetzt ändern?"_l1;

std::optional<std::string> findBrowser() {
    // An empty entry of the settings dialog is no browser of the user's own.
    const std::string configured = getProfilePath(kSection, "application", {});
    if (auto path = findProgram(configured.empty() ? defaultBrowser() : configured)) return path;
    for (const char* name : kWellKnownBrowsers) {
        if (auto path = findProgram(name)) return path;
    }
    return std::nullopt;
}

/// Books give their home page as "www.example.com/..." as often as with a scheme.
bool namesAHost(std::string_view url) {
    if (url.empty() || !ascii::isAlnum(static_cast<unsigned char>(url.front()))) return false;
    const std::size_t colon = url.find(':');
    return colon == url.npos || url.find_first_of("/?#") < colon;
}

/// The address the browser is given; empty when it is refused.
std::string webAddressOf(std::string_view url) {
    if (isWebAddress(url)) return std::string(url);
    if (namesAHost(url)) return "http://" + std::string(url);
    return {};
}

/// A browser or the desktop's opener that ends without success this soon after its start has shown
/// nothing; one that ends so later had shown the page, and was closed or stopped since.
constexpr std::chrono::seconds kGivingUpAtOnce{10};

/// Asks about the browser settings, once for all the starts made before the answer: clicks given
/// while the opener was still on its way fail together, and the user has answered them already.
/// On the thread of the windows alone.
void offerSettingsDialog(const char* question, std::chrono::steady_clock::time_point started =
                                                   std::chrono::steady_clock::now()) {
    static bool asking = false;
    static std::chrono::steady_clock::time_point answered{};
    if (asking || started < answered) return;

    asking = true;
    UserPrompts::current().offerSettingsDialog(question, kErrorCaption);
    asking = false;
    answered = std::chrono::steady_clock::now();
}

/// Starts the program with the address alone. The desktop's opener hands the address on and ends,
/// so its failure shows only in how it ends, after this call has returned true; the question then
/// waits on the thread of the windows.
bool openPlainly(const std::string& path, const char* url, bool showErrors) {
    if (!showErrors) return startProgram(path, {url});

    const auto started = std::chrono::steady_clock::now();
    return startProgram(path, {url}, [started] {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application || std::chrono::steady_clock::now() - started > kGivingUpAtOnce) return;
        QMetaObject::invokeMethod(
            application, [started] { offerSettingsDialog(kNotStartedQuestion, started); },
            Qt::QueuedConnection);
    });
}

bool takesRemoteRequests(std::string_view path) {
    return path.ends_with("netscape") || path.ends_with("mozilla");
}

std::vector<std::string> configuredArguments() {
    std::vector<std::string> words;
    splitIntoFields(getProfileString(kSection, "arguments"), " ", words);
    std::erase(words, "");
    return words;
}

/// The request is a small command, whose punctuation the address must not add to.
std::string remoteRequest(std::string_view url) {
    std::string request = "openurl(";
    for (char c : url) {
        switch (c) {
            case ',': request += "%2C"; break;
            case '(': request += "%28"; break;
            case ')': request += "%29"; break;
            default: request += c;
        }
    }
    return request + ", new-window)";
}

/// Asks a browser that is running already, and starts a new one when there is none to answer.
bool openRemotely(const std::string& path, const char* url) {
    std::vector<std::string> remote = configuredArguments();
    std::vector<std::string> plain = remote;
    remote.insert(remote.end(), {"-remote", remoteRequest(url)});
    plain.emplace_back(url);

    const auto startPlainly = [path, plain] { return startProgram(path, plain); };
    return startProgram(path, remote, startPlainly) || startPlainly();
}

bool open(const std::string& path, const char* url, bool showErrors) {
    return takesRemoteRequests(path) ? openRemotely(path, url) : openPlainly(path, url, showErrors);
}

}  // namespace

bool isWebAddress(std::string_view url) {
    return ascii::startsWithIgnoringCase(url, "http:") ||
           ascii::startsWithIgnoringCase(url, "https:");
}

std::string defaultBrowser() {
    return firstInstalled({"xdg-open", "firefox"});
}

bool browseURL(const char* url, bool showErrors) {
    return browseURLOnLinux(url, nullptr, showErrors);
}

bool browseURLOnLinux(const char* url, const char* browser, bool showErrors) {
    const std::string address = url ? webAddressOf(url) : std::string();
    if (address.empty()) return false;

    const auto path = browser ? findProgram(browser) : findBrowser();
    if (path && open(*path, address.c_str(), showErrors)) return true;

    if (showErrors) offerSettingsDialog(path ? kNotStartedQuestion : kNotFoundQuestion);
    return false;
}
