// The music and background dialogs, the lamp switch, the playlist list and the media player, driven
// with real mouse and key events; the settings sections they read are written hostile on purpose.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "settings/Settings.h"
#include "ui/LedButton.h"
#include "shows/MciPlayerWnd.h"
#include "ui/ModelessDialogs.h"

#include "ui/PlaylistCtrl.h"
#include "formats/PictureDecoder.h"
#include "formats/Slideshow.h"
#include "render/UserPictureTextures.h"

#include "SteppedShow.h"

namespace {

using qttest::Grab;
using qttest::Keep;
using qttest::WaitFor;

// Keeps what a block prints on standard error out of the run's output: for the media framework's
// complaints where a test plays on purpose without a sound device.
struct KeptStderr {
    // Holds the capture for the life of the object and throws the text away at the end, also when
    // a failed ASSERT leaves the test early. GoogleTest allows one capture of standard error at a
    // time, so a test using this must not start another while it lives.
    KeptStderr() { testing::internal::CaptureStderr(); }
    ~KeptStderr() { testing::internal::GetCapturedStderr(); }
};

// Runs the event loop for at least the given time whatever happens. Use it to show that nothing
// happens or to let a posted command arrive; where there is a condition to wait for, WaitFor is
// quicker and says whether it came.
void Pump(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Counts matches that do not overlap, since the search goes on behind each match: "aa" is found
// once in "aaa". The text looked for must not be empty, or the search would not advance.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// A scratch folder of picture and sound files for one test.
struct Files {
    // The folder's name joins the process number and a running number, so test processes running
    // side by side, and several of these objects in one process, do not share files.
    Files() {
        dir = std::filesystem::temp_directory_path() /
              ("quelvane-own-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir);
    }
    // Removes the folder with whatever the test put in it, so the paths handed out must not be
    // used after this object is gone.
    ~Files() { std::filesystem::remove_all(dir); }
    // Writes a real 16 by 16 picture of one colour and returns its full path. A file that cannot
    // be saved fails the test but still gives a path.
    std::string Picture(const std::string& name, QColor colour = QColor(200, 40, 200)) const {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = (dir / name).string();
        // The format is taken from the last part of the name in capitals, so "b.BMP" is saved as
        // BMP and "c.Jpg" becomes JPG, which is passed on as JPEG. This lets the tests use odd
        // spellings of the extension over valid contents.
        const QString format = QString::fromStdString(name).section('.', -1).toUpper();
        EXPECT_TRUE(image.save(QString::fromStdString(path),
                               format == "JPG" ? "JPEG" : format.toLatin1().constData()));
        return path;
    }
    // Stores the bytes unchanged under a name that is also taken byte for byte, so it can make
    // damaged files and names that are not UTF-8. The stream is a temporary, closed at the end of
    // its statement, so the file is complete before the path is returned.
    std::string Bytes(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A short mono sine tone as 16-bit PCM.
    std::string Tone(const std::string& name, int ms) const {
        // At 8000 samples a second, 50 ms give 400 samples, and at two bytes each 800 bytes of
        // sound.
        const int rate = 8000, samples = rate * ms / 1000;
        std::string data;
        for (int i = 0; i < samples; ++i) {
            const auto v = static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate));
            data.push_back(static_cast<char>(v & 0xFF));
            data.push_back(static_cast<char>((v >> 8) & 0xFF));
        }
        // RIFF numbers are stored lowest byte first; shifting them out by hand gives that order on
        // any machine.
        auto u32 = [](std::uint32_t v) {
            return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                               static_cast<char>(v >> 24)};
        };
        auto u16 = [](std::uint16_t v) {
            return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
        };
        // The first length counts what follows it, 36 header bytes plus the sound, so 836 for a 50
        // ms tone. The format block says plain PCM, one channel, 8000 samples and 16000 bytes a
        // second, 2 bytes a sample, 16 bits. The contents are WAV whatever extension the name has.
        const std::string wav = "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                                u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(data.size()) +
                                data;
        return Bytes(name, wav);
    }
    std::filesystem::path dir;
    // Shared by the objects of the whole process, which is what keeps their folders apart.
    static inline int serial = 0;
};

// Textures numbered from 1, tracked while alive; only files that pass the picture check load.
class CheckingLoader : public ITextureLoader {
public:
    // The set belongs to the test and must outlive the loader, because textures are still freed
    // when the show goes away. That is why the tests declare it before the show.
    explicit CheckingLoader(std::set<unsigned>* live) : m_live(live) {}
    unsigned Load(const std::string& path) override {
        std::vector<std::uint8_t> bytes;
        // Runs the program's own reading and checking of a picture but uploads nothing, so
        // refusals are real while no graphics context is needed. A refused file gives 0, the
        // number that means no texture, and leaves the set untouched.
        if (!ReadUserPictureFile(path, bytes) || !CheckUserPicture(bytes)) return 0;
        m_live->insert(m_next);
        return m_next++;
    }
    void Free(unsigned texture) override { m_live->erase(texture); }

private:
    std::set<unsigned>* m_live;
    unsigned m_next = 1;
};

// A player without sound that notes what it was told. Time does not pass in it: the position stays
// 0 and a track ends when a test sets ended, so the tests decide when the playlist moves on.
class FakePlayer : public IMediaPlayer {
public:
    void SetFileName(const std::string& path) override { file = path; }
    void Open() override {
        // A file counts as playable if it exists as a regular file; an empty name, a missing file
        // or a folder does not. Its contents are not looked at.
        canPlay = !file.empty() && std::filesystem::is_regular_file(file);
        ended = false;
    }
    // Each start adds the file set at that moment, so the list shows both the order of the tracks
    // and how often one was started.
    void Play() override { played.push_back(file); }
    void Stop() override {}
    void Close() override { canPlay = false; }
    void Seek(int) override {}
    int GetPosition() override { return 0; }
    int GetLength() override { return 1000; }
    void SetVolume(int v) override { volume = v; }
    int GetVolume() const override { return volume; }
    bool CanPlay() const override { return canPlay; }
    bool HasEnded() const override { return ended; }
    std::string file;
    std::vector<std::string> played;
    int volume = 1000;
    bool canPlay = false, ended = false;
};

std::string Value(const char* section, const std::string& key) {
    return platform::IniReadString(section, key, "<none>", SettingsFilePath());
}

// Removes the section first, so no key of an earlier test survives; an empty list leaves no
// section and the dialogs start on their defaults. A failed ASSERT here ends just this helper, and
// the test goes on with the failure noted.
void WriteSection(const char* section, const std::vector<std::pair<std::string, std::string>>& keys) {
    platform::IniDeleteSection(section, SettingsFilePath());
    for (const auto& [k, v] : keys)
        ASSERT_TRUE(platform::IniWriteString(section, k, v, SettingsFilePath())) << k;
}

// In the coordinates of the list's viewport, so clicks at this point have to be sent to viewport()
// and not to the list itself.
QPoint RowCentre(QTreeWidget& list, int row) {
    return list.visualItemRect(list.topLevelItem(row)).center();
}

// Column 0 holds the paths; in the background list column 1 holds the ON or OFF of the picture
// being shown.
std::vector<std::string> Rows(QTreeWidget& list, int column = 0) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        rows.push_back(list.topLevelItem(i)->text(column).toStdString());
    return rows;
}

// ---------------------------------------------------------------------------------------------------

