// The file chooser of the music and picture lists driven with real key and mouse events, the lists'
// long paths, and the failures that must each say one line on standard error.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "TestEnv.h"
#include "platform/IniFile.h"
#include "desktop/OpenUrl.h"
#include "desktop/QtMessages.h"
#include "settings/Settings.h"
#include "ui/FileChooser.h"
#include "ui/LinkLabel.h"
#include "IdlePlayer.h"
#include "shows/MciPlayerWnd.h"
#include "ui/ModelessDialogs.h"

#include "ui/OpenFileDialog.h"
#include "formats/PictureDecoder.h"

#include "SteppedShow.h"

namespace {

using qttest::Keep;
using qttest::WaitFor;

std::string Scratch(const char* tag) {
    const std::string dir = testenv::MakeScratchDir(tag);
    EXPECT_FALSE(dir.empty());
    return dir;
}

std::string Touch(const std::string& path, const std::string& bytes = "x") {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string Picture(const std::string& path) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(30, 200, 90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Touch(path, png.toStdString());
}

std::string Tone(const std::string& path, int ms) {
    const int rate = 8000, samples = rate * ms / 1000;
    std::string data;
    for (int i = 0; i < samples; ++i) {
        const auto v = static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate));
        data += static_cast<char>(v & 0xff);
        data += static_cast<char>((v >> 8) & 0xff);
    }
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::string fmt = "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    return Touch(path, "RIFF" + u32(static_cast<std::uint32_t>(4 + fmt.size() + 8 + data.size())) + "WAVE" +
                           fmt + "data" + u32(static_cast<std::uint32_t>(data.size())) + data);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every line is the program's own, and there is exactly one.
void ExpectOneLineOfOurs(const std::string& err, const char* what) {
    SCOPED_TRACE(what);
    const std::vector<std::string> lines = Lines(err);
    ASSERT_EQ(lines.size(), 1u) << err;
    EXPECT_EQ(lines[0].rfind("Quelvane: ", 0), 0u) << err;
}

// The chooser's remembered folders go to a private profile, never the user's.
void UseScratchProfile() {
    static const std::string dir = Scratch("profile");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir));
}

// Runs `act` on the chooser a click opens, once it is up; what the click returned is left to the
// caller. The chooser is given up on (cancelled) after a few seconds.
void OnChooser(const std::function<void(CFileChooser&)>& act, bool* saw) {
    *saw = false;
    QTimer::singleShot(0, [act, saw] {
        auto* chooser = qobject_cast<CFileChooser*>(QApplication::activeModalWidget());
        if (!chooser) return;
        *saw = true;
        QTimer::singleShot(8000, chooser, &QDialog::reject);
        act(*chooser);
    });
}

void TypeAndEnter(CFileChooser& chooser, const QString& text) {
    chooser.m_name->setFocus();
    chooser.m_name->selectAll();
    QTest::keyClicks(chooser.m_name, text);
    QTest::keyClick(chooser.m_name, Qt::Key_Return);
}

QString Shown(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

class FakePlayer : public IdlePlayer {
public:
    void SetFileName(const std::string& path) override { file = path; }
    int GetLength() override { return 1000; }
    std::string file;
};

// Every picture that passes the picture check becomes a texture; no GL needed.
class CountingLoader : public ITextureLoader {
public:
    unsigned Load(const std::string& path) override {
        std::vector<std::uint8_t> bytes;
        return ReadUserPictureFile(path, bytes) && CheckUserPicture(bytes) ? m_next++ : 0;
    }
    void Free(unsigned) override {}

private:
    unsigned m_next = 1;
};

}  // namespace

