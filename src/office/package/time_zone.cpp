#include "office/package/time_zone.h"

#include <stdlib.h>

namespace trovane {

void NameTimeZoneOnce() {
    // The zone glibc takes when TZ is unset; a TZ the user set is left as it is.
    ::setenv("TZ", ":/etc/localtime", 0);
}

}  // namespace trovane