TEST(BackgroundDlg, ButtonsLampsAndListDriveTheSlideshow) {
    // Starts from no section at all, so the values checked right after Create are the dialog's
    // defaults: repeat one lit and an interval of 5.
    WriteSection(kCustomImagesSection, {});
    Files files;
    const std::vector<std::string> pictures = {files.Picture("a.png"), files.Picture("b.BMP"),
                                               files.Picture("c.Jpg")};
    // Declared before the show so that it is still there when the show and its loader are
    // destroyed. Its size is the number of textures alive at the moment.
    std::set<unsigned> live;
    SteppedShow dlgShow(std::make_unique<CheckingLoader>(&live));
    CBackgroundSettingsDlg dlg(nullptr, dlgShow);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Quelvane - Background Settings"));
    EXPECT_EQ(dlg.CaptionText(), QStringLiteral("Custom Backgrounds(V1.9.1)"));
    EXPECT_TRUE(dlg.m_repeatOneLed.GetCheck());
    EXPECT_EQ(dlg.IntervalText(), QStringLiteral("5"));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.m_interval->text(), QStringLiteral("5"));

    std::size_t asked = 0;
    // Stands in for the file chooser, which would block the test, and hands out the three pictures
    // in turn, one for each click on Add.
    dlg.m_askForFile = [&] { return QString::fromStdString(pictures[asked++ % pictures.size()]); };
    for (int i = 0; i < 3; ++i) QTest::mouseClick(&dlg.m_addButton, Qt::LeftButton);
    // Adding a picture returns before it has been loaded, so the rows and textures are compared
    // once nothing is pending.
    ASSERT_TRUE(WaitFor([&] { return !dlg.PicturesPending(); }));
    EXPECT_EQ(Rows(*dlg.m_list), pictures);
    EXPECT_EQ(Rows(*dlg.m_list, 1), (std::vector<std::string>{"OFF", "OFF", "OFF"}));
    EXPECT_EQ(live.size(), 3u);

    // The lamp posts its command; the next tick shows row 0 and raises the flag.
    QTest::mouseClick(&dlg.m_ownImageLed, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return dlg.Slideshow().m_slideshowOn; }));
    ASSERT_TRUE(WaitFor(
        [&] { return dlg.PictureShow().OwnImageInEffect() && dlg.m_list->topLevelItem(0)->text(1) == "ON"; },
        400));
    // Ties the three views together: the flag in the list, the texture in effect and row 0 of the
    // slideshow have to agree.
    EXPECT_EQ(dlg.CurrentTexture(), dlg.Slideshow().TextureOf(0));

    // Mode lamps are exclusive, and a click on the lit one keeps it lit.
    QTest::mouseClick(&dlg.m_repeatAllLed, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return dlg.Slideshow().m_mode == CSlideshow::kRepeatAll; }));
    EXPECT_FALSE(dlg.m_repeatOneLed.GetCheck());
    QTest::mouseClick(&dlg.m_repeatAllLed, Qt::LeftButton);
    // The lamp's command is posted, so the second click has had no effect yet when mouseClick
    // returns. The pause lets it arrive before checking that the lamp stayed lit.
    Pump(50);
    EXPECT_TRUE(dlg.m_repeatAllLed.GetCheck());
    EXPECT_FALSE(dlg.m_randomLed.GetCheck());

    // A click on a row makes it current at once.
    QTest::mouseClick(dlg.m_list->viewport(), Qt::LeftButton, {}, RowCentre(*dlg.m_list, 2));
    // Compared without waiting: the click has to switch the picture itself instead of leaving it
    // to the next tick.
    EXPECT_EQ(dlg.CurrentTexture(), dlg.Slideshow().TextureOf(2));
    EXPECT_EQ(Rows(*dlg.m_list, 1), (std::vector<std::string>{"OFF", "OFF", "ON"}));
    Keep(Grab(dlg), "background-dialog");

    // Removing the selected row frees its texture and makes row 0 current.
    const unsigned removed = dlg.Slideshow().TextureOf(2);
    QTest::mouseClick(&dlg.m_removeButton, Qt::LeftButton);
    EXPECT_EQ(Rows(*dlg.m_list), (std::vector<std::string>{pictures[0], pictures[1]}));
    EXPECT_EQ(live.count(removed), 0u);
    EXPECT_EQ(dlg.CurrentTexture(), dlg.Slideshow().TextureOf(0));

    // The field holds 5, the x is refused and the 7 is appended, which gives 57. The same number
    // is looked for in the file further down.
    QTest::keyClicks(dlg.m_interval, "x7");
    EXPECT_EQ(dlg.m_interval->text(), QStringLiteral("57")) << "digits only";

    // Enter leaves it open; Esc hides it and saves the section; the show goes on while hidden.
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    // Esc both hides the dialog and writes the section. The mode is stored as separate switches,
    // so repeat all shows as CycImage 1 beside RepeatImage 0, and the sum is 2 because one of the
    // three pictures was removed.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(Value(kCustomImagesSection, "OwnImage"), "1");
    EXPECT_EQ(Value(kCustomImagesSection, "CycImage"), "1");
    EXPECT_EQ(Value(kCustomImagesSection, "RepeatImage"), "0");
    EXPECT_EQ(Value(kCustomImagesSection, "ImageTime"), "57");
    EXPECT_EQ(Value(kCustomImagesSection, "ImageSum"), "2");
    EXPECT_EQ(Value(kCustomImagesSection, "ImageList1"), pictures[1]);
    // Taken after the dialog is hidden, so a later change can come just from a clock that keeps
    // running without the window.
    const int ticks = dlg.Slideshow().m_tickCount;
    EXPECT_TRUE(WaitFor([&] { return dlg.Slideshow().m_tickCount != ticks; }, 1000));

    // Back at the next start, shown and running.
    std::set<unsigned> live2;
    // A second show and dialog read the file the first one saved, with a texture set of their own
    // so the two are not mixed up. Its pictures load in the background again, hence the wait
    // before the rows are compared.
    SteppedShow againShow(std::make_unique<CheckingLoader>(&live2));
    CBackgroundSettingsDlg again(nullptr, againShow);
    again.Create();
    ASSERT_TRUE(WaitFor([&] { return !again.PicturesPending(); }));
    EXPECT_EQ(Rows(*again.m_list), (std::vector<std::string>{pictures[0], pictures[1]}));
    EXPECT_TRUE(again.Slideshow().m_slideshowOn);
    EXPECT_EQ(again.Slideshow().m_mode, CSlideshow::kRepeatAll);

    // The painted close cross hides it too and saves; "Remove All" frees everything.
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    // The cross is painted and not a widget, so there is nothing to click but a place. Taking that
    // from the frame's own layout keeps the click on it if the dialog's size changes.
    const QPoint cross = CSkinFrame::Layout(again.size(), again.ClientRect().size(), 50).closeCross.center();
    QTest::mouseClick(&again, Qt::LeftButton, {}, cross);
    EXPECT_FALSE(again.isVisible());
    QTest::mouseClick(&again.m_removeAllButton, Qt::LeftButton);
    EXPECT_TRUE(live2.empty());
    // 0 means that no texture is current, as with a loader that refused a file.
    EXPECT_EQ(again.CurrentTexture(), 0u);
}

// Feeds the dialog one damaged section after another and compares the rows, the textures alive and
// the number of messages. The rule tested: a picture that loads gets a row, one that was named but
// fails gets one message, and an entry that names nothing gets neither.
TEST(BackgroundDlg, HostileCustomImagesSectionsLoadWhatIsSoundAndSayWhatIsNot) {
    Files files;
    const std::string good = files.Picture("good.png");
    const std::string tabbed = files.Picture("tab\there \x01.png");
    const std::string longName = files.Picture(std::string(150, 'n') + ".png");
    const std::string text = files.Bytes("words.jpg", "not a picture at all");
    // The first 60 bytes of a valid PNG: the start looks right, so the file is not refused for its
    // signature, but the picture data are cut off.
    const std::string truncated = [&] {
        QFile f(QString::fromStdString(good));
        f.open(QIODevice::ReadOnly);
        return files.Bytes("half.png", f.readAll().left(60).toStdString());
    }();
    // The damaged files that once took the program down or spun it: a BMP whose pixels lie past
    // its end, a JPEG ending on a segment it does not hold.
    auto bytesOf = [](const std::string& path) {
        QFile f(QString::fromStdString(path));
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    };
    std::string bmp = bytesOf(files.Picture("whole.bmp"));
    // Bytes 10 to 13 of a BMP give the place where its pixels start. Read lowest byte first, the
    // new value is 0x7FFF0000, far beyond this small file. The length 4 is given because the zero
    // bytes would otherwise end the string.
    bmp.replace(10, 4, std::string("\x00\x00\xff\x7f", 4));
    const std::string farPixels = files.Bytes("far.bmp", bmp);
    std::string jpeg = bytesOf(files.Picture("whole.jpg"));
    // The two bytes of the end marker make way for a segment header that announces 64 bytes, with
    // nothing after it. Here too the length has to be given, because of the zero byte inside.
    jpeg.replace(jpeg.size() - 2, 2, std::string("\xff\xe1\x00\x40", 4));
    const std::string segmentAtEnd = files.Bytes("segment.jpg", jpeg);
    // The sum is too large for a 32-bit number, while twelve entries really exist. Ten rows and
    // one message are expected. The entries all name the same file, so the case also shows that a
    // picture may be listed more than once.
    std::vector<std::pair<std::string, std::string>> twelve = {{"ImageSum", "99999999999999999"}};
    for (int i = 0; i < 12; ++i) twelve.emplace_back("ImageList" + std::to_string(i), good);
    // Twelve saved, two of the first ten gone: the eleventh and twelfth take their places.
    std::vector<std::pair<std::string, std::string>> gaps = {{"ImageSum", "12"}};
    std::vector<std::string> gapRows;
    // Entries 2 and 5 point to a file that is not there. The other ten load, so the list is just
    // full and the limit is not mentioned: two load errors and no message about the maximum.
    for (int i = 0; i < 12; ++i) {
        const std::string path = i == 2 || i == 5 ? files.dir.string() + "/moved.png"
                                                  : files.Picture("g" + std::to_string(i) + ".png");
        gaps.emplace_back("ImageList" + std::to_string(i), path);
        if (i != 2 && i != 5) gapRows.push_back(path);
    }
    // One more entry than before makes eleven that would load for ten places, so the same two
    // errors are now joined by one message about the maximum.
    std::vector<std::pair<std::string, std::string>> thirteen = gaps;
    thirteen[0].second = "13";
    thirteen.emplace_back("ImageList12", good);

    // rows is the list expected after loading; the two numbers say how often each message may
    // appear in what the dialog printed.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> keys;
        std::vector<std::string> rows;
        int loadErrors;
        int maxMessages;
    } cases[] = {
        {"huge sum", twelve, std::vector<std::string>(10, good), 0, 1},
        {"failures leave room for later entries", gaps, gapRows, 2, 0},
        {"more than ten left said once", thirteen, gapRows, 2, 1},
        // An entry with no key or an empty path names nothing: skipped without a message.
        {"missing keys", {{"ImageSum", "3"}, {"ImageList1", good}}, {good}, 0, 0},
        {"sum far beyond its one entry", {{"ImageSum", "2147483647"}, {"ImageList0", good}}, {good}, 0, 0},
        {"empty path", {{"ImageSum", "2"}, {"ImageList0", ""}, {"ImageList1", good}}, {good}, 0, 0},
        // A count that cannot be read is taken from the rows.
        {"negative sum", {{"ImageSum", "-4"}, {"ImageList0", good}}, {good}, 0, 0},
        {"not a number", {{"ImageSum", "lots"}, {"ImageList0", good}}, {good}, 0, 0},
        {"control characters kept whole",
         {{"ImageSum", "2"}, {"ImageList0", tabbed}, {"ImageList1", "\x02\x7f"}},
         {tabbed},
         1,
         0},
        {"long path kept whole", {{"ImageSum", "1"}, {"ImageList0", longName}}, {longName}, 0, 0},
        {"malformed and unreadable",
         {{"ImageSum", "6"},
          {"ImageList0", text},
          {"ImageList1", truncated},
          {"ImageList2", files.dir.string()},
          {"ImageList3", farPixels},
          {"ImageList4", segmentAtEnd},
          {"ImageList5", good}},
         {good},
         5,
         0},
    };
    // Each case starts with a rewritten section, an empty texture set and a dialog of its own, so
    // what one damaged section leaves behind cannot reach the next.
    for (const auto& c : cases) {
        WriteSection(kCustomImagesSection, c.keys);
        std::set<unsigned> live;
        // The capture starts before the dialog is made and is read after it is gone, so messages
        // from loading and from the end are both counted. The texture set is checked at that point
        // as well, when the dialog must have freed what it loaded.
        testing::internal::CaptureStderr();
        {
            SteppedShow dlgShow(std::make_unique<CheckingLoader>(&live));
            CBackgroundSettingsDlg dlg(nullptr, dlgShow);
            dlg.Create();
            EXPECT_TRUE(WaitFor([&] { return !dlg.PicturesPending(); })) << c.name;
            EXPECT_EQ(Rows(*dlg.m_list), c.rows) << c.name;
            EXPECT_EQ(live.size(), c.rows.size()) << c.name;
            // None of the sections names a mode or an interval, so both have to be at their
            // defaults however damaged the rest is.
            EXPECT_TRUE(dlg.m_repeatOneLed.GetCheck()) << c.name;
            EXPECT_EQ(dlg.IntervalText(), QStringLiteral("5")) << c.name;
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Count(err, "image loading error."), c.loadErrors) << c.name << "\n" << err;
        EXPECT_EQ(Count(err, "The maximum number of background is: 10"), c.maxMessages) << c.name << "\n"
                                                                                        << err;
        EXPECT_TRUE(live.empty()) << "textures freed with the dialog: " << c.name;
    }
}

