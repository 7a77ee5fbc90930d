#pragma once
// The user's picture show as the view keeps it, for the background dialog's tests: loaded at once
// and stepped by a clock of its own, as the view's frames step it. It outlives the dialog that edits
// it, and saves what the user changed when it goes.
#include <QTimer>

#include <chrono>
#include <memory>

#include "scene/PictureShow.h"

class SteppedShow {
public:
    explicit SteppedShow(std::unique_ptr<ITextureLoader> loader) : m_show(std::move(loader), nullptr) {
        m_show.Load();
        QObject::connect(&m_clock, &QTimer::timeout, [this] {
            m_show.Step(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count());
        });
        m_clock.start(40);
    }
    ~SteppedShow() { m_clock.stop(); }
    operator CPictureShow&() { return m_show; }
    CPictureShow& Show() { return m_show; }

private:
    QTimer m_clock;
    CPictureShow m_show;
};
