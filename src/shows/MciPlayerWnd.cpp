#include "shows/MciPlayerWnd.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/MessageBox.h"
#include "shows/MusicShow.h"

float PlayerLevel(int volume) {
    return static_cast<float>(std::clamp(volume, kMusicVolumeMin, kMusicVolumeMax)) / kMusicVolumeMax;
}

QUrl LocalFileUrl(const std::string& path) {
    QByteArray absolute(path.data(), static_cast<qsizetype>(path.size()));
    if (!absolute.startsWith('/')) {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd)) absolute = QByteArray(cwd) + '/' + absolute;
    }
    // Percent-encoding keeps every byte, so the player opens the very file the list names.
    return QUrl::fromEncoded("file://" + absolute.toPercentEncoding("/"), QUrl::StrictMode);
}

CMciPlayerWnd::CMciPlayerWnd(QObject* parent) : QObject(parent) {}

CMciPlayerWnd::~CMciPlayerWnd() {
    Close();
    m_player.reset();
    m_output.reset();
    m_device.reset();
    m_fileName.clear();
}

void CMciPlayerWnd::SetFileName(const std::string& path) {
    m_fileName = path;
}

void CMciPlayerWnd::Fail(const QString& message) {
    // The owner stops at a failed track instead of moving on to the next.
    m_canPlay = false;
    m_ended = true;
    // One report per opening: a backend may signal the same failure more than once.
    if (m_failed) return;
    m_failed = true;
    // Reported from the event loop, never from inside the player's own signal or the owner's call:
    // a message box runs a loop of its own, in which the owner may replace this very player.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            if (m_onError)
                m_onError(message);
            else
                std::fprintf(stderr, "%s: %s\n", platform::kAppName, qPrintable(message));
        },
        Qt::QueuedConnection);
}

void CMciPlayerWnd::Open() {
    // The player of the previous file goes first, so there is never more than one.
    if (m_player) m_player->stop();
    m_player.reset();
    m_output.reset();
    m_device.reset();
    m_canPlay = false;
    m_ended = false;
    m_failed = false;

    // Nothing to play, nothing made: a program whose playlist is empty never starts the media
    // framework.
    if (m_fileName.empty()) return;

    // The name is used byte for byte: a file name that is not UTF-8 has no QString of its own.
    const QString path = QString::fromStdString(m_fileName);
    struct stat st {};
    if (stat(m_fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(m_fileName.c_str(), R_OK) != 0) {
        Fail(QStringLiteral("Cannot open \"%1\": the file does not exist or cannot be read.").arg(path));
        return;
    }

    m_player = std::make_unique<QMediaPlayer>();
    m_output = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_output.get());
    m_output->setVolume(PlayerLevel(m_volume));
    if (!m_player->isAvailable()) {
        Fail(QStringLiteral("Cannot play \"%1\": no media player is available.").arg(path));
        return;
    }
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia) m_ended = true;
                if (status == QMediaPlayer::InvalidMedia)
                    Fail(QStringLiteral("Cannot play \"%1\": not a playable audio file.")
                             .arg(QString::fromStdString(m_fileName)));
            });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) {
                Fail(QStringLiteral("Cannot play \"%1\": %2").arg(QString::fromStdString(m_fileName), text));
            });
    const QByteArray bytes(m_fileName.data(), static_cast<qsizetype>(m_fileName.size()));
    if (QString::fromUtf8(bytes).toUtf8() == bytes) {
        m_player->setSource(LocalFileUrl(m_fileName));
    } else {
        // The media framework turns a URL back into text on its way to the file, which loses a
        // name that is not UTF-8: such a file is opened here and handed over as a stream.
        const int fd = open(m_fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        m_device = std::make_unique<QFile>();
        if (fd < 0 || !m_device->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            if (fd >= 0) close(fd);
            m_device.reset();
            Fail(QStringLiteral("Cannot open \"%1\": the file does not exist or cannot be read.").arg(path));
            return;
        }
        m_player->setSourceDevice(m_device.get(), LocalFileUrl(m_fileName));
    }
    m_canPlay = m_player->error() == QMediaPlayer::NoError;
}

void CMciPlayerWnd::Play() {
    if (m_player && m_canPlay && !m_failed) m_player->play();
}

void CMciPlayerWnd::Stop() {
    if (m_player) m_player->stop();
}

void CMciPlayerWnd::Close() {
    // Closes the file; the player stays until the next opening replaces it.
    if (m_player) m_player->stop();
    m_canPlay = false;
}

void CMciPlayerWnd::Seek(int positionMs) {
    if (m_player && m_player->isSeekable()) m_player->setPosition(std::max(positionMs, 0));
}

int CMciPlayerWnd::GetPosition() {
    return m_player ? static_cast<int>(std::clamp<qint64>(m_player->position(), 0, INT32_MAX)) : 0;
}

int CMciPlayerWnd::GetLength() {
    return m_player ? static_cast<int>(std::clamp<qint64>(m_player->duration(), 0, INT32_MAX)) : 0;
}

void CMciPlayerWnd::SetVolume(int volume) {
    m_volume = volume;
    if (m_output) m_output->setVolume(PlayerLevel(volume));
}