TEST(BackgroundDlg, PicturesStillOnTheirWayAreSavedWithTheList) {
    Files files;
    const std::vector<std::string> paths = {files.Picture("a.png"), files.Picture("b.png"),
                                            files.Picture("c.png")};
    WriteSection(
        kCustomImagesSection,
        {{"ImageSum", "3"}, {"ImageList0", paths[0]}, {"ImageList1", paths[1]}, {"ImageList2", paths[2]}});
    std::set<unsigned> live;
    SteppedShow dlgShow(std::make_unique<CheckingLoader>(&live));
    CBackgroundSettingsDlg dlg(nullptr, dlgShow);
    dlg.Create();
    // Saved before any picture arrived (a quit during the start): nothing is lost.
    EXPECT_TRUE(dlg.PicturesPending());
    // Saves while the list is still empty on screen. The file has to be written from the pictures
    // asked for, not from the rows that have arrived, or quitting early would lose them.
    dlg.SaveSettings();
    EXPECT_EQ(Value(kCustomImagesSection, "ImageSum"), "3");
    EXPECT_EQ(Value(kCustomImagesSection, "ImageList2"), paths[2]);
    ASSERT_TRUE(WaitFor([&] { return !dlg.PicturesPending(); }));
    EXPECT_EQ(Rows(*dlg.m_list), paths);
    // "Remove All" also drops pictures still on their way.
    dlg.m_askForFile = [&] { return QString::fromStdString(paths[0]); };
    dlg.OnAddImage();
    // Clicked while the picture is still being loaded. The pause gives its late result time to
    // come in, and it then has to add no row and leave no texture alive.
    QTest::mouseClick(&dlg.m_removeAllButton, Qt::LeftButton);
    Pump(100);
    EXPECT_TRUE(Rows(*dlg.m_list).empty());
    EXPECT_TRUE(live.empty());
}

TEST(BackgroundDlg, SavedModesAndSwitchesComeBackWithRandomWinning) {
    Files files;
    const std::string good = files.Picture("good.png");
    // Random and repeat one are both switched on in the file, which the dialog itself would not
    // write; random has to win. The empty interval falls back to 5.
    WriteSection(kCustomImagesSection, {{"RandomImage", "1"},
                                        {"CycImage", "0"},
                                        {"RepeatImage", "1"},
                                        {"OwnImage", "1"},
                                        {"ImageTime", ""},
                                        {"ImageSum", "1"},
                                        {"ImageList0", good}});
    std::set<unsigned> live;
    SteppedShow dlgShow(std::make_unique<CheckingLoader>(&live));
    CBackgroundSettingsDlg dlg(nullptr, dlgShow);
    dlg.Create();
    EXPECT_TRUE(dlg.m_randomLed.GetCheck());
    EXPECT_FALSE(dlg.m_repeatOneLed.GetCheck());
    EXPECT_EQ(dlg.Slideshow().m_mode, CSlideshow::kRandom);
    EXPECT_TRUE(dlg.Slideshow().m_slideshowOn);
    EXPECT_EQ(dlg.IntervalText(), QStringLiteral("5"));
    // Nothing is clicked here: with OwnImage saved as 1 the show has to begin by itself once the
    // picture has loaded.
    EXPECT_TRUE(WaitFor(
        [&] {
            return dlg.PictureShow().OwnImageInEffect() &&
                   dlg.CurrentTexture() == dlg.Slideshow().TextureOf(0);
        },
        1000));
    // A picture that fails stops the show.
    testing::internal::CaptureStderr();
    // Gives the path directly and skips the chooser. The failure comes when the file is tried, so
    // the wait has to lie inside the capture.
    dlg.AddImage(files.dir.string() + "/gone.png");
    EXPECT_TRUE(WaitFor([&] { return !dlg.PicturesPending(); }));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "(" + files.dir.string() + "/gone.png)image loading error."), 1) << err;
    EXPECT_FALSE(dlg.Slideshow().m_slideshowOn);
}

// ---------------------------------------------------------------------------------------------------

