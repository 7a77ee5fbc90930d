#pragma once
// Reading the process environment.
#include <cstdlib>

namespace platform {

// Whether the environment variable `name` is set to something other than an empty text.
inline bool EnvironmentSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace platform
