#pragma once
// The check a sound file passes before it is handed to the audio layer: the waves sound comes out of
// a packed resource through a temporary file, so its bytes are read as any file's would be.
#include <cstddef>
#include <cstdint>

// True when `data` is a RIFF/WAVE file of uncompressed samples whose chunks all lie inside it and
// which has sound data to play.
bool IsPlayableWav(const std::uint8_t* data, std::size_t size);