// The listing keeps names as bytes; a typed or pasted path opens folders ("..", "~", relative and
// absolute alike) and chooses files; a name that is not UTF-8 is chosen from the list byte for byte.
TEST(FileChooser, TypedPathsOpenFoldersAndChooseFilesAndOddNamesSurvive) {
    UseScratchProfile();
    const std::string dir = Scratch("chooser");
    Touch(dir + "/a.wav");
    const std::string odd = Touch(dir + "/caf\xe9.MP3");
    Touch(dir + "/notes.txt");
    Touch(dir + "/.hidden.wav");
    std::filesystem::create_directory(dir + "/sub\xff");
    Touch(dir + "/sub\xff/x.mpeg");
    std::filesystem::create_directory(dir + "/plain");

    CFileChooser chooser(MusicFileKind());
    ASSERT_TRUE(chooser.SetDirectory(dir));
    auto texts = [&] {
        std::vector<QString> t;
        for (int i = 0; i < chooser.m_list->count(); ++i) t.push_back(chooser.m_list->item(i)->text());
        return t;
    };
    const QString mark(QChar(0xFFFD));
    EXPECT_EQ(texts(),
              (std::vector<QString>{"../", "plain/", "sub" + mark + "/", "a.wav", "caf" + mark + ".MP3"}));
    EXPECT_EQ(chooser.m_types->currentText(), QStringLiteral("(*.mp3;*.wav;*.mpeg)"));
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    Keep(qttest::Grab(chooser), "file-chooser");

    // Folders by typing, and a folder whose name is not UTF-8 from the list.
    const struct {
        QString typed;
        std::string folder;
    } folders[] = {{Shown(dir + "/plain/./../plain"), dir + "/plain"},
                   {QStringLiteral(".."), dir},
                   {QStringLiteral("~"), QFile::encodeName(QDir::homePath()).toStdString()},
                   {Shown(dir + "//"), dir}};
    for (const auto& f : folders) {
        TypeAndEnter(chooser, f.typed);
        EXPECT_EQ(chooser.Directory(), f.folder) << f.typed.toStdString();
        EXPECT_TRUE(chooser.isVisible());
    }
    // Enter in an empty field with nothing picked stays where it is.
    chooser.m_name->clear();
    QTest::keyClick(chooser.m_name, Qt::Key_Return);
    EXPECT_EQ(chooser.Directory(), dir);
    EXPECT_TRUE(chooser.isVisible());
    chooser.m_list->setFocus();
    chooser.m_list->setCurrentRow(2);
    QTest::keyClick(chooser.m_list, Qt::Key_Return);
    EXPECT_EQ(chooser.Directory(), dir + "/sub\xff");
    EXPECT_EQ(texts(), (std::vector<QString>{"../", "x.mpeg"}));

    // A path that names nothing says so and leaves the chooser open.
    TypeAndEnter(chooser, QStringLiteral("gone.mp3"));
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_FALSE(chooser.m_status->text().isEmpty());
    EXPECT_TRUE(chooser.SelectedPath().empty());

    // A relative path to a file chooses it.
    TypeAndEnter(chooser, QStringLiteral("../a.wav"));
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.SelectedPath(), dir + "/a.wav");

    // Picking the odd name puts its shown text in the field; Open takes the bytes behind it.
    CFileChooser again(MusicFileKind());
    ASSERT_TRUE(again.SetDirectory(dir));
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    again.m_list->setCurrentRow(4);
    EXPECT_EQ(again.m_name->text(), "caf" + mark + ".MP3");
    QTest::mouseClick(again.m_open, Qt::LeftButton);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(again.SelectedPath(), odd);
}

// A look-up that fails says why: "Cannot find" only for a name that is not there, the system's own
// reason for the rest (a link loop; a folder that may not be searched or read, as a user other than
// root, whom no permission stops).
TEST(FileChooser, AFailedLookUpSaysTheSystemsReason) {
    const std::string dir = Scratch("reasons");
    std::filesystem::create_symlink(dir + "/loop", dir + "/loop");
    std::filesystem::create_directory(dir + "/locked");
    Touch(dir + "/locked/in.mp3");
    std::filesystem::create_directory(dir + "/unreadable");
    struct Case {
        QString typed;
        QString said;
        bool asRoot;
    };
    const Case cases[] = {
        {QStringLiteral("gone.mp3"), QStringLiteral("Cannot find \"gone.mp3\"."), true},
        {QStringLiteral("loop"), QStringLiteral("Cannot open \"loop\": Too many levels of symbolic links."),
         true},
        {QStringLiteral("locked/in.mp3"), QStringLiteral("Cannot open \"locked/in.mp3\": Permission denied."),
         false},
        {QStringLiteral("unreadable"),
         QStringLiteral("Cannot open the folder \"unreadable\": Permission denied."), false},
    };
    CFileChooser chooser(MusicFileKind());
    ASSERT_TRUE(chooser.SetDirectory(dir));
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    std::filesystem::permissions(dir + "/locked", std::filesystem::perms::owner_read);
    std::filesystem::permissions(dir + "/unreadable", std::filesystem::perms::owner_exec);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        if (!c.asRoot && geteuid() == 0) continue;
        TypeAndEnter(chooser, c.typed);
        EXPECT_EQ(chooser.m_status->text(), c.said);
        EXPECT_EQ(chooser.Directory(), dir);
        EXPECT_TRUE(chooser.isVisible());
    }
    for (const char* sub : {"/locked", "/unreadable"})
        std::filesystem::permissions(dir + sub, std::filesystem::perms::owner_all);
}

