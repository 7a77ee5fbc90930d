#include "shows/PictureShow.h"

#include <algorithm>

#include "platform/MessageBox.h"
#include "settings/Settings.h"
#include "shows/ListWording.h"

namespace {
// Tags of the picture requests: the saved list, or the user's "Add Image".
constexpr int kSavedPicture = 0, kAddedPicture = 1;
// Entries of a saved list tried at most: a hand-edited count cannot keep the start busy for ever.
constexpr std::size_t kMaxSavedPictureEntries = 1000;

void SayLoadingError(const std::string& path, platform::MessageOwner owner = {}) {
    platform::ShowMessage("(" + path + ")" + "image loading error.", platform::kAppName, owner);
}
}  // namespace

CPictureShow::CPictureShow(std::unique_ptr<ITextureLoader> loader, QObject* receiver)
    : m_loader(std::move(loader)),
      m_show(*m_loader),
      m_feed(std::make_unique<CPictureFeed>(*m_loader, receiver, [this](UserPictureUpload& picture, int tag) {
          OnPicturePrepared(picture, tag == kSavedPicture);
      })) {}

CPictureShow::~CPictureShow() {
    // The program's end: whatever the user changed since the last save is kept.
    SaveIfChanged();
    m_feed.reset();
}

void CPictureShow::Load() {
    m_show.RemoveAll();
    // With what failed to be saved on top: the list stays as the user left it for the whole run.
    constexpr int kMaxEntries = static_cast<int>(kMaxSavedPictureEntries);
    const PictureListSettings saved = PictureListSettingsFrom(
        ReadSettingsSection(kCustomImagesSection, SettingsFilePath(), PictureListKeys(kMaxEntries),
                            PictureListTail(kMaxEntries)),
        kMaxEntries);
    m_ownImage = saved.ownImage;
    // The program writes a count with every save: rows under a count it cannot read were written by
    // hand. Past a count it wrote lie the rows of pictures removed, which are not worth a word.
    if (saved.countUnusable && (saved.count > 0 || saved.pastCount > 0)) {
        const std::string text =
            "The picture list is saved without an entry count (ImageSum) the program can read: the list is "
            "read "
            "from its rows up to the first one missing, ImageList" +
            std::to_string(saved.count) + ": " +
            Counted(static_cast<long long>(saved.paths.size()) + saved.leftOut, "picture", "pictures") + "." +
            RowsPastTheFirstMissing(saved.pastCount, "shown");
        platform::ShowMessage(text);
    }
    m_interval = saved.time.empty() ? kPictureIntervalUnsaved : saved.time;

    // Decoded off this thread, in order, until ten have loaded: the show starts on what is there
    // and each picture joins it as it arrives.
    m_saved = saved.paths;
    m_savedNext = 0;
    m_saidFull = false;
    m_unread.clear();
    m_leftOut = saved.leftOut;
    m_held = saved.held;
    FeedSavedPictures();

    // Of several saved modes the first of random, repeat all, repeat one holds; none is repeat one.
    m_show.m_mode = saved.random      ? CSlideshow::kRandom
                    : saved.repeatAll ? CSlideshow::kRepeatAll
                                      : CSlideshow::kRepeatOne;
    // The entries the list names, whether or not their pictures load: a row that names nothing counts
    // for none.
    if ((!saved.paths.empty() || saved.leftOut > 0) && m_ownImage) m_show.Start();
    Changed();
    m_savedEntries = SettingsEntries();
}

void CPictureShow::Step(std::int64_t nowMs) {
    if (m_clock.Due(nowMs)) Tick();
}

void CPictureShow::Tick() {
    m_ownImageInEffect = m_ownImage;
    if (m_show.Tick(m_interval)) Changed();
    // Catches what changes outside an edit (a picture that finished loading).
    SaveIfChanged();
}

void CPictureShow::AddImage(const std::string& path) {
    const int asked = m_show.Count() + m_feed->Pending();
    if (asked >= CSlideshow::kMaxImages) {
        platform::ShowMessage("The maximum number of background is: " + std::to_string(asked),
                              platform::kAppName, m_messageOwner);
        return;
    }
    // A path that could not be saved as it is never enters the list: it fails like a bad picture.
    if (HasLineBreak(path)) {
        m_show.Stop();
        SayLoadingError(path, m_messageOwner);
        Changed();
        return;
    }
    m_feed->Request(path, kAddedPicture);
}

void CPictureShow::RemoveImage(int row) {
    m_show.RemoveImage(row);
    Changed();
}

void CPictureShow::RemoveAll() {
    m_feed->Cancel();
    m_savedNext = m_saved.size();
    m_show.RemoveAll();
    // The saved list's reading ends here: what it leaves unread is said now if it was not yet.
    FeedSavedPictures();
    Changed();
}

void CPictureShow::SetOwnImage(bool on) {
    m_ownImage = on;
    if (on)
        m_show.Start();
    else if (m_show.m_slideshowOn)
        m_show.Stop();
    Changed();
}

void CPictureShow::SetMode(int mode) {
    if (mode < CSlideshow::kRepeatOne || mode > CSlideshow::kRandom) return;
    m_show.m_mode = mode;
    Changed();
}

