#pragma once
// The music's media player: one player for the current file at a time, on Qt Multimedia; no
// widgets. Without an audio device it plays nothing and fails nothing: a file that cannot be
// played (found missing at once, or undecodable once it plays) ends and can no longer play, and
// the failure is handed to the owner once per opening.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

#include "formats/MusicPlaylist.h"

class QAudioOutput;
class QFile;
class QMediaPlayer;

// The player's level for a music volume (shows/MusicShow.h): 0 at its least, 1 (full) at its most.
float PlayerLevel(int volume);
// A file URL naming the file with exactly these bytes (relative to the working directory when not
// absolute), whatever their encoding.
QUrl LocalFileUrl(const std::string& path);

class CMciPlayerWnd : public QObject, public IMediaPlayer {
public:
    explicit CMciPlayerWnd(QObject* parent = nullptr);
    ~CMciPlayerWnd() override;

    void SetFileName(const std::string& path) override;
    void Open() override;
    void Play() override;
    void Stop() override;
    void Close() override;
    void Seek(int positionMs) override;
    int GetPosition() override;
    int GetLength() override;
    void SetVolume(int volume) override;
    int GetVolume() const override { return m_volume; }
    bool CanPlay() const override { return m_canPlay; }
    bool HasEnded() const override { return m_ended; }

    // Whether a player exists now: one per opening of a file, none before the first or for an
    // empty file name.
    bool HasPlayer() const { return m_player != nullptr; }
    const std::string& FileName() const { return m_fileName; }

    // Gets the text of every failure: the file could not be opened, or playing it failed.
    std::function<void(const QString& message)> m_onError;

private:
    void Fail(const QString& message);

    int m_volume = 1000;
    bool m_canPlay = false;
    bool m_ended = false;
    bool m_failed = false;
    std::string m_fileName;
    std::unique_ptr<QFile> m_device;  // the open file, for a name the framework cannot take
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
};
