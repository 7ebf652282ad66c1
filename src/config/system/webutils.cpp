#include "config/system/webutils.h"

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

bool open(const std::string& path, const char* url) {
    return takesRemoteRequests(path) ? openRemotely(path, url) : startProgram(path, {url});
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
    if (path && open(*path, address.c_str())) return true;

    if (showErrors) {
        UserPrompts::current().offerSettingsDialog(path ? kNotStartedQuestion : kNotFoundQuestion,
                                                   kErrorCaption);
    }
    return false;
}
