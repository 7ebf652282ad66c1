#pragma once

#include <string>

#include "base/strings/textref.h"

/// An error box with one button.
void showInstallError(TextRef text);
void showInstallError(int messageId);

/// A path as it goes into a Latin-1 message.
std::string shownPath(TextRef path);

/// False, after telling the user, for a network administrator who has not given the password.
bool mayChangeBooks();
