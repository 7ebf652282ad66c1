#pragma once

#include <string>

#include "base/strings/textref.h"

/// An error box with one button.
void showInstallError(TextRef text);
void showInstallError(int messageId);

/// False, after telling the user, for a network administrator who has not given the password.
bool mayChangeBooks();
