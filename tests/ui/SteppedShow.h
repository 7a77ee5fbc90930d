#pragma once
// The user's picture show and music as the view keeps them, for the dialogs' tests: loaded at once
// and stepped by a clock of their own, as the view's frames step them. They outlive the dialogs
// that edit them, and save what changed when they go.
#include <QTimer>

#include <chrono>
#include <memory>

#include "shows/MusicShow.h"
#include "shows/PictureShow.h"

namespace steppedshow {
inline std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace steppedshow

class SteppedShow {
public:
    explicit SteppedShow(std::unique_ptr<ITextureLoader> loader) : m_show(std::move(loader), nullptr) {
        m_show.Load();
        QObject::connect(&m_clock, &QTimer::timeout, [this] { m_show.Step(steppedshow::NowMs()); });
        m_clock.start(40);
    }
    ~SteppedShow() { m_clock.stop(); }
    operator CPictureShow&() { return m_show; }
    CPictureShow& Show() { return m_show; }

private:
    QTimer m_clock;
    CPictureShow m_show;
};

// The music, through `player` (the real one when null).
class SteppedMusic {
public:
    explicit SteppedMusic(IMediaPlayer* player = nullptr) : m_show(player) {
        m_show.Load();
        QObject::connect(&m_clock, &QTimer::timeout, [this] { m_show.Step(steppedshow::NowMs()); });
        m_clock.start(40);
    }
    ~SteppedMusic() { m_clock.stop(); }
    operator CMusicShow&() { return m_show; }
    CMusicShow& Show() { return m_show; }

private:
    QTimer m_clock;
    CMusicShow m_show;
};
