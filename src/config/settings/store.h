#pragma once

class QSettings;
class QString;

/// The object behind the profile functions, opened when there is none yet.
QSettings* settings();

/// Where the user's settings are stored, also while the store holds them in memory only.
QString settingsFileName();
