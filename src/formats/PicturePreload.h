#pragma once
// The built-in pictures' way from the resources to the point where only the GL upload is left, run
// on a thread of its own while the view creates its window and GL context.
//
// Each picture takes the same road as ever: its resource is unpacked into its two temporary files,
// the picture is read back from the plain one, and both files are deleted. The GL calls stay with
// the view's thread, in their old order.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "formats/Bmp.h"
#include "formats/RcadResource.h"

// A picture read and decoded, waiting for its upload.
struct PreparedPicture {
    bool mipmapped = false;
    bool read = false;  // false: the file was missing or not a picture, so the texture stays empty
    // Mipmapped pictures: the colour-keyed RGBA image first, then its smaller levels when its sides
    // are powers of two (otherwise the uploader builds them).
    std::vector<RgbaLevel> levels;
    // Single-level pictures: the file, and its upload prepared for a driver that takes 512 texels
    // on a side (every driver the program runs on); `uploadReady` is false when it could not be.
    BmpImage image;
    TextureUpload upload;
    bool uploadReady = false;
};

// The largest texture size the single-level uploads are prepared for ahead of the GL context.
inline constexpr int kPreparedTextureLimit = 512;

// Reads the file at `path` as LoadMipmappedTexture or LoadTexture would, without touching GL.
PreparedPicture ReadMipmappedPicture(const std::string& path);
PreparedPicture ReadSinglePicture(const std::string& path);

// One built-in picture's whole road, here and now: resource `id` unpacked into dir + name + ".ad" and
// ".bmp", read as above, both files deleted. A picture that cannot be read, or that runs out of
// memory, comes back not read.
PreparedPicture ReadBuiltInPicture(const std::string& dir, int id, const std::string& name, bool mipmapped,
                                   RcadBuffers& buffers);

class CPicturePreload {
public:
    struct Request {
        int id = 0;  // the RCAD resource number
        std::string name;
        bool mipmapped = false;
    };

    // Starts the road of every request, in their order, with the temporary files in `dir`.
    CPicturePreload(std::string dir, std::vector<Request> requests);
    // Stops after the picture in hand (whose files it still deletes) and waits for the thread.
    ~CPicturePreload();
    CPicturePreload(const CPicturePreload&) = delete;
    CPicturePreload& operator=(const CPicturePreload&) = delete;

    // Request `index`'s picture, once it is ready. A picture is handed out once: asked for again, or
    // for an index past the requests, the answer is a picture that was not read.
    PreparedPicture Take(std::size_t index);

private:
    PreparedPicture Prepare(const Request& request);
    void Run();

    const std::string m_dir;
    const std::vector<Request> m_requests;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::vector<std::optional<PreparedPicture>> m_done;  // guarded by m_mutex
    std::vector<bool> m_taken;                           // guarded by m_mutex
    std::size_t m_next = 0;                              // the first not yet begun; guarded by m_mutex
    RcadBuffers m_buffers;                               // the reading side's own
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
