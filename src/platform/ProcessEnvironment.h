#pragma once
// The environment the libraries below the program read, put in order before any of them reads it,
// so that none of them prints its own lines or leaves files behind where the environment is odd: a
// missing or unusable runtime directory (su, cron), a relative HOME, a sound stack that probes JACK
// with no JACK server about, or that would make its cookie in another user's home. Only what is
// unusable is replaced; what the user set and works stays.
#include <sys/types.h>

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

// Gives the libraries below the program (fontconfig, GStreamer, Mesa, Qt) a cache they can write where
// $XDG_CACHE_HOME (else ~/.cache) is none, or is not the user's own (another user's, open to others:
// TempDir's CacheBaseServes), so that none of them makes its files where another user could plant
// links: "cache" in the program's fallback directory, else a fresh directory of their own, removed
// at exit. Fontconfig, finding a font folder newer than the system's cache of it (as a fresh install
// leaves one), would otherwise say on every start that it has nowhere to write. A relative or empty
// XDG_CACHE_HOME, which the libraries read each their own way, names the cache's base by its full
// path. The program still finds its own directory where the user's cache is (KeepCacheBase). True
// when changed.
bool SettleCacheHome();

// GST_PLUGIN_FEATURE_RANK with JACK's output and input taken out of GStreamer's automatic choice,
// from the value `current` (null when unset). Empty when it stays as it is: the user ranked JACK's
// elements themselves.
std::string RanksWithoutJack(const char* current);

// JACK's client library, which the media player's automatic output tries when no sound server
// answers, makes /dev/shm/jack_db-<uid> (about 450 KB) and leaves it there. A JACK server makes it
// as well, so where it is missing no JACK server has run for this user and JACK's elements could
// not play: they are taken out of the choice (RanksWithoutJack). True when changed.
bool KeepJackUnprobed();

// The sound server's client, once it reaches a server, reads its cookie from $XDG_CONFIG_HOME/pulse/
// (else ~/.config/pulse/) or ~/.pulse-cookie, and where there is none makes one there, with the
// folders on the way. Where the nearest of those folders that is there is not `user`'s (root started
// with a user's HOME kept: su -m, sudo -E), they would be root's in that user's home, and the user's
// own sound clients could no longer read or make a cookie of their own: the client is given one in
// the program's fallback directory (PULSE_COOKIE) instead. A cookie there to read, or one the user
// names, stays. True when changed.
bool KeepPulseCookieOurs(uid_t user);

// All of them, in order, for the effective user. Call at the start of main, before any library and
// any thread.
void SettleEnvironment();

}  // namespace platform
