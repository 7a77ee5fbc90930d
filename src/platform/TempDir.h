#pragma once
// The program's private per-user directory for its settings file and short-lived files:
// $XDG_CACHE_HOME/quelvane/ (default ~/.cache/quelvane/). It is created with mode 0700 and must be
// a real directory owned by the user, not a symbolic link, and writable, so no other user can
// plant files or links in it or read the settings. When that cannot be had, $XDG_RUNTIME_DIR/quelvane/
// is used, else a fresh directory made with mkdtemp for this run only.
#include <string>

namespace platform {

// The directory with a trailing '/', or an empty string when no private directory can be had.
std::string PrivateTempDir();

// Creates (or truncates) a file for writing without following a symbolic link at path.
// Returns a file descriptor, or -1.
int CreateFileNoFollow(const std::string& path);

}  // namespace platform