// However long the path, the status line shows the whole reason: the path gives way, cut in its
// middle, and what the line shows lies wholly on it, in a wide chooser and a narrow one.
TEST(FileChooser, AFailedLookUpShowsTheWholeReasonAtAnyPathLength) {
    std::string deep = Scratch("long-reasons");
    for (int i = 0; i < 4; ++i) {
        deep += "/a-folder-with-a-rather-long-name-" + std::to_string(i);
        std::filesystem::create_directory(deep);
    }
    Touch(deep + "/track.mp3");
    ASSERT_EQ(mkfifo((deep + "/pipe.mp3").c_str(), 0600), 0);
    std::filesystem::create_symlink(deep + "/loop", deep + "/loop");
    std::filesystem::create_directory(deep + "/locked");
    Touch(deep + "/locked/in.mp3");
    struct Case {
        std::string typed;
        QString before, after;
        bool asRoot;  // root, whom no permission stops, sees another answer
    };
    const Case cases[] = {
        {deep + "/track.mp3/in.mp3", QStringLiteral("Cannot open \""), QStringLiteral("\": Not a directory."),
         true},
        {deep + "/loop", QStringLiteral("Cannot open \""),
         QStringLiteral("\": Too many levels of symbolic links."), true},
        {deep + "/gone.mp3", QStringLiteral("Cannot find \""), QStringLiteral("\"."), true},
        {deep + "/pipe.mp3", QStringLiteral("\""), QStringLiteral("\" is not a file."), true},
        {deep + "/locked/in.mp3", QStringLiteral("Cannot open \""), QStringLiteral("\": Permission denied."),
         false},
    };
    CFileChooser chooser(MusicFileKind());
    ASSERT_TRUE(chooser.SetDirectory(deep));
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    std::filesystem::permissions(deep + "/locked", std::filesystem::perms::owner_read);
    for (const int width : {chooser.width(), chooser.minimumSizeHint().width()}) {
        chooser.resize(width, chooser.height());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed + " at " + std::to_string(width));
            if (!c.asRoot && geteuid() == 0) continue;
            const QString typed = Shown(c.typed);
            TypeAndEnter(chooser, typed);
            QApplication::processEvents();
            EXPECT_EQ(chooser.StatusText(), c.before + typed + c.after);
            const QString shown = chooser.m_status->text();
            EXPECT_TRUE(shown.startsWith(c.before)) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(c.after)) << shown.toStdString();
            const QRect room = chooser.m_status->contentsRect();
            const QRect needed = chooser.m_status->fontMetrics().boundingRect(room, Qt::TextWordWrap, shown);
            EXPECT_LE(needed.width(), room.width()) << shown.toStdString();
            EXPECT_LE(needed.height(), room.height()) << shown.toStdString();
        }
    }
    Keep(qttest::Grab(chooser), "file-chooser-long-reason");
    std::filesystem::permissions(deep + "/locked", std::filesystem::perms::owner_all);
}

