/*
 * Reads a list of pictures ahead of need on one background thread and hands each over on request.
 * Run claims requests in order through m_next, prepares each one with the lock released and stores
 * it in m_done under m_mutex; Take waits on m_ready for its slot and moves the picture out. Where
 * no thread could be started, Take itself claims and prepares requests with the same counter and
 * slots.
 */
#include "formats/PicturePreload.h"

#include <new>
#include <system_error>
#include <utility>

#include "formats/RcadResource.h"

PreparedPicture ReadMipmappedPicture(const std::string& path) {
    PreparedPicture picture;
    picture.mipmapped = true;
    BmpInfoHeader info;
    std::vector<std::uint8_t> rgba = MakeColourKeyedRgba(path, info);
    if (rgba.empty()) return picture;
    try {
        std::vector<RgbaLevel> smaller = HalveRgbaLevels(rgba.data(), info.width, info.height);
        // Room for every level is had before rgba is moved, so the pushes below never reallocate
        // and a bad_alloc here still leaves rgba whole for the handler.
        picture.levels.reserve(1 + smaller.size());
        picture.levels.push_back(RgbaLevel{info.width, info.height, std::move(rgba)});
        for (RgbaLevel& level : smaller) picture.levels.push_back(std::move(level));
    } catch (const std::bad_alloc&) {
        // Only the image itself then; the uploader builds the levels.
        picture.levels.clear();
        if (rgba.empty()) return picture;
        picture.levels.push_back(RgbaLevel{info.width, info.height, std::move(rgba)});
    }
    picture.read = true;
    return picture;
}

PreparedPicture ReadSinglePicture(const std::string& path) {
    PreparedPicture picture;
    if (!ReadBmpFile(path, picture.image)) return picture;
    // Set before the upload is prepared: running out of memory below costs only uploadReady, and
    // the image is still handed back.
    picture.read = true;
    try {
        picture.upload = PrepareTextureUpload(picture.image, kPreparedTextureLimit);
        picture.uploadReady = true;
    } catch (const std::bad_alloc&) {
        picture.upload = TextureUpload{};
    }
    return picture;
}

CPicturePreload::CPicturePreload(std::string dir, std::vector<Request> requests)
    : m_dir(std::move(dir)),
      m_requests(std::move(requests)),
      m_done(m_requests.size()),
      m_taken(m_requests.size(), false) {
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: Take does each picture's road itself.
    }
}

CPicturePreload::~CPicturePreload() {
    // Run looks at the flag only between pictures, so the join may last as long as one
    // preparation. It must end before the members Run uses are destroyed.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

PreparedPicture ReadBuiltInPicture(const std::string& dir, int id, const std::string& name, bool mipmapped,
                                   RcadBuffers& buffers) {
    const std::string raw = dir + name + ".ad";
    const std::string path = dir + name + ".bmp";
    PreparedPicture picture;
    try {
        // Lives past the read but is gone before the files are deleted below.
        CMemoryFile memory;
        const std::string from = UnpackRcadForReading(id, dir, name, buffers, memory);
        if (!from.empty()) picture = mipmapped ? ReadMipmappedPicture(from) : ReadSinglePicture(from);
    } catch (const std::bad_alloc&) {
        // Nothing may leave the reading thread: the texture stays empty, as for a picture not there.
        picture = PreparedPicture{};
    }
    // Reached after a good read, an empty `from` and a bad_alloc alike.
    DeleteTempFile(raw);
    DeleteTempFile(path);
    return picture;
}

PreparedPicture CPicturePreload::Prepare(const Request& request) {
    return ReadBuiltInPicture(m_dir, request.id, request.name, request.mipmapped, m_buffers);
}

void CPicturePreload::Run() {
    for (;;) {
        std::size_t index;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop || m_next >= m_requests.size()) return;
            index = m_next++;
        }
        // Prepared outside the lock, so Take can collect finished pictures meanwhile.
        PreparedPicture picture = Prepare(m_requests[index]);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done[index] = std::move(picture);
        }
        m_ready.notify_all();
    }
}

PreparedPicture CPicturePreload::Take(std::size_t index) {
    if (index >= m_requests.size()) return {};
    std::unique_lock<std::mutex> lock(m_mutex);
    // A first Take(2) prepares 0, 1 and 2; a later Take(1) then finds its slot filled.
    if (!m_thread.joinable() && index >= m_next) {
        // Without the thread the pictures are read here, each in its turn.
        while (m_next <= index) {
            const std::size_t next = m_next++;
            lock.unlock();
            PreparedPicture picture = Prepare(m_requests[next]);
            lock.lock();
            m_done[next] = std::move(picture);
        }
    }
    // Must come before the wait: a taken slot is empty and is never filled again, so waiting on it
    // would not end.
    if (m_taken[index]) return {};
    m_ready.wait(lock, [&] { return m_done[index].has_value(); });
    m_taken[index] = true;
    PreparedPicture picture = std::move(*m_done[index]);
    m_done[index].reset();
    return picture;
}
