// The picture feed: a Cancel calls off the picture being prepared, and nothing prepared reaches the
// receiver once the feed is gone.
#include <gtest/gtest.h>

#include <QObject>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "QtTestSupport.h"
#include "shows/PictureFeed.h"

namespace {

using namespace std::chrono_literals;

// Prepares "slow" pictures until called off (or for five seconds at most, a decode that ignores
// the call), every other one at once; notes what it saw.
class CSlowLoader final : public ITextureLoader {
public:
    UserPictureUpload Prepare(const std::string& path, const std::atomic<bool>& cancel) const override {
        ++started;
        bool calledOff = cancel;
        if (path == "slow") {
            const auto end = std::chrono::steady_clock::now() + 5s;
            while (!(calledOff = cancel) && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(1ms);
        }
        {
            std::lock_guard lock(mutex);
            seen.push_back(path + (calledOff ? ": called off" : ": done"));
        }
        ++finished;
        UserPictureUpload picture;
        picture.path = path;
        return picture;
    }
    unsigned Load(const std::string&) override { return 0; }
    void Free(unsigned) override {}

    std::vector<std::string> Seen() const {
        std::lock_guard lock(mutex);
        return seen;
    }

    mutable std::atomic<int> started{0}, finished{0};
    mutable std::mutex mutex;
    mutable std::vector<std::string> seen;
};

// Waits without running the event loop, so nothing posted is delivered meanwhile.
bool WaitOffLoop(const std::atomic<int>& count, int value) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (count < value && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    return count >= value;
}

TEST(PictureFeed, CancelCallsOffThePictureBeingPreparedAndTheNextRequestRunsInFull) {
    CSlowLoader loader;
    QObject receiver;
    std::vector<int> delivered;
    CPictureFeed feed(loader, &receiver, [&](UserPictureUpload&, int tag) { delivered.push_back(tag); });
    feed.Request("slow", 1);
    ASSERT_TRUE(qttest::WaitFor([&] { return loader.started == 1; }));
    feed.Cancel();
    // Well before the five seconds a decode that ignored the call would take.
    ASSERT_TRUE(qttest::WaitFor([&] { return loader.finished == 1; }, 2000));
    feed.Request("next", 2);
    ASSERT_TRUE(qttest::WaitFor([&] { return !delivered.empty(); }));
    qttest::WaitFor([] { return false; }, 50);
    EXPECT_EQ(loader.Seen(), (std::vector<std::string>{"slow: called off", "next: done"}));
    EXPECT_EQ(delivered, std::vector<int>{2});
    EXPECT_EQ(feed.Pending(), 0);
}

TEST(PictureFeed, WhatWasPreparedAndNotYetDeliveredDiesWithTheFeed) {
    CSlowLoader loader;
    QObject receiver;
    int delivered = 0;
    {
        CPictureFeed feed(loader, &receiver, [&](UserPictureUpload&, int) { ++delivered; });
        feed.Request("quick", 1);
        feed.Request("slow", 2);
        // The second one has started: the first one's delivery is posted, and not yet run.
        ASSERT_TRUE(WaitOffLoop(loader.started, 2));
    }
    EXPECT_EQ(loader.Seen(), (std::vector<std::string>{"quick: done", "slow: called off"}));
    qttest::WaitFor([] { return false; }, 100);
    EXPECT_EQ(delivered, 0);
}

}  // namespace