TEST(MusicDlg, ButtonsPicturesAndListDrivePlayback) {
    WriteSection(kCustomSettingsSection, {});
    Files files;
    const std::vector<std::string> tracks = {files.Tone("one.wav", 50), files.Tone("two.WAV", 50),
                                             files.Tone("three.mp3", 50)};
    // Declared before the show and the dialog, which hold a pointer to it, so it is destroyed
    // after them.
    FakePlayer player;
    SteppedMusic dlgShow(&player);
    CMusicSettingsDlg dlg(nullptr, dlgShow);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Quelvane - Music Settings"));
    EXPECT_EQ(dlg.CaptionText(), QStringLiteral("Custom Music(V1.9.1)"));
    EXPECT_EQ(dlg.m_volumeSlider.value(), 1000) << "the profile's volume, 1000 when absent";
    // The numbers of the pictures show the state. As the steps below bear out, 276 is a lit mode
    // and 277 an unlit one, while 275 is own music on and 274 off.
    EXPECT_EQ(dlg.m_repeatOnePicture.BitmapId(), 276);
    EXPECT_EQ(dlg.m_ownMusicPicture.BitmapId(), 274);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));

    std::size_t asked = 0;
    dlg.m_askForFile = [&] { return QString::fromStdString(tracks[asked++]); };
    for (int i = 0; i < 3; ++i) QTest::mouseClick(&dlg.m_addButton, Qt::LeftButton);
    // Unlike pictures, tracks are listed at once: nothing is loaded when one is added, so no wait
    // is needed.
    EXPECT_EQ(Rows(dlg.m_playlist), tracks);

    // "Play" with row 1 selected plays row 1, lights it and locks the list.
    QTest::mouseClick(dlg.m_playlist.viewport(), Qt::LeftButton, {}, RowCentre(dlg.m_playlist, 1));
    QTest::mouseClick(&dlg.m_playButton, Qt::LeftButton);
    // The selected row is what Play starts, not the first one. The list's colouring reads the
    // playing row from g_playingTrack, so that number has to follow as well.
    EXPECT_EQ(player.played, std::vector<std::string>{tracks[1]});
    EXPECT_EQ(g_playingTrack, 1);
    // The list must not change under a running track, so the buttons that would change it, and
    // Play, are locked until Stop.
    for (CSkinButton* b : {&dlg.m_addButton, &dlg.m_removeButton, &dlg.m_removeAllButton, &dlg.m_playButton})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(dlg.m_stopButton.isEnabled());
    EXPECT_EQ(dlg.m_ownMusicPicture.BitmapId(), 275);
    // At the end of the track the next one starts per the mode (repeat one: the same).
    player.ended = true;
    // The clock behind the show sees that the player has ended and opens the next track. Opening
    // clears the fake's ended flag, so one end starts exactly one track.
    ASSERT_TRUE(WaitFor([&] { return player.played.size() == 2; }, 1000));
    EXPECT_EQ(player.played.back(), tracks[1]);

    // Repeat all goes on to the next row.
    QTest::mouseClick(&dlg.m_repeatAllPicture, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(dlg.m_repeatAllPicture.BitmapId(), 276);
    EXPECT_EQ(dlg.m_repeatOnePicture.BitmapId(), 277);
    player.ended = true;
    // Row 1 was playing, so repeat all has to go on with row 2, the last one.
    ASSERT_TRUE(WaitFor([&] { return player.played.size() == 3; }, 1000));
    EXPECT_EQ(player.played.back(), tracks[2]);
    // The playing row is grey, the others sand (row 1 still shows the selection): the colour most
    // of a row's middle line has, whatever part of it the track's path covers (its length follows the
    // temporary folder's and the process number's).
    Pump(50);
    {
        const QImage shot = dlg.m_playlist.viewport()->grab().toImage();
        // Counts the colours along the middle line of a row and returns the most frequent one. A
        // single sampled pixel could hit a letter, since the paths differ in length from run to
        // run.
        const auto background = [&](int row) {
            std::map<QRgb, int> seen;
            const int y = RowCentre(dlg.m_playlist, row).y();
            for (int x = 0; x < shot.width(); ++x) ++seen[shot.pixel(x, y)];
            return QColor(std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first);
        };
        EXPECT_EQ(background(2), CPlaylistCtrl::kPlayingColour);
        EXPECT_EQ(background(0), CPlaylistCtrl::kRowColour);
    }
    Keep(Grab(dlg), "music-dialog");

    // Moving the slider reaches the player immediately, during the track, without any button.
    dlg.m_volumeSlider.setValue(300);
    EXPECT_EQ(player.volume, 300);

    QTest::mouseClick(&dlg.m_stopButton, Qt::LeftButton);
    // -1 means that no row is playing. Stop also clears the selection and unlocks the list, but
    // leaves own music in effect.
    EXPECT_EQ(g_playingTrack, -1);
    EXPECT_TRUE(dlg.m_playlist.selectedItems().isEmpty());
    EXPECT_TRUE(dlg.m_addButton.isEnabled());
    EXPECT_TRUE(WaitFor([&] { return dlgShow.Show().OwnMusicInEffect(); }, 400)) << "stop keeps own music on";

    // The own-music picture switches it off within a tick of the clock that steps the music.
    QTest::mouseClick(&dlg.m_ownMusicPicture, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(dlg.m_ownMusicPicture.BitmapId(), 274);
    EXPECT_TRUE(WaitFor([&] { return !dlgShow.Show().OwnMusicInEffect(); }, 400));

    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    // Closing with Esc saves the present state: three tracks, repeat all as CycMusic 1 beside
    // RepeatMusic 0, and own music off because the picture was clicked last.
    EXPECT_EQ(Value(kCustomSettingsSection, "MusicSum"), "3");
    EXPECT_EQ(Value(kCustomSettingsSection, "MusicList2"), tracks[2]);
    EXPECT_EQ(Value(kCustomSettingsSection, "CycMusic"), "1");
    EXPECT_EQ(Value(kCustomSettingsSection, "RepeatMusic"), "0");
    EXPECT_EQ(Value(kCustomSettingsSection, "OwnMusic"), "0");
}

// Enter and Return, sent to whichever control has the focus or to any other, leave both dialogs,
// their lists and the file as they were; each dialog opens with the focus on its list.
TEST(ModelessDlgs, EnterDoesNothingAndFocusNeverOpensOnADestructiveButton) {
    Files files;
    const std::string a = files.Picture("a.png"), b = files.Picture("b.png");
    WriteSection(kCustomImagesSection, {{"ImageSum", "2"}, {"ImageList0", a}, {"ImageList1", b}});
    const std::string tone = files.Tone("t.wav", 50);
    // The same file twice: duplicate tracks are allowed, and both have to be there at the end.
    WriteSection(kCustomSettingsSection, {{"MusicSum", "2"}, {"MusicList0", tone}, {"MusicList1", tone}});

    std::set<unsigned> live;
    SteppedShow picturesShow(std::make_unique<CheckingLoader>(&live));
    CBackgroundSettingsDlg pictures(nullptr, picturesShow);
    pictures.Create();
    FakePlayer player;
    SteppedMusic musicShow(&player);
    CMusicSettingsDlg music(nullptr, musicShow);
    music.Create();
    // The number of keys before any key press. Together with the check of the sum at the end it
    // shows whether Enter made a dialog write to the file.
    const auto before = platform::IniReadSection(kCustomImagesSection, SettingsFilePath()).Size();
    // An "Add" clicked by Enter would ask for a file.
    int asked = 0;
    // Both dialogs share one counter. The empty answer means that the user chose nothing, so even
    // a wrongly triggered Add would change no list, but it would be counted.
    pictures.m_askForFile = music.m_askForFile = [&] {
        ++asked;
        return QString();
    };

    for (QWidget* dlg : {static_cast<QWidget*>(&pictures), static_cast<QWidget*>(&music)}) {
        // Hidden and shown again, as F7 and Esc do, the list has the focus each time.
        for (int round = 0; round < 2; ++round) {
            // Each round ends with the focus on the destructive button before hiding. The second
            // round therefore shows that opening puts the focus back on the list, instead of where
            // it was left.
            dlg->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
            dlg->activateWindow();
            Pump(30);
            ASSERT_NE(dlg->focusWidget(), nullptr);
            EXPECT_TRUE(dlg->focusWidget() == pictures.m_list || dlg->focusWidget() == &music.m_playlist)
                << dlg->focusWidget()->objectName().toStdString();
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(dlg->focusWidget(), key);
            // The user left the focus on "Remove All" before closing.
            dlg->findChild<QWidget*>(QStringLiteral("removeAll"))->setFocus();
            dlg->hide();
        }
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
        // Tries both keys on each visible control that can take the focus, Remove All and Play
        // among them. A button that answered would empty a list or start a track, which the checks
        // after the loop would notice.
        for (QWidget* control : dlg->findChildren<QWidget*>()) {
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(dlg)) continue;
            control->setFocus();
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(control, key);
        }
        Pump(50);
        EXPECT_TRUE(dlg->isVisible()) << "Enter closed the dialog";
    }
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(pictures.Slideshow().Paths(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(Rows(*pictures.m_list), (std::vector<std::string>{a, b}));
    EXPECT_EQ(music.Playlist().Paths(), (std::vector<std::string>{tone, tone}));
    EXPECT_FALSE(music.Playlist().IsPlaying());
    EXPECT_TRUE(player.played.empty());
    EXPECT_EQ(platform::IniReadSection(kCustomImagesSection, SettingsFilePath()).Size(), before);
    EXPECT_EQ(Value(kCustomImagesSection, "ImageSum"), "2");
}

// Both dialogs are built hidden at the start and dressed (font, cursors, list widths, the
// interval's box, pictures) only when first opened: opened, they wear all of it, and what was read
// meanwhile shows.
TEST(ModelessDlgs, OpenedLongAfterAHiddenStartTheyAreFullyDressed) {
    WriteSection(kCustomSettingsSection, {{"OwnMusic", "1"}});
    WriteSection(kCustomImagesSection, {{"ImageTime", "7"}});
    FakePlayer player;
    SteppedMusic musicShow(&player);
    CMusicSettingsDlg music(nullptr, musicShow);
    ASSERT_TRUE(music.Create());
    music.hide();
    std::set<unsigned> live;
    SteppedShow picturesShow(std::make_unique<CheckingLoader>(&live));
    CBackgroundSettingsDlg pictures(nullptr, picturesShow);
    ASSERT_TRUE(pictures.Create());
    pictures.hide();
    // Leaves the event loop running while both dialogs are hidden, so that whatever is done at the
    // start is over before they are first opened.
    Pump(300);
    // The interval is known from the file before the box that shows it is dressed; the last check
    // of the test looks at the box itself.
    EXPECT_EQ(pictures.IntervalText(), QStringLiteral("7"));

    // For one dialog, the buttons whose captions must fit in the font they ended up with, and the
    // widgets that must wear the program's own cursor.
    struct Case {
        CSkinDialog* dialog;
        std::vector<CSkinButton*> buttons;
        std::vector<QWidget*> pointing;
    };
    const Case cases[] = {
        {&music,
         {&music.m_addButton, &music.m_removeButton, &music.m_removeAllButton, &music.m_playButton,
          &music.m_stopButton},
         {&music.m_addButton, &music.m_stopButton, &music.m_volumeSlider, &music.m_ownMusicPicture,
          &music.m_randomPicture}},
        {&pictures,
         {&pictures.m_addButton, &pictures.m_removeButton, &pictures.m_removeAllButton},
         {&pictures.m_addButton, &pictures.m_removeAllButton, &pictures.m_ownImageLed,
          &pictures.m_randomLed}},
    };
    for (const Case& c : cases) {
        c.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog));
        const QFont font = c.dialog->font();
        EXPECT_TRUE(font.bold()) << c.dialog->CaptionText().toStdString();
        // The size may come out smaller than 13 pixels, since the font is shrunk until the
        // captions fit their buttons, but not larger.
        EXPECT_LE(font.pixelSize(), 13);
        for (CSkinButton* b : c.buttons)
            EXPECT_TRUE(CSkinButton::CaptionFits(b->font(), b->text(), b->size())) << b->text().toStdString();
        // A BitmapCursor is one made from a picture, so a widget that kept one of the system's
        // standard shapes fails here.
        for (QWidget* w : c.pointing)
            EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor) << w->objectName().toStdString();
        c.dialog->hide();
    }
    EXPECT_EQ(pictures.m_interval->text(), QStringLiteral("7"));
}

