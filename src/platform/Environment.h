#pragma once
// Reading the process environment.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {

// Whether the environment variable `name` is set to something other than an empty text.
inline bool EnvironmentSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The home the libraries below the program (the D-Bus launcher, the sound server's client) make
// their files under, as they look it up: HOME, else the password database's home of the real user.
// Empty when neither names one.
inline std::string LibrariesHome() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace platform
