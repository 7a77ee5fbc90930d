#pragma once
// The environment the libraries below the program read, put in order before any of them reads it,
// so that none of them prints its own lines or leaves files behind where the environment is odd: a
// missing or unusable runtime directory (su, cron), or a relative HOME. Only what is unusable is
// replaced; what the user set and works stays.
#include <string>

namespace platform {

// A relative or empty HOME (which Qt, the sound server's client and the others read as they like)
// becomes the password database's home, the one they fall back on without HOME. True when changed.
bool SettleHome();

// Points XDG_RUNTIME_DIR at the program's own runtime directory (TempDir's FallbackRuntimeDir) when
// it is unset or names none that can serve. Qt would say so on every start and make one of its own
// in the temporary directory, and the sound server's client another, both left there. A Wayland
// display named relative to the old directory is named by its full path. True when changed.
bool SettleRuntimeDir();

// Both, in order. Call at the start of main, before any library and any thread.
void SettleEnvironment();

}  // namespace platform
