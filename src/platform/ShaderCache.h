#pragma once
// Mesa keeps the shaders it compiles in a cache on disk. Its index is a file it maps and writes
// through the mapping: Mesa only sets the file's size, so its blocks are taken one page at a time as
// they are first written, and a disk that has filled meanwhile ends the whole process with SIGBUS.
// Before the first GL context, the program gives the index its full size with every block
// allocated, so no later filling of the disk can touch it; where that cannot be had, the cache is
// switched off through Mesa's own variables. The picture does not change: the cache only saves
// compiling the same shaders again next time.
#include <cstddef>
#include <string>

namespace platform {

// The index Mesa maps: a 64-bit size and 65536 keys of 20 bytes, all zero when new (no header).
inline constexpr std::size_t kShaderCacheIndexBytes = 8 + 65536 * 20;

// Where Mesa's cache would keep its index, by Mesa's own rule: under $MESA_SHADER_CACHE_DIR (else
// the old $MESA_GLSL_CACHE_DIR), else $XDG_CACHE_HOME even when empty, else the password database's
// home (not $HOME): ".../mesa_shader_cache/index". Empty when Mesa keeps no such index (switched off
// by the user, another layout asked for, or a set-user-id start).
std::string ShaderCacheIndexPath();

enum class ShaderCacheRoom {
    kLeftAlone,    // nothing to hold: no cache, or the user's own switch
    kHeld,         // the index has its full size on disk
    kSwitchedOff,  // the room could not be had, or the place is not the user's alone:
                   // MESA_SHADER_CACHE_DISABLE (and its old name) set
};

// Holds the room for Mesa's index as Mesa would lay it out (the directories Mesa would make, the
// index file at its full size, every block allocated; an index already there keeps its contents),
// else switches the cache off, leaving nothing of its own behind. The base, where its links lead,
// the cache directory and the index must be the user's own (open to nobody else, an access control
// list included), neither of the last two a link, and the way to the base one no other user can
// change (platform::WhyNotTheUsersAlone): another user may have planted a link where the cache lies
// in a shared place. Mesa's variables the user set stay the user's: their switch is never touched,
// and a directory they named is left alone where it merely has no room; one that is not theirs alone
// gets the cache switched off all the same, and `why` says so, for the one line the caller says.
// Says nothing itself. Call before the first GL context, and before any thread.
ShaderCacheRoom KeepShaderCacheOffAFullDisk(std::string* why = nullptr);

}  // namespace platform
