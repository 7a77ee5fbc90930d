// Where a run keeps its settings: the user's file where it can be written (through a link too), else a
// file of the run's own in the fallback directory, made from the user's, which stays as it was.
#include "settings/SettingsPlace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ReadOnlyPlace.h"
#include "TestEnv.h"
#include "formats/CountGrid.h"
#include "formats/MusicPlaylist.h"
#include "formats/Slideshow.h"
#include "platform/IniFile.h"
#include "settings/GlobalSettings.h"
#include "settings/Settings.h"

namespace fs = std::filesystem;

namespace {

// What a user saved: fish counts, both lists and the choosers' folders.
constexpr char kUsersFile[] =
    "[Fish Number]\nFish0=3\nFish1=7\n"
    "[Custom Settings]\nMusicSum=2\nMusicList0=/music/a.mp3\nMusicList1=/music/b.mp3\n"
    "[Custom Images]\nImageSum=1\nImageList0=/pictures/p.png\n"
    "[File Chooser]\nMusicFolder=/music\nImageFolder=/pictures\n";

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

int FishCount(int kind) {
    CCountGrid grid(kFishGrid);
    grid.Load(SettingsFilePath(), g_settings);
    return grid.Count(kind);
}

// The lists and the choosers' folders the run reads are what the user saved.
void ExpectTheUsersListsAndFolders() {
    const std::string path = SettingsFilePath();
    EXPECT_EQ(ReadMusicListSettings(path).paths, (std::vector<std::string>{"/music/a.mp3", "/music/b.mp3"}));
    EXPECT_EQ(ReadPictureListSettings(path, 10).paths, std::vector<std::string>{"/pictures/p.png"});
    const platform::IniSectionValues folders = ReadSettingsSection("File Chooser", path);
    EXPECT_EQ(folders.Get("MusicFolder", ""), "/music");
    EXPECT_EQ(folders.Get("ImageFolder", ""), "/pictures");
}

// Everything the run reads at its start and in its dialogs is what the user saved.
void ExpectTheUsersSettings() {
    EXPECT_EQ(FishCount(0), 3);
    EXPECT_EQ(FishCount(1), 7);
    ExpectTheUsersListsAndFolders();
}

void SaveFishCounts(std::initializer_list<int> counts) {
    CCountGrid grid(kFishGrid);
    int k = 0;
    for (int n : counts) {
        grid.SelectKind(k++);
        for (int i = 0; i < n; ++i) grid.Add();
    }
    ASSERT_TRUE(grid.Save(SettingsFilePath()));
}

class SettingsPlaceTest : public ::testing::Test {
public:
    fs::path Home() const { return root_ / "cache" / "quelvane"; }
    fs::path Repo() const { return root_ / "repo"; }
    fs::path Cache() const { return root_ / "cache"; }
    fs::path UsersFile() const { return Home() / "Quelvane.ini"; }
    fs::path RunsFile() const { return root_ / "run" / "quelvane" / "Quelvane.ini"; }
    // Where the program folder really is when the cache links to another disk, or when the folder is
    // linked in from a dotfile repository.
    fs::path DiskHome() const { return root_ / "disk" / "cache" / "quelvane"; }
    fs::path DotfilesHome() const { return root_ / "dotfiles" / "quelvane"; }

protected:
    void SetUp() override {
        for (const char* name :
             {"XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "HOME", "TMPDIR", "QUELVANE_MESSAGES"}) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        setenv("QUELVANE_MESSAGES", "stderr", 1);
        kept_ = g_settings;
        ForgetUnsavedSettings();
    }
    void TearDown() override {
        UseSettingsPlace({});
        ForgetUnsavedSettings();
        g_settings = kept_;
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

    // How the user's folders are reached: as they are, through a cache that is a link to another disk,
    // or through a program folder linked relatively into a dotfile repository, as stow links it.
    enum class Folders { kReal, kCacheLinked, kFolderLinked };

    // A home of its own: the cache's settings folder, the runtime directory and a dotfile repository.
    void NewHome(Folders folders = Folders::kReal) {
        root_ = testenv::MakeScratchDir("place");
        ASSERT_FALSE(root_.empty());
        switch (folders) {
            case Folders::kReal:
                fs::create_directories(Home());
                break;
            case Folders::kCacheLinked:
                fs::create_directories(DiskHome());
                fs::create_directory_symlink(DiskHome().parent_path(), root_ / "cache");
                break;
            case Folders::kFolderLinked:
                fs::create_directories(DotfilesHome());
                fs::create_directories(root_ / "cache");
                fs::create_directory_symlink("../dotfiles/quelvane", Home());
                break;
        }
        fs::create_directories(Repo());
        fs::create_directories(root_ / "run");
        fs::permissions(root_ / "run", fs::perms::owner_all);
        setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    }
    // A new home whose settings file holds the user's settings, there or (linked) in a dotfile
    // repository with a link to it in its place; the file that holds them.
    fs::path NewHomeWithUsersFile(bool linked, Folders folders = Folders::kReal) {
        NewHome(folders);
        const fs::path real = linked ? Repo() / "Quelvane.ini" : UsersFile();
        Put(real, kUsersFile);
        if (linked) fs::create_symlink(real, UsersFile());
        return real;
    }
    // Decides and takes the place as the program's start does, clearing what a crashed save left; what
    // it said.
    static std::string Start() {
        ::testing::internal::CaptureStderr();
        const SettingsPlace place = ChooseSettingsPlace();
        if (!place.file.empty()) platform::IniRemoveStaleTemporaries(place.file);
        UseSettingsPlace(place);
        return ::testing::internal::GetCapturedStderr();
    }

    fs::path root_;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
    AquariumSettings kept_;
};

}  // namespace

// Where the user's file can be written it is the run's, a link to it included, and in folders that
// are links; nothing is said.
TEST_F(SettingsPlaceTest, AUsersFileThatCanBeWrittenIsTheRunsOwn) {
    const struct {
        const char* what;
        bool linked;
        Folders folders;
    } cases[] = {
        {"a file", false, Folders::kReal},
        {"a link to a file in a dotfile repository", true, Folders::kReal},
        {"a file in a cache that links to another disk", false, Folders::kCacheLinked},
        {"a file in a program folder linked in from a dotfile repository", false, Folders::kFolderLinked},
        {"a link in a linked program folder", true, Folders::kFolderLinked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path real = NewHomeWithUsersFile(c.linked, c.folders);
        EXPECT_EQ(Start(), "");
        EXPECT_EQ(SettingsFilePath(), UsersFile().string());
        ExpectTheUsersSettings();
        SaveFishCounts({4});
        EXPECT_EQ(fs::is_symlink(UsersFile()), c.linked);
        EXPECT_NE(Text(real).find("Fish0=4"), std::string::npos) << Text(real);
        EXPECT_FALSE(fs::exists(RunsFile()));
    }
}

// A settings file that cannot be written where it is (its folder or mount read-only, the file
// read-only, or a link to one) is read: the run starts from the user's counts, lists and folders and
// keeps its changes in a file of its own in the fallback directory, said in one line. Nothing of
// the user's file is written over; a link stays a link.
TEST_F(SettingsPlaceTest, AUsersFileThatCannotBeWrittenIsReadAndTheChangesGoToTheFallback) {
    const struct {
        const char* what;
        bool linked;  // the user's file links into the repository
        std::function<fs::path(const SettingsPlaceTest&)> readOnly;  // what cannot be written
        Folders folders = Folders::kReal;
    } cases[] = {
        {"a read-only folder", false, [](const SettingsPlaceTest& t) { return t.Home(); }},
        {"a read-only file", false, [](const SettingsPlaceTest& t) { return t.UsersFile(); }},
        {"a link into a read-only folder", true, [](const SettingsPlaceTest& t) { return t.Repo(); }},
        {"a link to a read-only file", true,
         [](const SettingsPlaceTest& t) { return t.Repo() / "Quelvane.ini"; }},
        {"a read-only folder reached through a linked cache", false,
         [](const SettingsPlaceTest& t) { return t.DiskHome(); }, Folders::kCacheLinked},
        {"a read-only program folder linked in from a dotfile repository", false,
         [](const SettingsPlaceTest& t) { return t.DotfilesHome(); }, Folders::kFolderLinked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path real = NewHomeWithUsersFile(c.linked, c.folders);
        const testenv::ReadOnlyPlace readOnly(c.readOnly(*this));
        if (!readOnly.Why().empty()) GTEST_SKIP() << readOnly.Why();

        const std::string said = Start();
        EXPECT_EQ(
            said.rfind("Quelvane: the settings file " + UsersFile().string() + " cannot be written (", 0), 0u)
            << said;
        EXPECT_NE(said.find("the run starts from what it holds and keeps its changes in " +
                            RunsFile().string() + " (until logout) instead; they may not be kept.\n"),
                  std::string::npos)
            << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(SettingsFilePath(), RunsFile().string());
        ExpectTheUsersSettings();

        // The start's save and the user's changes go to the run's file.
        WriteDefaultSettings(g_settings);
        SaveFishCounts({9, 1});
        EXPECT_EQ(FishCount(0), 9);
        EXPECT_EQ(ReadMusicListSettings(SettingsFilePath()).paths.size(), 2u);
        EXPECT_EQ(Text(real), kUsersFile);
        EXPECT_EQ(fs::is_symlink(UsersFile()), c.linked);
        struct stat st {};
        ASSERT_EQ(stat(RunsFile().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        ForgetUnsavedSettings();
    }
}

// The next run goes on from the run's file, changes and all, while the user's file stays as it was;
// once the user's file has changed, a run starts from it again, and what the runs kept goes to a name
// of its own, said in the start's one line; no later start takes or clears it. It lies beside the
// user's file where that folder can be written, else beside the run's file until logout.
TEST_F(SettingsPlaceTest, TheNextRunGoesOnFromTheRunsFileUntilTheUsersChanges) {
    const struct {
        const char* what;
        // The file is read-only in a folder that can be written, and the kept copies lie beside it;
        // else the folder is read-only, and they lie beside the run's file.
        bool besideUsers;
    } cases[] = {
        {"a read-only folder", false},
        {"a read-only file", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewHome();
        Put(UsersFile(), kUsersFile);
        const fs::path readOnlyPath = c.besideUsers ? UsersFile() : Home();
        {
            const testenv::ReadOnlyPlace readOnly(readOnlyPath);
            if (!readOnly.Why().empty()) GTEST_SKIP() << readOnly.Why();
            Start();
            SaveFishCounts({9});
            const std::string said = Start();
            EXPECT_NE(said.find("with the changes earlier runs kept in " + RunsFile().string() +
                                " (until logout), and keeps its changes there"),
                      std::string::npos)
                << said;
            EXPECT_EQ(FishCount(0), 9);
            EXPECT_EQ(ReadMusicListSettings(SettingsFilePath()).paths.size(), 2u);
        }
        const std::string runs = RunsFile().string();
        const std::string kept = Text(runs);
        const std::string asides = c.besideUsers ? UsersFile().string() : runs;
        const std::string lasting = c.besideUsers ? "" : " (until logout)";
        // The user changes the file (with the folder writable for a while, say), twice.
        for (const char* edit : {"Fish0=5", "Fish0=6"}) {
            SCOPED_TRACE(edit);
            std::string text = kUsersFile;
            text.replace(text.find("Fish0=3"), 7, edit);
            Put(UsersFile(), text);
            const testenv::ReadOnlyPlace readOnly(readOnlyPath);
            ASSERT_EQ(readOnly.Why(), "");
            const std::string aside = asides + (edit[6] == '5' ? ".kept" : ".kept-2");
            const std::string said = Start();
            EXPECT_EQ(
                said.rfind("Quelvane: the settings file " + UsersFile().string() + " cannot be written (", 0),
                0u)
                << said;
            EXPECT_NE(said.find("), and has changed since the changes earlier runs kept in " + runs +
                                " were made from it: they are kept in " + aside + lasting +
                                "; the run starts from what it holds now and keeps its changes in " + runs +
                                " (until logout) instead; they may not be kept.\n"),
                      std::string::npos)
                << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_EQ(FishCount(0), edit[6] - '0');
            EXPECT_EQ(Text(UsersFile()), text);
            EXPECT_EQ(Text(asides + ".kept"), kept);
            // The next start goes on from the new copy, and leaves the one aside as it is.
            SaveFishCounts({edit[6] - '0' + 10});
            EXPECT_NE(Start().find("with the changes earlier runs kept in " + runs), std::string::npos);
            EXPECT_EQ(FishCount(0), edit[6] - '0' + 10);
        }
        EXPECT_EQ(Text(asides + ".kept"), kept);
        EXPECT_NE(Text(asides + ".kept-2").find("Fish0=15"), std::string::npos);
        EXPECT_EQ(fs::exists(runs + ".kept"), !c.besideUsers);
    }
}

// A user's file removed while it could not be written (as the start's line told the user) has not
// changed: while the folder cannot be written either, the runs go on from what they kept; once it can
// be, that becomes the user's file, said once. "Changed" is never said of it.
TEST_F(SettingsPlaceTest, AUsersFileRemovedGivesWayToWhatRunsKept) {
    const struct {
        const char* what;
        bool folderReadOnly;  // else the file alone was, and the folder is writable once it is gone
    } cases[] = {
        {"a read-only file removed", false},
        {"removed from a read-only folder", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewHomeWithUsersFile(false);
        const std::string user = UsersFile().string(), kept = RunsFile().string();
        {
            const testenv::ReadOnlyPlace readOnly(c.folderReadOnly ? Home() : UsersFile());
            if (!readOnly.Why().empty()) GTEST_SKIP() << readOnly.Why();
            Start();
            SaveFishCounts({9});
        }
        fs::remove(UsersFile());
        if (c.folderReadOnly) {
            const testenv::ReadOnlyPlace readOnly(Home());
            ASSERT_EQ(readOnly.Why(), "");
            const std::string said = Start();
            EXPECT_EQ(said.rfind("Quelvane: the settings cannot be kept in " + user + " (", 0), 0u) << said;
            EXPECT_NE(said.find("); the run goes on from the settings earlier runs kept in " + kept +
                                " (until logout) and keeps its changes there; they may not be kept.\n"),
                      std::string::npos)
                << said;
            EXPECT_EQ(said.find("changed"), std::string::npos) << said;
            EXPECT_EQ(SettingsFilePath(), kept);
            EXPECT_EQ(FishCount(0), 9);
            SaveFishCounts({9, 2});
        }
        const std::string said = Start();
        EXPECT_EQ(said, "Quelvane: the settings file " + user +
                            " was not there: it is made anew from the settings earlier runs kept in " + kept +
                            ".\n");
        EXPECT_EQ(SettingsFilePath(), user);
        EXPECT_EQ(FishCount(0), 9);
        if (c.folderReadOnly) {
            EXPECT_EQ(FishCount(1), 2);
        }
        ExpectTheUsersListsAndFolders();
        struct stat st {};
        ASSERT_EQ(stat(user.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_FALSE(fs::exists(kept));
        EXPECT_FALSE(fs::exists(kept + ".from"));
        EXPECT_EQ(Start(), "") << "said once";
    }
}

// With nothing of the user's to read, the run keeps its settings in the fallback directory as before
// and says why.
TEST_F(SettingsPlaceTest, NothingToReadLeavesTheRunWithTheFallbacksFile) {
    const struct {
        const char* what;
        std::function<void(const SettingsPlaceTest&)> make;
        bool readOnlyHome;
        std::string says;
    } cases[] = {
        {"a read-only folder with no file", [](const SettingsPlaceTest&) {}, true,
         "the settings cannot be kept in {user} ("},
        {"a link into a folder that is missing",
         [](const SettingsPlaceTest& t) {
             fs::create_symlink(t.Repo() / "gone" / "Quelvane.ini", t.UsersFile());
         },
         false,
         "the settings cannot be kept in {user} (a link to {repo}/gone/Quelvane.ini: " +
             std::string(std::strerror(ENOENT)) + ")"},
        {"a directory in place of the file in a read-only folder",
         [](const SettingsPlaceTest& t) { fs::create_directory(t.UsersFile()); }, true,
         "the settings cannot be kept in {user} (" + std::string(std::strerror(EISDIR)) + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewHome();
        c.make(*this);
        std::unique_ptr<testenv::ReadOnlyPlace> readOnly;
        if (c.readOnlyHome) {
            readOnly = std::make_unique<testenv::ReadOnlyPlace>(Home().string());
            if (!readOnly->Why().empty()) GTEST_SKIP() << readOnly->Why();
        }
        std::string says = c.says;
        says.replace(says.find("{user}"), 6, UsersFile().string());
        if (const std::size_t repo = says.find("{repo}"); repo != std::string::npos)
            says.replace(repo, 6, Repo().string());
        const std::string said = Start();
        EXPECT_EQ(said.rfind("Quelvane: " + says, 0), 0u) << said;
        EXPECT_NE(said.find(RunsFile().string() + " (until logout) instead and may not be kept.\n"),
                  std::string::npos)
            << said;
        EXPECT_EQ(SettingsFilePath(), RunsFile().string());
        SaveFishCounts({6});
        EXPECT_EQ(FishCount(0), 6);
        EXPECT_FALSE(fs::exists(Repo() / "gone"));
    }
}

// What runs kept while the user's file could not be written comes back once it can be: the first run
// that can write it, the user's file still as the kept file was made from it, takes the kept
// settings into it (where a link leads, the link staying), says so, and the kept file and its record
// go; nothing is said after. Not while a run still goes on from the kept file. Where the user's file
// has changed since, it stands: the kept file goes beside it (where its link leads), and one line says
// the kept changes were not taken and where they are.
TEST_F(SettingsPlaceTest, WhatRunsKeptComesBackOnceTheUsersFileCanBeWritten) {
    const struct {
        const char* what;
        bool linked;
        bool changedSince;
    } cases[] = {
        {"a file", false, false},
        {"a link to a file in a dotfile repository", true, false},
        {"a file changed since", false, true},
        {"a linked file changed since", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path real = NewHomeWithUsersFile(c.linked);
        {
            const testenv::ReadOnlyPlace readOnly(c.linked ? Repo() : Home());
            if (!readOnly.Why().empty()) GTEST_SKIP() << readOnly.Why();
            Start();
            SaveFishCounts({9});
            Start();
            SaveFishCounts({9, 8});
        }
        std::string edited = kUsersFile;
        edited.replace(edited.find("Fish0=3"), 7, "Fish0=15");
        if (c.changedSince) Put(real, edited);
        const std::string kept = RunsFile().string(), record = kept + ".from";
        const std::string keptText = Text(kept);

        if (!c.changedSince) {
            // A run still going on from the kept file: it stays as it is.
            const int held = open((RunsFile().parent_path() / "Quelvane.lock").c_str(),
                                  O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(held, 0);
            ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
            EXPECT_EQ(Start(), "");
            close(held);
            EXPECT_EQ(Text(real), kUsersFile);
            EXPECT_EQ(Text(kept), keptText);
        }

        const std::string said = Start();
        EXPECT_EQ(SettingsFilePath(), UsersFile().string());
        EXPECT_EQ(fs::is_symlink(UsersFile()), c.linked);
        if (c.changedSince) {
            EXPECT_EQ(said, "Quelvane: the changes earlier runs kept in " + kept +
                                " are not taken into the settings file " + UsersFile().string() +
                                ", which has changed since they were made from it; they are kept in " +
                                real.string() + ".kept.\n");
            EXPECT_EQ(Text(real), edited);
            EXPECT_EQ(FishCount(0), 15);
            EXPECT_EQ(Text(real.string() + ".kept"), keptText);
            EXPECT_FALSE(fs::exists(kept));
            EXPECT_FALSE(fs::exists(record));
        } else {
            EXPECT_EQ(said, "Quelvane: the settings file " + UsersFile().string() +
                                " can be written: the changes earlier runs kept in " + kept +
                                " instead are in it now.\n");
            EXPECT_EQ(Text(real), keptText);
            EXPECT_EQ(FishCount(0), 9);
            EXPECT_EQ(FishCount(1), 8);
            ExpectTheUsersListsAndFolders();
            struct stat st {};
            ASSERT_EQ(stat(real.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0600u);
            EXPECT_FALSE(fs::exists(kept));
            EXPECT_FALSE(fs::exists(record));
        }
        EXPECT_EQ(Start(), "") << "said once";
    }
}

// A cache others may write is neither read nor written, whatever is in it: another user could have
// put a program folder there whose settings file links to a file of the user's. The run keeps its
// settings in the fallback directory and says why; the file the link leads to stays as it was.
TEST_F(SettingsPlaceTest, ACacheOthersMayWriteIsNeitherReadNorWritten) {
    const struct {
        const char* what;
        fs::perms mode;
    } cases[] = {
        {"a cache open to all", fs::perms::all},
        {"a sticky cache open to all, as /tmp", fs::perms::all | fs::perms::sticky_bit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewHome();
        const fs::path victim = root_ / "important.txt";
        const std::string words = "the user's own words\n";
        Put(victim, words);
        fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read);
        fs::create_symlink(victim, UsersFile());
        fs::permissions(root_ / "cache", c.mode);

        EXPECT_EQ(Start(), "Quelvane: the settings cannot be kept in " + Home().string() + " (" +
                               (root_ / "cache").string() + " is open to others); they go to " +
                               RunsFile().parent_path().string() +
                               " (until logout) instead and may not be kept.\n");
        EXPECT_EQ(SettingsFilePath(), RunsFile().string());
        WriteDefaultSettings(g_settings);
        SaveFishCounts({4});
        EXPECT_EQ(FishCount(0), 4);
        EXPECT_EQ(Text(victim), words);
        struct stat st {};
        ASSERT_EQ(stat(victim.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
        ForgetUnsavedSettings();
    }
}

// What runs kept where the user's place could not be written at all (a cache that is not the user's
// own, a settings link into a folder not made yet, a folder or a link to one in the file's place) is
// taken back once it can be, as a read-only file's: the runs did not start from the user's file, so
// the kept file becomes the user's where that is as it was when they began (what it held kept beside
// it) or is not there; a user's file that is not as it was stands, and the kept file goes beside it.
// Each is said in one line, once; the kept file and its record go.
TEST_F(SettingsPlaceTest, WhatRunsKeptWhereNothingCouldBeWrittenComesBackOnceItCan) {
    enum Outcome {
        kMadeAnew,         // the kept file becomes the user's, which was not there
        kTakenUsersAside,  // the kept file becomes the user's, and what that held goes beside it
        kKeptAside,        // the user's file stands, and the kept file goes beside it
    };
    using Step = std::function<void(const SettingsPlaceTest&)>;
    const Step refuseCache = [](const SettingsPlaceTest& t) { fs::permissions(t.Cache(), fs::perms::all); };
    const Step mendCache = [](const SettingsPlaceTest& t) {
        fs::permissions(t.Cache(), fs::perms::owner_all);
    };
    const Step usersFile = [](const SettingsPlaceTest& t) { Put(t.UsersFile(), kUsersFile); };
    const Step linkIntoDots = [](const SettingsPlaceTest& t) {
        fs::create_symlink(t.Repo() / "dots" / "Quelvane.ini", t.UsersFile());
    };
    const Step makeDots = [](const SettingsPlaceTest& t) { fs::create_directory(t.Repo() / "dots"); };
    const Step refuseOverUsersFile = [&](const SettingsPlaceTest& t) {
        usersFile(t);
        refuseCache(t);
    };
    const std::string refused =
        "Quelvane: the settings cannot be kept in {home} ({cache} is open to others); they go to {run} "
        "(until "
        "logout) instead and may not be kept.\n";
    const std::string cannotBeKept = "Quelvane: the settings cannot be kept in {user} (";
    const std::string goesToRuns = "); they go to {runs} (until logout) instead and may not be kept.\n";
    const struct {
        const char* what;
        Step before;  // makes the user's place one that cannot be written
        std::string says;
        Step mend;
        Outcome outcome;
        bool linked = false;  // the user's file is reached through a link into {repo}/dots
    } cases[] = {
        {"a cache open to others, then mended, with no user's file", refuseCache, refused, mendCache,
         kMadeAnew},
        {"a cache open to others over the user's file, then mended", refuseOverUsersFile, refused, mendCache,
         kTakenUsersAside},
        {"a cache open to others, then mended with a user's file put there meanwhile", refuseCache, refused,
         [&](const SettingsPlaceTest& t) {
             usersFile(t);
             mendCache(t);
         },
         kKeptAside},
        {"a cache open to others over the user's file, then mended with the file changed",
         refuseOverUsersFile, refused,
         [&](const SettingsPlaceTest& t) {
             mendCache(t);
             Put(t.UsersFile(), std::string(kUsersFile) + "[Extra]\nKey=1\n");
         },
         kKeptAside},
        {"a link into a folder not made yet, then made", linkIntoDots,
         cannotBeKept + "a link to {repo}/dots/Quelvane.ini: {ENOENT}" + goesToRuns, makeDots, kMadeAnew,
         true},
        {"a link into a folder not made yet, then made with a file in it", linkIntoDots,
         cannotBeKept + "a link to {repo}/dots/Quelvane.ini: {ENOENT}" + goesToRuns,
         [&](const SettingsPlaceTest& t) {
             makeDots(t);
             Put(t.Repo() / "dots" / "Quelvane.ini", kUsersFile);
         },
         kKeptAside, true},
        {"a link to a folder, then the folder gone",
         [&](const SettingsPlaceTest& t) {
             makeDots(t);
             fs::create_directory(t.Repo() / "dots" / "Quelvane.ini");
             linkIntoDots(t);
         },
         cannotBeKept + "a link to {repo}/dots/Quelvane.ini: {EISDIR}" + goesToRuns,
         [](const SettingsPlaceTest& t) { fs::remove(t.Repo() / "dots" / "Quelvane.ini"); }, kMadeAnew, true},
        {"a folder in the file's place, then gone",
         [](const SettingsPlaceTest& t) { fs::create_directory(t.UsersFile()); },
         cannotBeKept + "{EISDIR}" + goesToRuns,
         [](const SettingsPlaceTest& t) { fs::remove(t.UsersFile()); }, kMadeAnew},
        {"a folder in the file's place, then the user's file there",
         [](const SettingsPlaceTest& t) { fs::create_directory(t.UsersFile()); },
         cannotBeKept + "{EISDIR}" + goesToRuns,
         [&](const SettingsPlaceTest& t) {
             fs::remove(t.UsersFile());
             usersFile(t);
         },
         kKeptAside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewHome();
        const fs::path real = c.linked ? Repo() / "dots" / "Quelvane.ini" : UsersFile();
        const std::string user = UsersFile().string(), runs = RunsFile().string();
        const auto fill = [&](std::string text) {
            const std::pair<const char*, std::string> names[] = {
                {"{user}", user},
                {"{runs}", runs},
                {"{run}", RunsFile().parent_path().string()},
                {"{home}", Home().string()},
                {"{cache}", Cache().string()},
                {"{repo}", Repo().string()},
                {"{real}", real.string()},
                {"{ENOENT}", std::strerror(ENOENT)},
                {"{EISDIR}", std::strerror(EISDIR)},
            };
            for (const auto& [name, value] : names)
                for (std::size_t at; (at = text.find(name)) != std::string::npos;)
                    text.replace(at, std::strlen(name), value);
            return text;
        };
        c.before(*this);
        const std::string usersBefore = fs::is_regular_file(real) ? Text(real) : "";
        EXPECT_EQ(Start(), fill(c.says));
        EXPECT_EQ(SettingsFilePath(), runs);
        // The start's save and the user's changes land in the run's file, with nothing said.
        ::testing::internal::CaptureStderr();
        WriteDefaultSettings(g_settings);
        SaveFishCounts({9});
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        // The next run goes on from them.
        Start();
        EXPECT_EQ(FishCount(0), 9);
        SaveFishCounts({9, 8});
        const std::string kept = Text(runs);

        c.mend(*this);
        const std::string usersNow = fs::is_regular_file(real) ? Text(real) : "";
        const std::string said = Start();
        EXPECT_EQ(SettingsFilePath(), user);
        EXPECT_EQ(fs::is_symlink(UsersFile()), c.linked);
        switch (c.outcome) {
            case kMadeAnew:
                EXPECT_EQ(said,
                          fill("Quelvane: the settings file {user} was not there: it is made anew from the "
                               "settings earlier runs kept in {runs}.\n"));
                EXPECT_EQ(Text(real), kept);
                break;
            case kTakenUsersAside:
                EXPECT_EQ(said,
                          fill("Quelvane: the settings file {user} can be written: the settings earlier runs "
                               "kept in {runs} instead are in it now; what it held, which they did not start "
                               "from, is kept in {real}.kept.\n"));
                EXPECT_EQ(Text(real), kept);
                EXPECT_EQ(Text(real.string() + ".kept"), usersBefore);
                break;
            case kKeptAside:
                EXPECT_EQ(said,
                          fill("Quelvane: the settings earlier runs kept in {runs} are not taken into the "
                               "settings file {user}, which is not as it was when they began keeping them; "
                               "they are kept in {real}.kept.\n"));
                EXPECT_EQ(Text(real), usersNow);
                EXPECT_EQ(Text(real.string() + ".kept"), kept);
                break;
        }
        EXPECT_EQ(FishCount(0), c.outcome == kKeptAside ? 3 : 9);
        EXPECT_FALSE(fs::exists(runs));
        EXPECT_FALSE(fs::exists(runs + ".from"));
        EXPECT_EQ(Start(), "") << "said once";
        ForgetUnsavedSettings();
    }
}

// Every line that names the run's copy says how long it lasts: the session's runtime directory's until
// logout; the run's own directory's, made when there is no runtime directory, until the program ends;
// that of a runtime directory in the cache, as the program makes one where the session has none
// (under su or cron), is kept between runs.
TEST_F(SettingsPlaceTest, TheLinesSayHowLongTheCopiesLast) {
    enum Runtime { kSessions, kNone, kInTheCache };
    const struct {
        const char* what;
        bool refused;  // the cache is open to others, else the settings file is read-only
        Runtime runtime;
        const char* says;
    } cases[] = {
        {"a read-only file", false, kSessions,
         "/run/quelvane/Quelvane.ini (until logout) instead; they may not be kept."},
        {"a read-only file, no runtime directory", false, kNone,
         "/Quelvane.ini (until the program ends) instead; they may not be kept."},
        {"a read-only file, the runtime directory in the cache", false, kInTheCache,
         "/cache/quelvane/run/quelvane/Quelvane.ini (kept between runs) instead; they may not be kept."},
        {"a cache open to others", true, kSessions,
         "/run/quelvane (until logout) instead and may not be kept."},
        {"a cache open to others, no runtime directory", true, kNone,
         " (until the program ends) instead and may not be kept."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewHomeWithUsersFile(false);
        fs::create_directory(root_ / "tmp");
        setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
        if (c.runtime == kNone) unsetenv("XDG_RUNTIME_DIR");
        if (c.runtime == kInTheCache) {
            fs::create_directory(Home() / "run");
            fs::permissions(Home() / "run", fs::perms::owner_all);
            setenv("XDG_RUNTIME_DIR", (Home() / "run").c_str(), 1);
        }
        std::unique_ptr<testenv::ReadOnlyPlace> readOnly;
        if (c.refused) {
            fs::permissions(Cache(), fs::perms::all);
        } else {
            readOnly = std::make_unique<testenv::ReadOnlyPlace>(UsersFile().string());
            if (!readOnly->Why().empty()) GTEST_SKIP() << readOnly->Why();
        }
        const std::string said = Start();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(root_.string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // The run's own directory is made once for the process, wherever the first that needed it: it
        // goes, so that the next that needs one makes it where that asks.
        const fs::path folder = fs::path(SettingsFilePath()).parent_path();
        EXPECT_EQ(folder.filename().string().rfind("quelvane-", 0) == 0, c.runtime == kNone)
            << SettingsFilePath();
        if (c.runtime == kNone) fs::remove_all(folder);
    }
}