void CPictureShow::ClickRow(int row) {
    m_show.ClickRow(row);
    Changed();
}

void CPictureShow::SetInterval(const std::string& text) {
    m_interval = text;
}

void CPictureShow::Touched() {
    m_touched = true;
    SaveIfChanged();
}

CPictureShow::SectionEntries CPictureShow::SettingsEntries() const {
    PictureListSettings settings;
    settings.random = m_show.m_mode == CSlideshow::kRandom;
    settings.repeatAll = m_show.m_mode == CSlideshow::kRepeatAll;
    settings.repeatOne = m_show.m_mode == CSlideshow::kRepeatOne;
    settings.ownImage = m_ownImage;
    settings.time = m_interval;
    settings.paths = ListedPaths();
    settings.leftOut = m_leftOut;
    settings.held = m_held;
    return PictureListEntries(settings);
}

void CPictureShow::SaveSettings() {
    Write(SettingsEntries());
}

void CPictureShow::SaveIfChanged() {
    // Nothing is written before the user changes something: a picture that failed at the start
    // (a drive not mounted yet) stays in the file.
    if (!m_touched) return;
    SectionEntries now = SettingsEntries();
    if (now != m_savedEntries) Write(std::move(now));
}

void CPictureShow::Write(SectionEntries entries) {
    // A failed save is said once and kept; it is written at the next save of the file or at exit.
    SaveSettingsSection(kCustomImagesSection, entries, IsPictureListKey,
                        PictureListKeptRows(ListedPaths().size(), m_leftOut,
                                            static_cast<int>(kMaxSavedPictureEntries), m_held),
                        SettingsFilePath());
    m_savedEntries = std::move(entries);
}

std::vector<std::string> CPictureShow::ListedPaths() const {
    std::vector<std::string> paths = m_show.Paths();
    paths.insert(paths.end(), m_feed->PendingPaths().begin(), m_feed->PendingPaths().end());
    // Saved entries not tried yet stay saved; an empty one could never load.
    for (std::size_t i = m_savedNext; i < m_saved.size(); ++i)
        if (!m_saved[i].empty() && !HasLineBreak(m_saved[i])) paths.push_back(m_saved[i]);
    paths.insert(paths.end(), m_unread.begin(), m_unread.end());
    return paths;
}

void CPictureShow::FeedSavedPictures() {
    while (m_savedNext < m_saved.size() && m_show.Count() + m_feed->Pending() < CSlideshow::kMaxImages) {
        const std::string& path = m_saved[m_savedNext++];
        if (HasLineBreak(path)) {
            SayLoadingError(path);
            continue;
        }
        m_feed->Request(path, kSavedPicture);
    }
    if (m_saidFull) return;
    // What is not read stays saved: the user has not removed it.
    const auto notShown = [](long long entries) {
        return "The other " + Counted(entries, "saved picture stays", "saved pictures stay") +
               " in the settings file and " + (entries == 1 ? "is" : "are") + " not shown.";
    };
    if (m_show.Count() >= CSlideshow::kMaxImages && (m_savedNext < m_saved.size() || m_leftOut > 0)) {
        m_saidFull = true;
        // A path with a NUL byte names no file and could not be written back: it goes, as it would
        // had it been tried.
        for (; m_savedNext < m_saved.size(); ++m_savedNext)
            if (!HasLineBreak(m_saved[m_savedNext])) m_unread.push_back(m_saved[m_savedNext]);
        const long long kept = static_cast<long long>(m_unread.size()) + m_leftOut;
        platform::ShowMessage("The maximum number of background is: " + std::to_string(m_show.Count()) +
                              (kept > 0 ? "\n" + notShown(kept) : std::string()));
    } else if (m_leftOut > 0 && m_savedNext == m_saved.size() && m_feed->Pending() == 0) {
        m_saidFull = true;
        platform::ShowMessage(
            "The picture list is saved with " +
            Counted(static_cast<long long>(m_saved.size()) + m_leftOut, "entry", "entries") +
            "; only those in its first " + std::to_string(kMaxSavedPictureEntries) + " rows are read. " +
            notShown(m_leftOut));
    }
}

void CPictureShow::OnPicturePrepared(UserPictureUpload& picture, bool saved) {
    const std::string path = picture.path;
    const unsigned texture = m_loader->Upload(picture);
    // A saved picture that fails does not stop the show the saved switch started.
    const CSlideshow::AddResult result =
        texture != 0 ? m_show.AddTexture(path, texture)
                     : (saved ? CSlideshow::AddResult::LoadFailed : m_show.AddTexture(path, 0));
    // The first picture of an empty list is shown at the next tick.
    if (result == CSlideshow::AddResult::Added && m_show.Count() == 1 && m_ownImage) m_show.Start();
    Changed();
    // Whatever arrived, room may have come free for the saved entries still waiting.
    FeedSavedPictures();
    // A picture the user added is the edit's: its failure stands over the window it came from.
    if (result == CSlideshow::AddResult::LoadFailed)
        SayLoadingError(path, saved ? platform::MessageOwner{} : m_messageOwner);
}