// Each list's chooser lists its own types, under its own caption.
TEST(FileChooser, EachListShowsItsCaptionAndItsTypesInAnyCase) {
    UseScratchProfile();
    const std::string dir = Scratch("types");
    for (const char* name : {"a.jpg", "B.PNG", "c.Bmp", "d.mp3", "E.WAV", "f.mpeg", "g.txt", "h.jpeg"})
        Touch(dir + "/" + name);
    const struct {
        const FileChooserKind& kind;
        const char* caption;
        std::vector<QString> shown;
    } cases[] = {{PictureFileKind(), "(*.jpg;*.bmp;*.png)", {"../", "B.PNG", "a.jpg", "c.Bmp"}},
                 {MusicFileKind(), "(*.mp3;*.wav;*.mpeg)", {"../", "E.WAV", "d.mp3", "f.mpeg"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        CFileChooser chooser(c.kind);
        ASSERT_TRUE(chooser.SetDirectory(dir));
        EXPECT_EQ(chooser.m_types->count(), 1);
        EXPECT_EQ(chooser.m_types->currentText().toStdString(), c.caption);
        std::vector<QString> shown;
        for (int i = 0; i < chooser.m_list->count(); ++i) shown.push_back(chooser.m_list->item(i)->text());
        EXPECT_EQ(shown, c.shown);
    }
}

// Through the dialogs' own buttons: a name that is not UTF-8 reaches the list and the settings file
// byte for byte, and each list's chooser opens next time in the folder that list last used, which is
// also among its places.
TEST(FileChooser, EachListComesBackToItsOwnLastFolderAndKeepsOddNamesExactly) {
    UseScratchProfile();
    QSettings().clear();
    platform::IniDeleteSection(kChooserFoldersSection, SettingsFilePath());
    const std::string root = Scratch("lists");
    const std::string musicDir = root + "/m\xfcsik", pictureDir = root + "/bilder";
    std::filesystem::create_directories(musicDir);
    std::filesystem::create_directories(pictureDir);
    const std::string track = Touch(musicDir +
                                    "/s\xe9"
                                    "ance.mp3");
    const std::string picture = Picture(pictureDir + "/\xe9t\xe9.png");
    platform::IniDeleteSection(kCustomSettingsSection, SettingsFilePath());
    platform::IniDeleteSection(kCustomImagesSection, SettingsFilePath());

    FakePlayer fake;

    SteppedMusic musicShow(&fake);

    CMusicSettingsDlg music(nullptr, musicShow);
    ASSERT_TRUE(music.Create());
    SteppedShow picturesShow(std::make_unique<CountingLoader>());
    CBackgroundSettingsDlg pictures(nullptr, picturesShow);
    ASSERT_TRUE(pictures.Create());
    music.show();
    pictures.show();

    // A first use starts away from either folder. The plain part of the path is typed; the folder and
    // the file are picked from the list, where a name that is not UTF-8 shows only as text.
    std::string started;
    bool saw = false;
    auto pick = [&](const std::string& path) {
        return [&started, root, path](CFileChooser& c) {
            started = c.Directory();
            auto pickRow = [&c](const QString& shown) {
                for (int i = 0; i < c.m_list->count(); ++i)
                    if (c.m_list->item(i)->text() == shown) c.m_list->setCurrentRow(i);
            };
            const std::string inRoot = path.substr(root.size() + 1);
            const std::size_t slash = inRoot.find('/');
            TypeAndEnter(c, Shown(root));
            pickRow(Shown(inRoot.substr(0, slash)) + "/");
            QTest::keyClick(c.m_list, Qt::Key_Return);
            pickRow(Shown(inRoot.substr(slash + 1)));
            QTest::keyClick(c.m_name, Qt::Key_Return);
        };
    };
    OnChooser(pick(track), &saw);
    QTest::mouseClick(&music.m_addButton, Qt::LeftButton);
    ASSERT_TRUE(saw);
    EXPECT_NE(started, musicDir);
    EXPECT_EQ(music.Playlist().Paths(), std::vector<std::string>{track});
    OnChooser(pick(picture), &saw);
    QTest::mouseClick(&pictures.m_addButton, Qt::LeftButton);
    ASSERT_TRUE(saw);
    EXPECT_NE(started, pictureDir);
    ASSERT_TRUE(WaitFor([&] { return !pictures.PicturesPending(); }));
    EXPECT_EQ(pictures.ListedPaths(), std::vector<std::string>{picture});
    EXPECT_EQ(CGridListCtrl::RowPath(pictures.m_list->topLevelItem(0)), picture);
    EXPECT_EQ(CGridListCtrl::RowPath(music.m_playlist.topLevelItem(0)), track);

    music.SaveSettings();
    pictures.SaveSettings();
    EXPECT_EQ(platform::IniReadString(kCustomSettingsSection, "MusicList0", "", SettingsFilePath()), track);
    EXPECT_EQ(platform::IniReadString(kCustomImagesSection, "ImageList0", "", SettingsFilePath()), picture);

    // The folders are kept in the settings file, where a user finds them, and nowhere else.
    EXPECT_EQ(platform::IniReadString(kChooserFoldersSection, "MusicFolder", "", SettingsFilePath()),
              musicDir);
    EXPECT_EQ(platform::IniReadString(kChooserFoldersSection, "ImageFolder", "", SettingsFilePath()),
              pictureDir);
    EXPECT_EQ(QSettings().allKeys(), QStringList());

    // Next time each starts where its own file was found, and offers that folder among its places.
    const struct {
        CSkinButton* add;
        std::string folder;
    } again[] = {{&music.m_addButton, musicDir}, {&pictures.m_addButton, pictureDir}};
    for (const auto& a : again) {
        SCOPED_TRACE(a.folder);
        std::vector<std::string> places;
        OnChooser(
            [&](CFileChooser& c) {
                started = c.Directory();
                Keep(qttest::Grab(c), "file-chooser-again");
                for (int i = 0; i < c.m_places->count(); ++i)
                    places.push_back(c.m_places->item(i)->data(Qt::UserRole).toByteArray().toStdString());
                c.reject();
            },
            &saw);
        QTest::mouseClick(a.add, Qt::LeftButton);
        ASSERT_TRUE(saw);
        EXPECT_EQ(started, a.folder);
        EXPECT_NE(std::find(places.begin(), places.end(), a.folder), places.end());
        EXPECT_NE(std::find(places.begin(), places.end(), QFile::encodeName(QDir::homePath()).toStdString()),
                  places.end());
    }
    // A cancelled chooser adds nothing.
    EXPECT_EQ(music.Playlist().Paths().size(), 1u);
    EXPECT_EQ(pictures.ListedPaths().size(), 1u);
}

// A path too long for its column keeps its file name in view (it is cut in the middle), and the row's
// tooltip shows it whole; in both lists.
TEST(PathLists, LongPathsAreCutInTheMiddleAndShownWholeAsTooltip) {
    const std::string deep = Scratch("long") + "/" + std::string(120, 'd') + "/" + std::string(60, 'e');
    std::filesystem::create_directories(deep);
    const std::string first = Picture(deep + "/first.png"), second = Picture(deep + "/other.png");
    platform::IniDeleteSection(kCustomImagesSection, SettingsFilePath());
    platform::IniDeleteSection(kCustomSettingsSection, SettingsFilePath());
    platform::IniWriteStrings(kCustomSettingsSection,
                              {{"MusicSum", "2"}, {"MusicList0", first}, {"MusicList1", second}},
                              SettingsFilePath());

    FakePlayer fake;

    SteppedMusic musicShow(&fake);

    CMusicSettingsDlg music(nullptr, musicShow);
    ASSERT_TRUE(music.Create());
    SteppedShow picturesShow(std::make_unique<CountingLoader>());
    CBackgroundSettingsDlg pictures(nullptr, picturesShow);
    ASSERT_TRUE(pictures.Create());
    pictures.AddImage(first);
    pictures.AddImage(second);
    ASSERT_TRUE(WaitFor([&] { return !pictures.PicturesPending(); }));
    ASSERT_EQ(pictures.m_list->topLevelItemCount(), 2);

    const struct {
        QWidget* dlg;
        QTreeWidget* list;
    } lists[] = {{&music, &music.m_playlist}, {&pictures, pictures.m_list}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list == pictures.m_list ? "pictures" : "music");
        l.dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(l.dlg));
        QApplication::processEvents();
        const QImage shot = l.list->viewport()->grab().toImage();
        Keep(qttest::Grab(*l.dlg), l.list == pictures.m_list ? "long-paths-pictures" : "long-paths-music");
        const QRect row0 = l.list->visualItemRect(l.list->topLevelItem(0));
        const QRect row1 = l.list->visualItemRect(l.list->topLevelItem(1));
        const int width = std::min(l.list->header()->sectionSize(0), l.list->viewport()->width());
        // The two paths differ only in the file name, far beyond what the column can show: cut at the
        // end (or not at all) the two rows would look the same.
        auto part = [&](const QRect& row, int from, int to) {
            return shot.copy(QRect(from, row.top() + 1, to - from, row.height() - 3));
        };
        EXPECT_NE(part(row0, width * 2 / 3, width - 4), part(row1, width * 2 / 3, width - 4));

        QHelpEvent help(QEvent::ToolTip, row1.center(), l.list->viewport()->mapToGlobal(row1.center()));
        QApplication::sendEvent(l.list->viewport(), &help);
        EXPECT_TRUE(WaitFor([] { return QToolTip::isVisible(); }, 2000));
        EXPECT_EQ(QToolTip::text().toStdString(), second);
        QToolTip::hideText();
        l.dlg->hide();
    }
}

