#pragma once
// The program's private per-user directory for its settings file and short-lived files:
// $XDG_CACHE_HOME/quelvane/ (default ~/.cache/quelvane/). It is created with mode 0700; the cache
// and it may be symbolic links (the user's own, to another disk or a dotfile repository), and the
// directories they lead to, the cache's and the program's, must be the user's own (IsTheUsersOwn),
// and the program's writable, so no other user can plant files or links in them, swap the program's
// directory for one of theirs or read the settings; nor may any folder on the way to them let another
// user rename what lies in it (WhyNotTheUsersAlone). When that cannot be had,
// $XDG_RUNTIME_DIR/quelvane/ is used, else a fresh directory made with mkdtemp for this run only:
// those must be real directories, not links.
#include <sys/types.h>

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

// Whether `path` lies in the run's own fresh directory, which goes with everything in it at exit.
bool IsInTheRunsOwnDir(const std::string& path);

// Where the settings belong, $XDG_CACHE_HOME/quelvane/ (made when missing), when it is (or leads to)
// a directory of the user's that nobody else can write, in a cache that is the user's own too,
// whether or not the user can write it: a read-only one still holds what the user saved. Empty
// otherwise.
std::string SettingsHomeDir();
// That directory's name without a trailing '/', whatever is there, for messages; empty with no home.
std::string SettingsHomeName();
// Why SettingsHomeDir() has none, for the line that says where the settings go instead: the folder
// and what is wrong with it ("/home/me/.cache leads to /tmp, which is open to others"). Empty when
// there is one, or no home.
std::string SettingsHomeRefusal();

// The cache's base directory the program's own lies in ($XDG_CACHE_HOME, else ~/.cache), without a
// trailing '/'; empty with no home.
std::string CacheBaseDir();
// Whether that directory can hold the caches of the libraries below the program: it is (or leads to)
// a directory of the user's own that the user can write, made when missing (in a directory of the
// user's or the system's, never in another user's).
bool CacheBaseServes();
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

// Whether the file or directory open as `fd` is the user's own, as every place the program keeps its
// files in must be: owned by the effective user (by root when root runs the program) and writable by
// nobody else, through its mode or an entry of its access control list (the list's mask permitting).
// Writable by the user's private group counts as the user's alone (a folder made under a umask of
// 002, where each user has a group of their own): the user's own group, with no other member and no
// other account's own group.
bool IsTheUsersOwn(int fd);

// Whether what `owner` owns counts as the user's or the system's, which alone may then rename or
// replace what lies in it: the effective user and root. Inside a user namespace that maps only some
// users (a sandbox, `unshare -r`), what belongs to users it does not map, the system's folders among
// them, shows as the overflow user; it counts as the system's there, as the sandbox shows it.
bool IsTheUsersOrTheSystems(uid_t owner);

// Why the directory at `path`, where its links lead, is not the user's alone, in the words of the
// line that says so: it is another user's or open to others (as IsTheUsersOwn), or the way to it lets
// another user put something else in its place: a folder on the way (after following links) that is
// theirs, or that they may write and is not sticky, or a link of theirs ("/srv/shared/me lies in
// /srv/shared, which is open to others"). Empty when it is the user's alone, or is no directory.
std::string WhyNotTheUsersAlone(const std::string& path);

// Creates (or truncates) a file for writing without following a symbolic link at path.
// Returns a file descriptor, or -1.
int CreateFileNoFollow(const std::string& path);

}  // namespace platform