// Every change to either list or its switches is in the file the moment it is made, without the
// dialog being closed, and comes back in the next run's dialog. What the start read is never
// written back on its own: a picture that failed to load stays in the file.
TEST(ModelessDlgs, ChangesAreSavedWhenMadeAndComeBackAtTheNextStart) {
    Files files;
    const std::string tone = files.Tone("t.wav", 50), tone2 = files.Tone("u.wav", 50);
    const std::string pic = files.Picture("p.png"), gone = files.dir.string() + "/gone.png";
    WriteSection(kCustomSettingsSection, {});
    WriteSection(kCustomImagesSection, {{"ImageSum", "1"}, {"ImageList0", gone}});
    {
        // Each block plays one run of the program: the objects end with it, and the next block has
        // nothing but the settings file to go by.
        FakePlayer player;
        SteppedMusic dlgShow(&player);
        CMusicSettingsDlg dlg(nullptr, dlgShow);
        dlg.Create();
        dlg.m_askForFile = [&] { return QString::fromStdString(tone); };
        QTest::mouseClick(&dlg.m_addButton, Qt::LeftButton);
        // Read right after the click, with no save called and the dialog still open, so the value
        // can be there just because the change itself wrote it.
        EXPECT_EQ(Value(kCustomSettingsSection, "MusicSum"), "1");
        EXPECT_EQ(Value(kCustomSettingsSection, "MusicList0"), tone);
        dlg.m_askForFile = [&] { return QString::fromStdString(tone2); };
        QTest::mouseClick(&dlg.m_addButton, Qt::LeftButton);
        QTest::mouseClick(&dlg.m_randomPicture, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_EQ(Value(kCustomSettingsSection, "RandomMusic"), "1");
        EXPECT_EQ(Value(kCustomSettingsSection, "RepeatMusic"), "0");
        EXPECT_EQ(Value(kCustomSettingsSection, "MusicList1"), tone2);
        // The program ends here (the dialog was never closed) and starts again.
    }
    {
        FakePlayer player;
        SteppedMusic dlgShow(&player);
        CMusicSettingsDlg dlg(nullptr, dlgShow);
        dlg.Create();
        EXPECT_EQ(dlg.Playlist().Paths(), (std::vector<std::string>{tone, tone2}));
        EXPECT_TRUE(dlg.Playlist().m_randomOn);
        QTest::mouseClick(dlg.m_playlist.viewport(), Qt::LeftButton, {}, RowCentre(dlg.m_playlist, 0));
        // Removing row 0 moves the second track up to row 0 and lowers the sum to 1. The key of
        // row 1 stays behind but lies past the sum, so it is not read as a track.
        QTest::mouseClick(&dlg.m_removeButton, Qt::LeftButton);
        EXPECT_EQ(Value(kCustomSettingsSection, "MusicSum"), "1");
        EXPECT_EQ(Value(kCustomSettingsSection, "MusicList0"), tone2);
        EXPECT_EQ(Value(kCustomSettingsSection, "MusicList1"), tone2) << "the removed row's key stays";
    }

    std::set<unsigned> live;
    {
        // Keeps the message about the missing picture out of the output. The capture ends after
        // the wait, because the failure is said when the picture is tried and not in Create.
        testing::internal::CaptureStderr();
        SteppedShow dlgShow(std::make_unique<CheckingLoader>(&live));
        CBackgroundSettingsDlg dlg(nullptr, dlgShow);
        dlg.Create();
        ASSERT_TRUE(WaitFor([&] { return !dlg.PicturesPending(); }));
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(dlg.Slideshow().Paths().empty());
        Pump(450);  // ticks before any change write nothing
    }
    EXPECT_EQ(Value(kCustomImagesSection, "ImageList0"), gone) << "a picture that failed was dropped unasked";
    {
        testing::internal::CaptureStderr();
        SteppedShow dlgShow(std::make_unique<CheckingLoader>(&live));
        CBackgroundSettingsDlg dlg(nullptr, dlgShow);
        dlg.Create();
        ASSERT_TRUE(WaitFor([&] { return !dlg.PicturesPending(); }));
        testing::internal::GetCapturedStderr();
        dlg.m_askForFile = [&] { return QString::fromStdString(pic); };
        QTest::mouseClick(&dlg.m_addButton, Qt::LeftButton);
        // Checked before the new picture has finished loading: the file has to name it from the
        // moment it was added. As a change by the user, this save may now replace the entry of the
        // picture that failed.
        EXPECT_EQ(Value(kCustomImagesSection, "ImageSum"), "1");
        EXPECT_EQ(Value(kCustomImagesSection, "ImageList0"), pic);
        ASSERT_TRUE(WaitFor([&] { return !dlg.PicturesPending(); }));
        QTest::mouseClick(&dlg.m_ownImageLed, Qt::LeftButton);
        // Needs a wait, unlike the buttons, because the lamp posts its command and the save
        // follows when that arrives.
        ASSERT_TRUE(WaitFor([&] { return Value(kCustomImagesSection, "OwnImage") == "1"; }, 400));
        // Typed into the open dialog, as a user would.
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        dlg.m_interval->setFocus();
        // Selects the old text so that the typed digits replace it; otherwise they would be added
        // to the 5.
        dlg.m_interval->selectAll();
        QTest::keyClicks(dlg.m_interval, "12");
        EXPECT_EQ(Value(kCustomImagesSection, "ImageTime"), "12");
    }
    {
        SteppedShow dlgShow(std::make_unique<CheckingLoader>(&live));
        CBackgroundSettingsDlg dlg(nullptr, dlgShow);
        dlg.Create();
        ASSERT_TRUE(WaitFor([&] { return !dlg.PicturesPending(); }));
        EXPECT_EQ(dlg.Slideshow().Paths(), std::vector<std::string>{pic});
        EXPECT_TRUE(dlg.m_ownImageLed.GetCheck());
        EXPECT_EQ(dlg.IntervalText(), QStringLiteral("12"));
        QTest::mouseClick(&dlg.m_removeAllButton, Qt::LeftButton);
        // Saved as an empty list by the sum alone. The path stays in the file as a leftover that
        // the next start does not read.
        EXPECT_EQ(Value(kCustomImagesSection, "ImageSum"), "0");
        EXPECT_EQ(Value(kCustomImagesSection, "ImageList0"), pic) << "the removed row's key stays";
    }
}

namespace {
// The owner is kept as a bare address. It is compared and not followed, so it does no harm if the
// dialog has gone by then.
struct OwnedMessage {
    std::string text;
    const void* owner;
};
// Global because the reporter is a plain function with nowhere else to put what it hears; the test
// empties it before use.
std::vector<OwnedMessage> g_owned;
bool HearOwned(const std::string& text, const std::string&, platform::MessageOwner owner) {
    g_owned.push_back({text, owner.window});
    return true;
}
}  // namespace

// A message that reports what the user did in the music or the background dialog names that dialog,
// for its box to stand over it: the failure of a picture added there too, which comes once the
// picture has been tried, off the interface's thread. A saved picture that fails at the start names
// none.
TEST(ModelessDlgs, AMessageAboutAnEditNamesTheDialogItCameFrom) {
    Files files;
    const std::string words = files.Bytes("words.png", "not a picture at all");
    WriteSection(kCustomImagesSection, {{"ImageSum", "1"}, {"ImageList0", words}});
    WriteSection(kCustomSettingsSection, {});
    g_owned.clear();
    // With the variable set to stderr the messages would be printed instead of reported, so it is
    // cleared here and set again at the end for the tests that follow.
    unsetenv("QUELVANE_MESSAGES");
    // Installed before the dialogs exist, since the first case is about a message said while the
    // saved picture loads.
    platform::SetMessageReporter(&HearOwned);
    {
        std::set<unsigned> live;
        SteppedShow pictures(std::make_unique<CheckingLoader>(&live));
        CBackgroundSettingsDlg background(nullptr, pictures);
        background.Create();
        FakePlayer player;
        SteppedMusic tracks(&player);
        CMusicSettingsDlg music(nullptr, tracks);
        music.Create();
        // After this wait the message about the saved picture has been heard, so the first case
        // has nothing to do and checks what is already there.
        ASSERT_TRUE(WaitFor([&] { return !background.PicturesPending(); }));

        struct Case {
            const char* what;
            std::function<void()> act;
            // The dialogs are cast to QWidget* before they become untyped. An object with several
            // base classes can have a different address for each, and two untyped addresses are
            // equal only if they came from the same one.
            const void* owner;
        };
        const Case cases[] = {
            {"a saved picture that cannot load, at the start", [] {}, nullptr},
            {"a picture added that cannot load",
             [&] {
                 background.m_askForFile = [&] { return QString::fromStdString(words); };
                 background.OnAddImage();
                 // The failure is found after OnAddImage has returned, so the wait belongs to the
                 // action. The dialog has to be remembered with the picture until then to be named
                 // as the owner.
                 EXPECT_TRUE(WaitFor([&] { return !background.PicturesPending(); }));
             },
             static_cast<QWidget*>(&background)},
            {"a picture whose name the list cannot keep",
             [&] {
                 // A name with a line break cannot be written as one line of the settings file. It
                 // is refused as soon as it is chosen, so no wait is needed here.
                 background.m_askForFile = [] { return QStringLiteral("/a\nb.png"); };
                 background.OnAddImage();
             },
             static_cast<QWidget*>(&background)},
            {"a track whose name the list cannot keep",
             [&] {
                 music.m_askForFile = [] { return QStringLiteral("/a\nb.wav"); };
                 music.OnAddMusic();
             },
             static_cast<QWidget*>(&music)},
        };
        std::size_t heard = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            c.act();
            // Each case must add exactly one message, neither none nor a second one; heard is the
            // index of the one just added.
            ASSERT_EQ(g_owned.size(), heard + 1);
            EXPECT_EQ(g_owned[heard].owner, c.owner) << g_owned[heard].text;
            ++heard;
        }
    }
    platform::SetMessageReporter(nullptr);
    setenv("QUELVANE_MESSAGES", "stderr", 1);
}

