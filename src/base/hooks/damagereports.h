#pragma once

#include <string>

#include "base/hooks/upcall.h"

/// Where the readers of book files tell that a file is damaged: a header, count, offset or bound
/// failed its check, or the file ended early. The book database implements it; until then nothing
/// is said. A reader may tell the same file again and again: saying it once is the implementation's
/// part.
class DamageReports : public Upcall<DamageReports> {
public:
    virtual void fileDamaged(const std::string& /*path*/) {}
};
