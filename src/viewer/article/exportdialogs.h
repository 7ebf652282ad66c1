#pragma once

#include <string_view>

#include <QString>

class KVBWidget;
class QWidget;

// Both ask for a file, proposing the entry's title as its name, add its extension, and tell the
// user when it cannot be written.

void saveMarkupAs(QWidget* parent, std::string_view markup, const QString& title);
void savePdfAs(QWidget* parent, KVBWidget& canvas, std::string_view footer, const QString& title);

void reportPrintFailure(QWidget* parent);