// A picture the program's own loader refuses is said in one line: the dialog's message, with no
// detail line of the loader's beside it.
TEST(BackgroundDlg, ARefusedPictureIsSaidInOneLine) {
    Files files;
    const std::string words = files.Bytes("words.png", "not a picture at all");
    WriteSection(kCustomImagesSection, {{"ImageSum", "1"}, {"ImageList0", words}});
    testing::internal::CaptureStderr();
    {
        // No GL context: nothing could be uploaded, and nothing is tried.
        std::vector<unsigned> textures;
        // Uses the program's own loader here in place of the checking one, because the loader's
        // own output is what must stay silent. The function passed with it says that there is no
        // graphics context.
        SteppedShow dlgShow(std::make_unique<CGlPictureLoader>(textures, [] { return false; }));
        CBackgroundSettingsDlg dlg(nullptr, dlgShow);
        dlg.Create();
        EXPECT_TRUE(WaitFor([&] { return !dlg.PicturesPending(); }));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // Counting line ends catches any further line, whatever it says; the next check then compares
    // the text of the single line.
    EXPECT_EQ(Count(err, "\n"), 1) << err;
    EXPECT_EQ(Count(err, "Quelvane: (" + words + ")image loading error.\n"), 1) << err;
}

// A long playlist comes back whole, and saving it unchanged leaves the file alone; only a count no
// playlist reaches is cut, and the tracks the file holds past the cut are said to stay, not the
// count's rows it does not hold, which are no tracks.
TEST(MusicDlg, LongPlaylistsComeBackWholeAndOnlyAnAbsurdCountIsCut) {
    platform::IniDeleteSection(kCustomSettingsSection, SettingsFilePath());
    std::vector<std::string> keys, values;
    // Written in one call further down, instead of key by key as WriteSection does, which would go
    // through the file 2500 times. values[i] is the path of row i, and the sum stands after the
    // last one.
    for (int i = 0; i < 2500; ++i) {
        keys.push_back("MusicList" + std::to_string(i));
        values.push_back("/music/album " + std::to_string(i / 10) + "/track " + std::to_string(i) + ".mp3");
    }
    keys.push_back("MusicSum");
    values.push_back("2500");
    std::vector<platform::IniEntry> entries;
    for (std::size_t i = 0; i < keys.size(); ++i) entries.push_back({keys[i], values[i]});
    ASSERT_TRUE(platform::IniWriteStrings(kCustomSettingsSection, entries, SettingsFilePath()));
    {
        FakePlayer player;
        SteppedMusic dlgShow(&player);
        CMusicSettingsDlg dlg(nullptr, dlgShow);
        dlg.Create();
        ASSERT_EQ(dlg.Playlist().Paths().size(), 2500u);
        EXPECT_EQ(dlg.Playlist().Paths()[2499], values[2499]);
        EXPECT_EQ(dlg.m_playlist.topLevelItemCount(), 2500);
        dlg.SaveSettings();
        EXPECT_EQ(Value(kCustomSettingsSection, "MusicList2499"), values[2499]);
        struct stat before {
        }, after{};
        // The state is taken after a first save, so that the second one has nothing at all to
        // change. A save that puts a new file in place of the old one shows in the inode number
        // even if the contents are the same.
        ASSERT_EQ(stat(SettingsFilePath().c_str(), &before), 0);
        dlg.SaveSettings();
        ASSERT_EQ(stat(SettingsFilePath().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged playlist rewrote the file";
    }

    // A count far past the rows: the dialog shows the rows that name a track and no others, takes
    // more, and the save writes the list's rows and the tracks past the first 5000 rows after them,
    // no empty row; every row the file held stays.
    {
        // The sum says 6000, but the first 5000 rows name just twenty tracks, with a wide gap in
        // between. Ten more follow from row 5000 on, still within the sum.
        std::vector<std::pair<std::string, std::string>> file = {{"MusicSum", "6000"}};
        std::vector<std::string> shown;
        for (int r : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109}) {
            file.emplace_back("MusicList" + std::to_string(r), "/music/" + std::to_string(r) + ".mp3");
            shown.push_back(file.back().second);
        }
        for (int r = kMaxSavedTracks; r < kMaxSavedTracks + 10; ++r)
            file.emplace_back("MusicList" + std::to_string(r), "/music/" + std::to_string(r) + ".mp3");
        // Lies past the sum of 6000, so it does not count as a saved track: the message speaks of
        // 20 + 10 = 30. The row still has to survive the save.
        file.emplace_back("MusicList7000", "/music/7000.mp3");
        WriteSection(kCustomSettingsSection, file);
        testing::internal::CaptureStderr();
        FakePlayer player;
        SteppedMusic dlgShow(&player);
        CMusicSettingsDlg dlg(nullptr, dlgShow);
        dlg.Create();
        const std::string said = testing::internal::GetCapturedStderr();
        // The gap is closed in the dialog: rows 100 to 109 of the file come right after row 9, and
        // the empty rows between them make no entries.
        EXPECT_EQ(dlg.Playlist().Paths(), shown);
        EXPECT_EQ(dlg.m_playlist.topLevelItemCount(), 20);
        EXPECT_EQ(
            Count(said, "The music list is saved with 30 tracks; only those in its first " +
                            std::to_string(kMaxSavedTracks) +
                            " rows are read. The other 10 stay in the settings file and are not played.\n"),
            1)
            << said;
        int asked = 0;
        dlg.m_askForFile = [&] {
            ++asked;
            return QStringLiteral("/music/one more.mp3");
        };
        dlg.OnAddMusic();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(dlg.m_playlist.topLevelItemCount(), 21);
        dlg.SaveSettings();
        const platform::IniSectionValues saved =
            platform::IniReadSection(kCustomSettingsSection, SettingsFilePath());
        // The twenty tracks read and the one added take rows 0 to 20, and the ten that were not
        // read follow in rows 21 to 30, so the sum is 31 and the list has no gap.
        EXPECT_EQ(saved.Get("MusicSum", ""), "31");
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(saved.Get("MusicList" + std::to_string(i), ""), shown[i]) << i;
        EXPECT_EQ(saved.Get("MusicList20", ""), "/music/one more.mp3");
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(saved.Get("MusicList" + std::to_string(21 + i), ""),
                      "/music/" + std::to_string(kMaxSavedTracks + i) + ".mp3")
                << i;
        for (const auto& [key, value] : file) {
            // The save rewrites rows 0 to 30; from 31 on the old rows have to be as they were.
            // Other keys, such as the sum, are passed over because they give no row number that
            // high.
            if (ListRowIndex(key, "MusicList", INT_MAX) >= 31) {
                EXPECT_EQ(saved.Get(key, "<none>"), value) << key;
            }
        }
        // No row that names nothing: the section is the rows there were, and one more.
        std::vector<std::string> rows;
        // Uses the key filter merely to visit the keys of the section: it notes the names of track
        // rows and selects nothing.
        platform::IniReadSection(kCustomSettingsSection, SettingsFilePath(), [&](std::string_view key) {
            if (ListRowIndex(key, "MusicList", INT_MAX) >= 0) rows.emplace_back(key);
            return false;
        });
        // The 31 rows written, then rows 100 to 109, the ten from 5000 on, and row 7000 make 31 +
        // 10 + 10 + 1 = 52.
        EXPECT_EQ(rows.size(), 52u);
        for (const std::string& key : rows) EXPECT_NE(saved.Get(key, ""), "") << key;
    }

    // A full playlist takes no more: the chooser is not even opened.
    std::vector<std::pair<std::string, std::string>> full = {
        {"MusicSum", std::to_string(kMaxSavedTracks + 1)}};
    // One row more than the limit, so the list is exactly full and a single track is left over.
    // That also tries the message's wording for one track.
    for (int r = 0; r <= kMaxSavedTracks; ++r)
        full.emplace_back("MusicList" + std::to_string(r), "/music/" + std::to_string(r) + ".mp3");
    WriteSection(kCustomSettingsSection, full);
    testing::internal::CaptureStderr();
    FakePlayer player;
    SteppedMusic dlgShow(&player);
    CMusicSettingsDlg dlg(nullptr, dlgShow);
    dlg.Create();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dlg.Playlist().Paths().size(), static_cast<std::size_t>(kMaxSavedTracks));
    EXPECT_EQ(Count(said, "saved with " + std::to_string(kMaxSavedTracks + 1) + " tracks"), 1) << said;
    EXPECT_EQ(Count(said, "The other 1 stays in the settings file and is not played."), 1) << said;
    int asked = 0;
    dlg.m_askForFile = [&] {
        ++asked;
        return QStringLiteral("/music/one more.mp3");
    };
    // Captured separately from the start, so the refusal is not mixed up with the message about
    // the track that was left over.
    testing::internal::CaptureStderr();
    dlg.OnAddMusic();
    const std::string refused = testing::internal::GetCapturedStderr();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(dlg.Playlist().Paths().size(), static_cast<std::size_t>(kMaxSavedTracks));
    EXPECT_EQ(Count(refused, "The playlist holds at most " + std::to_string(kMaxSavedTracks) + " tracks.\n"),
              1)
        << refused;
}

// The playlist's saves go the one way every save of the settings file goes: a failure (here a
// directory where the file belongs) is said once, the list stays as the user left it, and it is
// written at the next change of the file or at the end.
TEST(MusicDlg, AFailedPlaylistSaveIsSaidOnceAndWrittenLater) {
    WriteSection(kCustomSettingsSection, {{"MusicSum", "3"}, {"MusicList2", "/music/old.mp3"}});
    const std::string path = SettingsFilePath();
    // Keeps the file's text, since the file is about to give way to a directory and has to be put
    // back later.
    const std::string before = [&] {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::filesystem::remove(path);
    // A directory at the file's path makes each attempt to save fail, even for a user whom file
    // permissions would not stop.
    std::filesystem::create_directory(path);
    // Unsaved settings are kept for the whole process, so whatever an earlier test left is dropped
    // first; it would otherwise be saved along with this list.
    ForgetUnsavedSettings();
    const std::vector<std::string> tracks = {"/music/a.mp3", "/music/b.mp3"};
    testing::internal::CaptureStderr();
    {
        FakePlayer player;
        SteppedMusic show(&player);
        CMusicSettingsDlg dlg(nullptr, show);
        ASSERT_TRUE(dlg.Create());
        std::size_t asked = 0;
        dlg.m_askForFile = [&] { return QString::fromStdString(tracks[asked++]); };
        dlg.OnAddMusic();
        // Each change is followed by an attempt to save, and one more comes at the end. All three
        // fail for the same reason, yet the user is to be told once.
        show.Show().SaveIfChanged();
        dlg.OnAddMusic();
        show.Show().SaveIfChanged();
        show.Show().SaveSettings();
    }
    {
        FakePlayer player;
        // The file cannot be read now, so the second dialog can have the tracks just from the
        // settings still waiting to be saved.
        SteppedMusic againShow(&player);
        CMusicSettingsDlg again(nullptr, againShow);
        ASSERT_TRUE(again.Create());
        EXPECT_EQ(again.Playlist().Paths(), tracks) << "the list stays in effect for the run";
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // Covers both dialogs: the second one must not repeat the message either.
    EXPECT_EQ(Count(said, "\n"), 1) << said;
    EXPECT_EQ(Count(said, "The settings cannot be saved to " + path), 1) << said;

    std::filesystem::remove(path);
    std::ofstream(path) << before;
    // With the file back in place the waiting list goes in. The old text is the base for it, so
    // the sum drops to 2 while the key of row 2 stays.
    EXPECT_TRUE(SaveUnsavedSettings());
    EXPECT_EQ(ReadMusicListSettings(path).paths, tracks);
    EXPECT_EQ(Value(kCustomSettingsSection, "MusicList2"), "/music/old.mp3")
        << "the old row past the list stays";
    // Leaves nothing waiting that a later test would write into its own settings.
    ForgetUnsavedSettings();
}

// ---------------------------------------------------------------------------------------------------

TEST(MediaPlayer, MapsTheVolumeOnceAndFailsSoftWithOrWithoutADevice) {
    const struct {
        int volume;
        float level;
    } levels[] = {{-5, 0.0f}, {0, 0.0f}, {250, 0.25f}, {1000, 1.0f}, {4000, 1.0f}};
    // The volume runs from 0 to 1000 and becomes a level from 0 to 1: 250 gives 0.25. Values
    // outside are cut to the nearer end, so -5 gives 0 and 4000 gives 1.
    for (const auto& l : levels) EXPECT_FLOAT_EQ(PlayerLevel(l.volume), l.level) << l.volume;

    Files files;
    // The media framework may complain when there is no sound device. Because this object holds
    // the capture until the test ends, nothing else here may capture standard error.
    const KeptStderr kept;
    std::vector<QString> errors;
    {
        // Making the window makes no player yet; that waits until a file is opened.
        CMciPlayerWnd never;
        EXPECT_FALSE(never.HasPlayer());
    }
    CMciPlayerWnd player;
    player.m_onError = [&](const QString& m) { errors.push_back(m); };
    player.SetFileName("");
    player.Open();
    EXPECT_FALSE(player.HasPlayer()) << "an empty file name makes no player";
    EXPECT_FALSE(player.CanPlay());
    player.SetVolume(500);
    // The volume is kept even with no player to apply it to, and the loop below checks that
    // players made later take it over.
    EXPECT_EQ(player.GetVolume(), 500);
    Pump(50);
    EXPECT_TRUE(errors.empty()) << "an empty player is no failure";

    // A missing file: cannot play, said once, from the event loop.
    player.SetFileName(files.dir.string() + "/missing.mp3");
    player.Open();
    EXPECT_FALSE(player.CanPlay());
    // Errors are told from the event loop, so a caller is not called back in the middle of its own
    // Open. The wait collects the message, and the pause after it would let a second one show up.
    EXPECT_TRUE(errors.empty()) << "reported later, never inside the call";
    ASSERT_TRUE(WaitFor([&] { return !errors.empty(); }, 1000));
    Pump(100);
    EXPECT_EQ(errors.size(), 1u);

    // Garbage and a real tone: either plays to its end (a device) or fails soft (none); both end.
    for (const std::string& path :
         {files.Bytes("noise.mp3", std::string(4096, '\x5a')), files.Tone("tone.wav", 300)}) {
        errors.clear();
        player.SetFileName(path);
        player.Open();
        EXPECT_TRUE(player.HasPlayer()) << "each opening of a file replaces the player";
        EXPECT_EQ(player.GetVolume(), 500) << "the volume carries over";
        player.Seek(0);
        player.Play();
        // Both outcomes have to end in HasEnded, a track that fails included, or a playlist
        // waiting for the end would wait for ever.
        EXPECT_TRUE(WaitFor([&] { return player.HasEnded(); }, 10000)) << path;
        Pump(100);
        // One message at most: the tone may play without any, while a machine without a device or
        // a file without sound gives one.
        EXPECT_LE(errors.size(), 1u) << path << ": " << (errors.empty() ? "" : qPrintable(errors[0]));
    }
}

// A file whose name is not UTF-8 is found and played by its very bytes, exactly as its twin with a
// plain name is, and the playlist keeps the name byte for byte.
TEST(MediaPlayer, AFileNameThatIsNotUtf8PlaysAsItsPlainTwin) {
    // Each byte outside plain ASCII is escaped as it stands: E9 and FF are no valid UTF-8 here and
    // must not be replaced. The space becomes %20, and the percent sign itself %25 so that it is
    // not taken for an escape.
    EXPECT_EQ(LocalFileUrl("/m/caf\xe9 \xff%.wav").toEncoded(), QByteArray("file:///m/caf%E9%20%FF%25.wav"));
    EXPECT_EQ(LocalFileUrl("/m/\xc3\xa9.wav").toEncoded(), QByteArray("file:///m/%C3%A9.wav"));

    Files files;
    const KeptStderr kept;
    struct Outcome {
        bool opened = false, ended = false;
        std::size_t errors = 0;
    };
    // Plays one file in a new player and sums up what happened. The two names are compared by
    // these results, so the test holds on a machine with a sound device and on one without.
    auto play = [&](const std::string& path) {
        Outcome o;
        std::vector<QString> errors;
        CMciPlayerWnd player;
        player.m_onError = [&](const QString& m) { errors.push_back(m); };
        player.SetFileName(path);
        player.Open();
        o.opened = player.HasPlayer() && player.CanPlay();
        player.Play();
        o.ended = WaitFor([&] { return player.HasEnded(); }, 10000);
        Pump(100);
        o.errors = errors.size();
        return o;
    };
    const Outcome plain = play(files.Tone("plain.wav", 200));
    const std::string oddName = files.Tone("caf\xe9 \xff.wav", 200);
    const Outcome odd = play(oddName);
    // Checked by itself as well, because two files that both failed to open would also be equal.
    EXPECT_TRUE(odd.opened) << "the file was not found by its name";
    EXPECT_EQ(odd.opened, plain.opened);
    EXPECT_EQ(odd.ended, plain.ended);
    EXPECT_EQ(odd.errors, plain.errors);

    WriteSection(kCustomSettingsSection, {{"MusicSum", "1"}, {"MusicList0", oddName}});
    FakePlayer fake;
    SteppedMusic dlgShow(&fake);
    CMusicSettingsDlg dlg(nullptr, dlgShow);
    dlg.Create();
    EXPECT_EQ(dlg.Playlist().Paths(), std::vector<std::string>{oddName});
    EXPECT_EQ(dlg.m_playlist.topLevelItemCount(), 1);
    // No row is selected, and Play starts the single track all the same. The fake notes the name
    // it was given, which has to match byte for byte, as does the value saved afterwards.
    QTest::mouseClick(&dlg.m_playButton, Qt::LeftButton);
    EXPECT_EQ(fake.played, std::vector<std::string>{oddName});
    dlg.SaveSettings();
    EXPECT_EQ(Value(kCustomSettingsSection, "MusicList0"), oddName);
}

TEST(MusicDlg, AFileThatCannotPlayStopsQuietlyWithOneMessage) {
    Files files;
    WriteSection(kCustomSettingsSection,
                 {{"MusicSum", "1"}, {"MusicList0", files.dir.string() + "/gone.mp3"}, {"OwnMusic", "0"}});
    testing::internal::CaptureStderr();
    {
        SteppedMusic dlgShow;  // the real player
        CMusicSettingsDlg dlg(nullptr, dlgShow);
        dlg.Create();
        QTest::mouseClick(&dlg.m_playButton, Qt::LeftButton);
        EXPECT_FALSE(dlg.Playlist().IsPlaying());
        // A second try at the same missing file. The count at the end expects its name once over
        // both clicks, and Play has to stay enabled so the user can go on.
        QTest::mouseClick(&dlg.m_playButton, Qt::LeftButton);
        Pump(300);
        EXPECT_TRUE(dlg.m_playButton.isEnabled());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "gone.mp3"), 1) << err;
}

// With the real player: a file that opens but is no audio fails once it plays, and the playlist
// stops on it instead of moving on to the good track after it.
TEST(MusicDlg, AFileThatOpensButCannotBeDecodedStopsTheList) {
    Files files;
    const std::string noise = files.Bytes("noise.mp3", std::string(8192, '\x5a'));
    const std::string tone = files.Tone("tone.wav", 300);
    // Repeat all is on and a good track comes second, so a list that took the failure for a normal
    // end would move on and play it.
    WriteSection(kCustomSettingsSection, {{"MusicSum", "2"},
                                          {"MusicList0", noise},
                                          {"MusicList1", tone},
                                          {"CycMusic", "1"},
                                          {"RepeatMusic", "0"}});
    testing::internal::CaptureStderr();
    {
        CMciPlayerWnd player;
        SteppedMusic dlgShow(&player);
        CMusicSettingsDlg dlg(nullptr, dlgShow);
        dlg.Create();
        QTest::mouseClick(&dlg.m_playButton, Qt::LeftButton);
        // Without a media player the test proves nothing, so it is skipped. The capture has to be
        // ended first, because the skip returns at once and the next capture would find this one
        // still open.
        if (!player.HasPlayer()) {
            testing::internal::GetCapturedStderr();
            GTEST_SKIP() << "no media player on this machine";
        }
        EXPECT_TRUE(dlg.Playlist().IsPlaying()) << "the file opened";
        EXPECT_TRUE(WaitFor([&] { return !dlg.Playlist().IsPlaying(); }, 10000));
        // One more second after the stop, long enough for a list that wrongly went on to open the
        // next file and be noticed.
        Pump(1000);
        EXPECT_FALSE(dlg.Playlist().IsPlaying());
        EXPECT_EQ(player.FileName(), noise) << "the list moved on";
        // -1 is the playlist's value for no current track, the same as after a stop.
        EXPECT_EQ(dlg.Playlist().m_currentTrack, -1);
        EXPECT_TRUE(dlg.m_playButton.isEnabled());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "noise.mp3"), 1) << err;
}

// ---------------------------------------------------------------------------------------------------

QColor LampCentre(CLedButton& led) {
    // The button is painted before it is asked for its lamp, so the rectangle belongs to the
    // picture just taken.
    const QImage shot = Grab(led);
    return QColor(shot.pixel(led.LampRect().center()));
}

TEST(LedButton, ClicksFlipAndPostStatesAndLayoutsPaint) {
    QWidget host;
    host.resize(300, 200);
    // The number is the identifier that the lamp sends with its command. The lamps are locals with
    // the host as parent; being declared after it, they are destroyed first and leave its children
    // in time.
    CLedButton led(1023, QStringLiteral("Repeat One"), &host);
    led.setGeometry(10, 10, 140, 24);
    CLedButton other(1024, QStringLiteral("Repeat All"), &host);
    other.setGeometry(10, 50, 140, 24);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    std::vector<int> commands;
    QObject::connect(&led, &CLedButton::Command, [&](int id) { commands.push_back(id); });
    QTest::mouseClick(&led, Qt::LeftButton);
    // The state flips within the click, while the command comes from the event loop, so a receiver
    // already sees the new state.
    EXPECT_EQ(led.GetCheck(), 1);
    EXPECT_TRUE(commands.empty()) << "posted, not sent";
    ASSERT_TRUE(WaitFor([&] { return commands.size() == 1; }));
    QTest::mouseClick(&led, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return commands.size() == 2; }));
    EXPECT_EQ(commands, (std::vector<int>{1023, 1023}));
    EXPECT_EQ(led.GetCheck(), 0);

    const struct {
        int state;
        int checked;
    } checks[] = {{1, 1}, {0, 0}, {2, 1}, {3, 0}, {-1, 0}};
    // Of the states tried, 1 and 2 light the lamp; 0, 3 and -1 leave it dark. GetCheck then
    // answers 1 or 0, not the number that was set.
    for (const auto& c : checks) {
        led.SetCheck(c.state);
        EXPECT_EQ(led.GetCheck(), c.checked) << c.state;
    }

    // Lamp colours: on, off, and grey while disabled.
    led.SetColors(QColor(0, 255, 0), QColor(0, 0, 0));
    led.SetChecked(true);
    EXPECT_EQ(LampCentre(led), QColor(0, 255, 0));
    led.SetChecked(false);
    EXPECT_EQ(LampCentre(led), QColor(0, 0, 0));
    led.setEnabled(false);
    // A disabled lamp takes its colour from the palette and not from the two that were set, so it
    // looks the same whether it is on or off.
    EXPECT_EQ(LampCentre(led), led.palette().color(QPalette::Dark));
    led.setEnabled(true);

    // One icon alone draws the lamp; the lamp moves to the right end with the left-text style.
    QPixmap icon(20, 20);
    icon.fill(Qt::blue);
    // Just the first icon is given, so the lamp is still drawn at its own width of 15 instead of
    // the icon's 20. The width of 20 appears once both icons are set.
    led.SetIcons(icon, QPixmap());
    // Painted first and the picture dropped: the rectangle asked for next has to reflect the
    // change just made.
    Grab(led);
    EXPECT_EQ(led.LampRect().width(), 15);
    EXPECT_LT(led.LampRect().center().x(), led.width() / 2);
    led.SetLeftText(true);
    Grab(led);
    EXPECT_GT(led.LampRect().center().x(), led.width() / 2);
    led.SetIcons(icon, icon);
    led.SetChecked(true);
    EXPECT_EQ(LampCentre(led), QColor(Qt::blue));
    EXPECT_EQ(led.LampRect().width(), 20);
    Keep(Grab(host), "led-buttons");

    // Hover lights it; dragging onto it with the button held elsewhere does not.
    QTest::mouseMove(&other, QPoint(5, 5));
    QTest::mouseMove(&led, QPoint(5, 5));
    EXPECT_TRUE(WaitFor([&] { return led.IsHovered(); }, 1000));
    QTest::mouseMove(&other, QPoint(5, 5));
    EXPECT_TRUE(WaitFor([&] { return !led.IsHovered(); }, 1000));
    // The button goes down over the other lamp and is still held when the pointer comes here, as
    // in a drag. The release at the end leaves no button pressed for later tests.
    QTest::mousePress(&other, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&led, QPoint(6, 6));
    Pump(50);
    EXPECT_FALSE(led.IsHovered());
    QTest::mouseRelease(&led, Qt::LeftButton, {}, QPoint(6, 6));
}

