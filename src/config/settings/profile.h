#pragma once

#include <string>
#include <string_view>

// The per-user settings, addressed by section and key. Texts are Latin-1. The store opens on its
// first use; changes reach the disk from the event loop, and at the latest in `deinitSettings`.

/// Reopens the store and from now on keeps all sections below `keyName`. The profile path has no
/// say in where the file lies: that is QARL/tolvane.ini in the user's configuration folder. When
/// that or QARL.ini beside it is no plain file, or far too large for settings, neither is read nor
/// written: the store starts empty and keeps its values in memory, and every write reports false.
void initSettings(std::string_view profilePath, std::string_view keyName);
void initSettings();

/// Writes pending changes and closes the store.
void deinitSettings();

/// The default stands in for an absent key only: a stored text that is no number reads as 0.
int getProfileInt(std::string_view section, std::string_view key, int defaultValue);
/// The same, brought into [least, most]: a value written by hand may be any number at all.
int getProfileInt(std::string_view section, std::string_view key, int defaultValue, int least,
                  int most);
bool getProfileBool(std::string_view section, std::string_view key, bool defaultValue);
std::string getProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue = {});

/// False when the store cannot be written.
bool writeProfileInt(std::string_view section, std::string_view key, int value);
bool writeProfileBool(std::string_view section, std::string_view key, bool value);
bool writeProfileString(std::string_view section, std::string_view key, std::string_view value);

/// A text as the user typed it, in UTF-8, with every character. A text stored by
/// `writeProfileString` reads as its Latin-1 characters.
std::string getProfileText(std::string_view section, std::string_view key);
bool writeProfileText(std::string_view section, std::string_view key, std::string_view text);

/// A path as the file system spells it, whether `writeProfileString` stored its bytes or the
/// file was written by hand, in UTF-8.
std::string getProfilePath(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {});

/// The data directory: the setting database/host below the key name, else the same setting at the
/// top of the file, else "/opt/tolvane".
std::string getDatabasePath(const char* unused = nullptr);