// A link that no browser can open, and F1's web page likewise: one message in the program's words,
// the same for both, through the program's messages (a box on the desktop; standard error here).
TEST(Failures, AWebPageNoBrowserCanOpenIsSaidAlikeByTheLinkAndF1) {
    const std::string empty = Scratch("nopath");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", empty.c_str(), 1);
    unsetenv("BROWSER");
    unsetenv("DEFAULT_BROWSER");
    const std::string page = "https://quelvane.invalid/";
    std::string linkSays;
    {
        CLinkLabel link(QString::fromStdString(page), QStringLiteral("web"));
        link.FitToText();
        link.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&link));
        testing::internal::CaptureStderr();
        QTest::mouseClick(&link, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        linkSays = testing::internal::GetCapturedStderr();
        ExpectOneLineOfOurs(linkSays, "link");
        EXPECT_FALSE(link.Visited());
    }
    // F1 opens the page as this does, with no caller to hand the reason to.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(desktop::OpenWebPage(page));
    const std::string f1Says = testing::internal::GetCapturedStderr();
    ExpectOneLineOfOurs(f1Says, "web page");
    setenv("PATH", path.c_str(), 1);
    // One reason in the same words: that no browser could be found, not a file type's.
    EXPECT_EQ(f1Says, linkSays);
    EXPECT_EQ(f1Says.rfind("Quelvane: Unable to open hyperlink: ", 0), 0u) << f1Says;
    EXPECT_NE(f1Says.find("browser"), std::string::npos) << f1Says;
}

