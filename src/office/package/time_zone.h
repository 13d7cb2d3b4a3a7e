// libzip turns the DOS time of every entry of every package it opens into a time_t by mktime,
// and glibc, while TZ is unset, looks at /etc/localtime again (a stat) on every call. Naming the
// same zone in TZ lets glibc read it once. To be called at the start of the program, before any
// thread runs, as it sets the environment.
#pragma once

namespace trovane {

void NameTimeZoneOnce();

}  // namespace trovane
