#pragma once

#include <string_view>

class KVBWidget;
class QWidget;

// Both ask for a file, add its extension, and tell the user when it cannot be written.

void saveMarkupAs(QWidget* parent, std::string_view markup);
void savePdfAs(QWidget* parent, KVBWidget& canvas, std::string_view footer);

void reportPrintFailure(QWidget* parent);
