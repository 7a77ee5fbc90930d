#pragma once
// The user's pictures shown in the tank: the saved picture list, its switches and interval, the
// slideshow that plays it and the feed that decodes its pictures. No widgets: the view owns it and
// steps it with its frame clock, the renderer reads the picture to show from it, and the background
// dialog only edits it. Changes are saved as they are made, and at the end.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/Slideshow.h"
#include "platform/MessageBox.h"
#include "shows/ListTickClock.h"
#include "shows/PictureFeed.h"

class QObject;

// The interval, in seconds as typed, of a show whose settings hold none (or hold it empty).
inline constexpr const char* kPictureIntervalUnsaved = "5";

class CPictureShow {
public:
    // The pictures become textures through `loader`; prepared pictures are handed over on
    // `receiver`'s thread (the interface thread).
    CPictureShow(std::unique_ptr<ITextureLoader> loader, QObject* receiver);
    // Saves what the user changed since the last save.
    ~CPictureShow();
    CPictureShow(const CPictureShow&) = delete;
    CPictureShow& operator=(const CPictureShow&) = delete;

    // Reads the list section of the settings file and asks for its pictures.
    void Load();
    // The frame clock: runs one tick of the show when kListTickMs have passed since the last one.
    void Step(std::int64_t nowMs);
    // One tick: the switch takes effect, the slideshow may move on, a change is saved.
    void Tick();

    // The edits of the background dialog; it calls Touched after a command of the user.
    // Asks for the picture; it joins the list when it has been decoded, off this thread.
    void AddImage(const std::string& path);
    void RemoveImage(int row);
    // Also the pictures still on their way.
    void RemoveAll();
    void SetOwnImage(bool on);
    void SetMode(int mode);
    void ClickRow(int row);
    void SetInterval(const std::string& text);
    // The user made an edit: from now on changes are saved, this one at once.
    void Touched();
    // Saves the section as it is (the dialog closing).
    void SaveSettings();
    // Saves the section when the user changed something and it differs from what was last saved.
    void SaveIfChanged();

    // The picture to draw in place of the floor and plants, when OwnPictureShown.
    unsigned CurrentTexture() const { return m_show.m_currentTexture; }
    // The switch is on (as of the last tick) and one of the list's pictures is current.
    bool OwnPictureShown() const { return m_ownImageInEffect && m_show.ShowsPicture(); }
    // "Use your own image" as the last tick applied it.
    bool OwnImageInEffect() const { return m_ownImageInEffect; }
    bool OwnImage() const { return m_ownImage; }
    const std::string& Interval() const { return m_interval; }
    CSlideshow& Slideshow() { return m_show; }
    const CSlideshow& Slideshow() const { return m_show; }
    // Pictures asked for that have not yet joined the list or failed.
    bool PicturesPending() const { return m_feed->Pending() > 0 || m_savedNext < m_saved.size(); }
    // The list as it is saved: the rows, then the pictures still on their way, then the saved
    // entries not read (but for those past the entries read at all, which the file keeps).
    std::vector<std::string> ListedPaths() const;

    // Called after every change the dialog must show (rows, marks, switches).
    std::function<void()> m_changed;
    // The window the edits come from (the background dialog): the messages about an edit, a
    // picture added that cannot load among them, stand over it. None: over the window the user is in.
    void SetMessageOwner(platform::MessageOwner owner) { m_messageOwner = owner; }

private:
    using SectionEntries = std::vector<std::pair<std::string, std::string>>;
    SectionEntries SettingsEntries() const;
    // Writes the section and remembers what the file now holds.
    void Write(SectionEntries entries);
    void Changed() {
        if (m_changed) m_changed();
    }
    void OnPicturePrepared(UserPictureUpload& picture, bool saved);
    void FeedSavedPictures();

    std::unique_ptr<ITextureLoader> m_loader;
    CSlideshow m_show;
    bool m_ownImage = false;
    bool m_ownImageInEffect = false;
    std::string m_interval = kPictureIntervalUnsaved;
    CListTickClock m_clock;
    SectionEntries m_savedEntries;  // the section as last read or saved
    // The user changed something since the start: only then are changes saved (pictures that
    // failed at the start stay in the file until the list is edited).
    bool m_touched = false;
    // The saved list, read at the start and fed to the decoder until ten have loaded.
    std::vector<std::string> m_saved;
    std::size_t m_savedNext = 0;
    bool m_saidFull = false;
    // Saved entries past those read, which stay in the file after the list's own through every
    // save: those left when ten had loaded, then as many more as the file names past the entries
    // read at all.
    std::vector<std::string> m_unread;
    int m_leftOut = 0;
    // Rows the start found but did not read under a count taken from the rows: no save writes over
    // them.
    platform::IniHeldRows m_held;
    platform::MessageOwner m_messageOwner;
    std::unique_ptr<CPictureFeed> m_feed;  // last: it prepares through the loader
};
