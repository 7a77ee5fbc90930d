#pragma once
// The road from a scrambled "RCAD" resource to a plain file: the raw bytes are written to
// dir + name + ".ad", restored into dir + name + ".bmp" (".wav" for the name "Music"), and the
// caller loads the plain file and deletes both with DeleteTempFile.
//
// A resource that cannot be unpacked leaves no plain file behind and a line on standard error, so
// its one texture or sound stays empty and the program goes on.
#include <cstdint>
#include <string>
#include <vector>

// Buffers a caller keeps from one resource to the next, so that a run of them reuses its memory
// instead of taking (and faulting in) fresh memory for each.
struct RcadBuffers {
    std::vector<std::uint8_t> raw, scrambled, plain;
};

// 1 when resource `id` of type "RCAD" was written and unpacked; 0 when it is missing (no file is
// written) or could not be unpacked.
int ExtractRcadResource(int id, std::string dir, std::string name);
int ExtractRcadResource(int id, const std::string& dir, const std::string& name, RcadBuffers& buffers);

// The same for resource bytes already at hand.
int ExtractRcadBytes(const std::vector<std::uint8_t>& raw, const std::string& dir, const std::string& name);

// Restores dir + name + ".ad" into dir + name + ".bmp", or dir + "Music.wav" when `name` is exactly
// "Music". True when the plain file was written.
bool UnpackRcadFile(std::string dir, std::string name);
bool UnpackRcadFile(const std::string& dir, const std::string& name, RcadBuffers& buffers);

// A file that lives in memory only: where a resource's temporary file cannot be written (a full
// disk), its plain bytes go here and the loaders read them through Path() as they would the file.
class CMemoryFile {
public:
    CMemoryFile() = default;
    ~CMemoryFile();
    CMemoryFile(const CMemoryFile&) = delete;
    CMemoryFile& operator=(const CMemoryFile&) = delete;
    bool Fill(const std::vector<std::uint8_t>& bytes);
    // A path that opens the bytes, empty before Fill succeeds; valid while the object lives.
    std::string Path() const;

private:
    int m_fd = -1;
};

// The road of a resource that is read right away: unpacked as ExtractRcadResource does, and the
// path of the plain file returned. When a temporary file cannot be written there, the plain bytes
// are put in `memory` instead and its path is returned, said once per run on standard error. Empty
// for a damaged resource. The caller deletes dir + name + ".ad" and the plain file as ever.
std::string UnpackRcadForReading(int id, const std::string& dir, const std::string& name,
                                 RcadBuffers& buffers, CMemoryFile& memory);

// Deletes the file; a missing file is no error.
void DeleteTempFile(std::string path);