// Sets the number of the playing row by hand and compares the colours of the three rows. -1 is no
// row, and 7 lies past the end, so both have to leave all of them in the normal colour.
TEST(PlaylistCtrl, OnlyThePlayingRowIsGrey) {
    CPlaylistCtrl list;
    list.setColumnCount(1);
    list.resize(300, 160);
    for (const char* name : {"a", "b", "c"}) list.addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const struct {
        int playing;
        std::vector<QColor> rows;
    } cases[] = {{-1, {CPlaylistCtrl::kRowColour, CPlaylistCtrl::kRowColour, CPlaylistCtrl::kRowColour}},
                 {1, {CPlaylistCtrl::kRowColour, CPlaylistCtrl::kPlayingColour, CPlaylistCtrl::kRowColour}},
                 {0, {CPlaylistCtrl::kPlayingColour, CPlaylistCtrl::kRowColour, CPlaylistCtrl::kRowColour}},
                 {7, {CPlaylistCtrl::kRowColour, CPlaylistCtrl::kRowColour, CPlaylistCtrl::kRowColour}}};
    for (const auto& c : cases) {
        g_playingTrack = c.playing;
        // The list is not told when the global changes, so it has to be asked to update before the
        // picture is taken.
        list.UpdatePlayingRow();
        const QImage shot = list.viewport()->grab().toImage();
        for (int r = 0; r < 3; ++r) {
            // Three pixels from the right edge, where the one-letter names do not reach, so the
            // plain background is read.
            const QPoint at(list.viewport()->width() - 3, RowCentre(list, r).y());
            EXPECT_EQ(QColor(shot.pixel(at)), c.rows[r]) << "playing " << c.playing << " row " << r;
        }
    }
    // The number is shared by the whole process; left at 7 it would reach the tests that follow.
    g_playingTrack = -1;
}

}  // namespace
