#pragma once

#include <string>
#include <string_view>

/// Shows the address in the configured web browser, or else in the first well-known one that is
/// installed. The browser gets it as one argument, never through a shell, and is not waited for.
///
/// False when no browser was started; with `showErrors` the user is then offered the settings
/// dialog. The same question comes later, on the thread of the windows, when the browser or the
/// desktop's opener ends without success right after its start (a remote-capable browser is
/// started once more instead).
///
/// An address without a scheme that begins with a letter or digit is taken for a host and given
/// "http://"; one of any scheme but http or https is refused without a word.
bool browseURL(const char* url, bool showErrors = true);

/// Whether the address is one of the web (http or https), and so may be handed to the browser as
/// it stands. Addresses come from books: any other scheme would have the desktop's opener show a
/// local file or run a script.
bool isWebAddress(std::string_view url);

/// What the setting browser/application means while it is not set: the desktop's own opener where
/// there is one.
std::string defaultBrowser();

/// The same, but only `browser` is tried when that is not null.
bool browseURLOnLinux(const char* url, const char* browser, bool showErrors);
