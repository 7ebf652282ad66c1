#pragma once

class QSettings;

/// The object behind the profile functions, opened when there is none yet.
QSettings* settings();
