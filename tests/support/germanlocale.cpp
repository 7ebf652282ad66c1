/*
 * Switches the process to a German locale, whose decimal sign is a comma, while the object lives.
 * The locale is compiled into the sandbox, so the system need not have it installed.
 */
#include "support/germanlocale.h"

#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <clocale>
#include <cstdlib>

#include "support/sandbox.h"

namespace support {

GermanLocale::GermanLocale() {
    const std::string folder = sandboxPath("locales");
    makeFolder(folder);
    EXPECT_EQ(std::system(("localedef -i de_DE -f ISO-8859-1 '" + folder + "/de_DE'").c_str()), 0);

#ifdef __SANITIZE_ADDRESS__
    const __lsan::ScopedDisabler ignoreLeaks;  // The C library keeps what it makes of LOCPATH.
#endif
    // LOCPATH has to be set while setlocale searches; it is removed afterwards so that later
    // lookups and child processes do not see it.
    setenv("LOCPATH", folder.c_str(), 1);
    std::setlocale(LC_ALL, "de_DE");
    unsetenv("LOCPATH");
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

GermanLocale::~GermanLocale() {
    // Goes back to "C", whatever locale was set before.
    std::setlocale(LC_ALL, "C");
}

}  // namespace support
