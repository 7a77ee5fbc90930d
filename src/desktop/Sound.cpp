#include "desktop/Sound.h"

#include "formats/Wav.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace desktop {

namespace {

constexpr std::uint64_t kMaxWavFileSize = 64u << 20;

bool ReadSmallFile(const std::string& path, std::vector<std::uint8_t>& out) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::uint64_t>(st.st_size) <= kMaxWavFileSize;
    if (ok) out.resize(static_cast<std::size_t>(st.st_size));
    for (std::size_t got = 0; ok && got < out.size();) {
        const ssize_t n = read(fd, out.data() + got, out.size() - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else
            ok = n < 0 && errno == EINTR;
    }
    close(fd);
    return ok;
}

// The one sound of the program and the file it is still reading, if the caller asked for that file
// to go once loaded.
struct Player {
    QPointer<QSoundEffect> effect;
    std::string pendingRemoval;
    float volume = 1.0f;
};

void RemovePending();

Player& State() {
    static Player player;
    static const bool registered = [] {
        // Never leave the unpacked sound behind, however the program ends.
        std::atexit(RemovePending);
        return true;
    }();
    (void)registered;
    return player;
}

void RemovePending() {
    Player& s = State();
    if (!s.pendingRemoval.empty()) unlink(s.pendingRemoval.c_str());
    s.pendingRemoval.clear();
}

// Drops the current sound. Its pending file goes too, unless it is `keep`, which a new sound is
// about to read.
void Discard(const std::string& keep) {
    Player& s = State();
    if (s.effect) {
        s.effect->stop();
        delete s.effect.data();
    }
    if (s.pendingRemoval == keep) s.pendingRemoval.clear();
    RemovePending();
}

void FinishLoading(QSoundEffect* effect) {
    Player& s = State();
    if (s.effect != effect) return;
    const QSoundEffect::Status status = effect->status();
    if (status == QSoundEffect::Ready || status == QSoundEffect::Error) RemovePending();
}

}  // namespace

void PlayLoopingWav(const std::string& path, float volume, bool removeWhenLoaded) {
    Discard(path);
    Player& s = State();
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    std::vector<std::uint8_t> bytes;
    const bool playable = QCoreApplication::instance() && ReadSmallFile(path, bytes) &&
                          IsPlayableWav(bytes.data(), bytes.size()) &&
                          !QMediaDevices::defaultAudioOutput().isNull();
    if (!playable) {
        if (removeWhenLoaded) unlink(path.c_str());
        return;
    }

    static const bool hooked = [] {
        // Let the player go while the application is still whole, not among its children later.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { StopLoopingSound(); });
        return true;
    }();
    (void)hooked;

    auto* effect = new QSoundEffect(QCoreApplication::instance());
    effect->setLoopCount(QSoundEffect::Infinite);
    effect->setVolume(std::clamp(volume, 0.0f, 1.0f));
    if (removeWhenLoaded) {
        s.pendingRemoval = path;
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] { FinishLoading(effect); });
    }
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    effect->play();
    s.effect = effect;
    FinishLoading(effect);  // a sample already cached is ready at once
}

void StopLoopingSound() {
    Discard(std::string());
}

bool IsLoopingSoundActive() {
    return !State().effect.isNull();
}

void SetLoopingSoundVolume(float volume) {
    Player& s = State();
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    if (s.effect) s.effect->setVolume(s.volume);
}

float LoopingSoundVolume() {
    return State().volume;
}

}  // namespace desktop