// The player's own report when nobody takes it, in the program's spelling.
TEST(Failures, APlayerWithNoOwnerSaysItsFailureInOneLineOfOurs) {
    CMciPlayerWnd player;
    player.SetFileName(Scratch("gone") + "/gone.mp3");
    testing::internal::CaptureStderr();
    player.Open();
    player.Open();  // each opening fails afresh, and says so once
    WaitFor([] { return false; }, 200);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::vector<std::string> lines = Lines(err);
    ASSERT_EQ(lines.size(), 2u) << err;
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("Quelvane: Cannot open", 0), 0u) << err;
}

// Without a sound server the player warns at every track it starts: a short track on repeat says so
// once in all.
TEST(Failures, NoSoundServerIsSaidOnceHoweverManyTracksStart) {
    desktop::InstallQtMessageFilter();
    const std::string track = Tone(Scratch("tone") + "/tone.wav", 200);
    platform::IniDeleteSection(kCustomSettingsSection, SettingsFilePath());
    platform::IniWriteStrings(
        kCustomSettingsSection,
        {{"MusicSum", "1"}, {"MusicList0", track}, {"RepeatMusic", "1"}, {"OwnMusic", "0"}},
        SettingsFilePath());
    testing::internal::CaptureStderr();
    int starts = 0;
    {
        CMciPlayerWnd player;
        SteppedMusic dlgShow(&player);
        CMusicSettingsDlg dlg(nullptr, dlgShow);
        ASSERT_TRUE(dlg.Create());
        QTest::mouseClick(&dlg.m_playButton, Qt::LeftButton);
        // Each ended track starts again within a tick.
        bool wasEnded = false;
        WaitFor(
            [&] {
                if (player.HasEnded() && !wasEnded) ++starts;
                wasEnded = player.HasEnded();
                return starts >= 4;
            },
            6000);
        QTest::mouseClick(&dlg.m_stopButton, Qt::LeftButton);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    if (err.empty()) GTEST_SKIP() << "a sound server answers here: nothing to say";
    EXPECT_GE(starts, 3) << err;
    ExpectOneLineOfOurs(err, "no sound server");
}
