#pragma once
// A player that plays nothing and is never at an end: what a music list or dialog needs to open
// when the test is not about the sound. Tests override the calls they watch.
#include <string>

#include "formats/MusicPlaylist.h"

class IdlePlayer : public IMediaPlayer {
public:
    void SetFileName(const std::string&) override {}
    void Open() override {}
    void Play() override {}
    void Stop() override {}
    void Close() override {}
    void Seek(int) override {}
    int GetPosition() override { return 0; }
    int GetLength() override { return 0; }
    void SetVolume(int) override {}
    int GetVolume() const override { return 1000; }
    bool CanPlay() const override { return false; }
    bool HasEnded() const override { return false; }
};
