#pragma once
// The program's private per-user directory for its settings file and short-lived files:
// $XDG_CACHE_HOME/quelvane/ (default ~/.cache/quelvane/). It is created with mode 0700; the cache
// and it may be symbolic links (the user's own, to another disk or a dotfile repository), and the
// directory they lead to must be owned by the user, not writable by others, and writable, so no
// other user can plant files or links in it or read the settings. When that cannot be had,
// $XDG_RUNTIME_DIR/quelvane/ is used, else a fresh directory made with mkdtemp for this run only:
// those must be real directories, not links.
#include <string>

namespace platform {

// The directory with a trailing '/', or an empty string when no private directory can be had.
std::string PrivateTempDir();

// The private directory that stands in for the cache's when that cannot be had or written:
// $XDG_RUNTIME_DIR/quelvane/, else the run's own fresh directory; empty when neither can be had.
std::string FallbackPrivateDir();
// $XDG_RUNTIME_DIR/quelvane/ when it is there as a private directory, without making anything: where
// runs kept their settings while the user's could not be written. Empty otherwise.
std::string RuntimeFallbackDir();

// Where the settings belong, $XDG_CACHE_HOME/quelvane/ (made when missing), when it is (or leads to)
// a directory of the user's that nobody else can write, whether or not the user can write it: a
// read-only one still holds what the user saved. Empty otherwise.
std::string SettingsHomeDir();
// That directory's name without a trailing '/', whatever is there, for messages; empty with no home.
std::string SettingsHomeName();

// The cache's base directory the program's own lies in ($XDG_CACHE_HOME, else ~/.cache), without a
// trailing '/'; empty with no home.
std::string CacheBaseDir();
// Where the program has no directory at all (it then says so and ends), the message it shows still
// needs fonts: a fresh directory for the libraries alone, under $TMPDIR where it can be written,
// else /tmp, removed at exit. Empty when none can be made.
std::string FreshLibrariesDir();
// From now on the program's own directory is looked for in the cache's base of this moment, whatever
// XDG_CACHE_HOME becomes: the libraries below the program may be given another cache. Release goes
// back to the environment's.
void KeepCacheBase();
void ReleaseCacheBase();

// Whether `path` can serve as the runtime directory ($XDG_RUNTIME_DIR) the libraries below the
// program expect: an absolute path to a real directory (not a link), owned by the user, mode 0700.
bool IsUsableRuntimeDir(const std::string& path);

// A runtime directory of the program's own for when $XDG_RUNTIME_DIR names none that can serve:
// "run" in the private directory in the cache, kept between runs, else the run's own fresh directory
// (removed with everything in it at exit). Empty when neither can be had.
std::string FallbackRuntimeDir();

// Creates (or truncates) a file for writing without following a symbolic link at path.
// Returns a file descriptor, or -1.
int CreateFileNoFollow(const std::string& path);

}  // namespace platform
