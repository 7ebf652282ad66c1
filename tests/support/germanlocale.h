#pragma once

namespace support {

/// While it lives, the process has the locale of our users, with its decimal comma. The locale is
/// compiled into the sandbox, so the machine need not have it.
class GermanLocale {
public:
    GermanLocale();
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;
    ~GermanLocale();
};

}  // namespace support
