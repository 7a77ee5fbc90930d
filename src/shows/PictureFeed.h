#pragma once
// Prepares the user's pictures on a thread of its own, one at a time in the order they were asked
// for, and hands each to the interface thread, where it becomes a texture. A big photo then never
// holds up the tank's frames, and only one picture is being decoded at any time.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "formats/Slideshow.h"

class QObject;

class CPictureFeed {
public:
    // Called on the receiver's thread with each prepared picture and the tag it was asked with.
    using Done = std::function<void(UserPictureUpload& picture, int tag)>;

    CPictureFeed(const ITextureLoader& loader, QObject* receiver, Done done);
    // Calls off the picture being prepared, if any; nothing more is handed over, not even what was
    // prepared and not yet delivered.
    ~CPictureFeed();
    CPictureFeed(const CPictureFeed&) = delete;
    CPictureFeed& operator=(const CPictureFeed&) = delete;

    void Request(const std::string& path, int tag);
    // Forgets every request not yet handed over and calls off the picture being prepared.
    void Cancel();
    // Requests not yet handed over, in order (interface thread).
    int Pending() const { return static_cast<int>(m_pending.size()); }
    const std::deque<std::string>& PendingPaths() const { return m_pending; }

private:
    struct Job {
        std::string path;
        int tag;
        std::uint64_t generation;
    };
    void Run();
    void Deliver(UserPictureUpload& picture, int tag, std::uint64_t generation);

    const ITextureLoader& m_loader;
    Done m_done;
    // Prepared pictures are delivered through it, on the receiver's thread; what is posted and not
    // yet delivered goes with it, so with the feed.
    std::unique_ptr<QObject> m_postbox;
    std::deque<std::string> m_pending;  // interface thread only
    std::uint64_t m_generation = 0;     // interface thread only

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stop = false;
    // The picture being prepared is no longer wanted; cleared as the next one is taken.
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;
};
