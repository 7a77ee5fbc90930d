#include "shows/PictureFeed.h"

#include <QMetaObject>
#include <QObject>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr int kFeedNice = 2;
}  // namespace

CPictureFeed::CPictureFeed(const ITextureLoader& loader, QObject* receiver, Done done)
    : m_loader(loader), m_done(std::move(done)), m_postbox(std::make_unique<QObject>()) {
    if (receiver) m_postbox->moveToThread(receiver->thread());
}

CPictureFeed::~CPictureFeed() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_cancel = true;
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void CPictureFeed::Request(const std::string& path, int tag) {
    m_pending.push_back(path);
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({path, tag, m_generation});
        // Started with the first picture: most runs have none.
        if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

void CPictureFeed::Cancel() {
    ++m_generation;
    m_pending.clear();
    std::lock_guard lock(m_mutex);
    m_jobs.clear();
    // A big photo would otherwise decode to its end for nothing.
    m_cancel = true;
}

void CPictureFeed::Run() {
    // Decoding leans a little towards the tank's frames on a busy machine; more than a little and
    // on a loaded one the pictures would not come at all.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kFeedNice);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Taken under the lock Cancel holds: a Cancel from now on is for this job.
            m_cancel = false;
        }
        auto picture = std::make_shared<UserPictureUpload>(m_loader.Prepare(job.path, m_cancel));
        picture->path = job.path;
        // Posted only while the feed lives; a picture called off is not posted at all.
        std::lock_guard lock(m_mutex);
        if (m_stop) return;
        if (m_cancel) continue;
        QMetaObject::invokeMethod(
            m_postbox.get(),
            [this, picture, tag = job.tag, generation = job.generation] {
                Deliver(*picture, tag, generation);
            },
            Qt::QueuedConnection);
    }
}

void CPictureFeed::Deliver(UserPictureUpload& picture, int tag, std::uint64_t generation) {
    if (generation != m_generation || m_pending.empty()) return;
    m_pending.pop_front();
    m_done(picture, tag);
}
