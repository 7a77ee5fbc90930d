#pragma once
// Mesa keeps the shaders it compiles in a cache on disk ($XDG_CACHE_HOME/mesa_shader_cache, else
// ~/.cache/mesa_shader_cache). Its writer thread maps an index file there and writes into the
// mapping: on a disk with no room left the pages cannot be had, and the kernel ends the whole
// process with SIGBUS. Where that directory cannot take the index, the cache is switched off
// through Mesa's own variables before any GL context reads them. The picture does not change: the
// cache only saves compiling the same shaders again next time.
#include <cstddef>
#include <string>

namespace platform {

// The room Mesa's cache index takes on disk: a 64-bit size and 65536 keys of 20 bytes.
inline constexpr std::size_t kShaderCacheIndexBytes = 8 + 65536 * 20;

// The directory Mesa would put its cache in, by the same rule Mesa follows; empty without a home.
std::string ShaderCacheBase();

// Whether `bytes` of disk can be had in `dir` (or, when it does not exist yet, in the nearest
// directory above it that does): a file of that size is reserved and removed again.
bool DirectoryTakesWrites(const std::string& dir, std::size_t bytes);

// Sets MESA_SHADER_CACHE_DISABLE (and MESA_GLSL_CACHE_DISABLE, its older name) to "true" when the
// cache's directory cannot take the index, unless the user set any of Mesa's cache variables.
// Says nothing. Returns true when it switched the cache off. Call before the first GL context.
bool KeepShaderCacheOffAFullDisk();

}  // namespace platform
