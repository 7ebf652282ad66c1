#pragma once

class ObjectPtr;
class QImage;

/// Loads a picture from the first place that has it in a form Qt decodes: the folder "data", the
/// application's packed file system, the book whose entry is on screen. Names come from books, so
/// one that leads out of the folder is not looked for there.
bool tryloadImage(const char* name, QImage& image);

/// Loads a picture of the object's book.
bool tryloadImage(const ObjectPtr& object, const char* name, QImage& image);
