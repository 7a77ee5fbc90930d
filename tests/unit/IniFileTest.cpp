#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "CommaLocale.h"
#include "NoModesDisk.h"

using namespace std::string_literals;
namespace fs = std::filesystem;
using platform::IniDeleteKey;
using platform::IniDeleteSection;
using platform::IniReadString;
using platform::IniWriteString;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ini-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "Quelvane.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Put(const std::string& bytes) { std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes; }
    // Whole file as bytes; nullopt when it does not exist.
    std::optional<std::string> Get() const {
        std::ifstream in(path_, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> DirEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir_;
    std::string path_;
};

struct ReadCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;  // "<def>" when the default must come back
};

TEST_F(IniFileTest, ReadsNormalAndHostileFiles) {
    const ReadCase cases[] = {
        {"plain", "[A]\nk=v\n", "A", "k", "v"},
        {"names ignore case", "[Fish Number]\nFish0=3\n", "fish NUMBER", "FISH0", "3"},
        {"blanks trimmed", "  [ A ]  \n\t k \t=  v w \t\n", " A", "k ", "v w"},
        {"'=' inside value", "[A]\nk=a=b==c\n", "A", "k", "a=b==c"},
        {"empty value is not the default", "[A]\nk=\n", "A", "k", ""},
        {"CRLF", "[A]\r\nx=1\r\nk=v\r\n", "A", "k", "v"},
        {"no trailing newline", "[A]\nk=v", "A", "k", "v"},
        {"UTF-8 BOM", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "v"},
        {"first duplicate section wins", "[A]\nk=1\n[a]\nk=2\n", "A", "k", "1"},
        {"later duplicate section unseen", "[A]\nj=1\n[A]\nk=2\n", "A", "k", "<def>"},
        {"first duplicate key wins", "[A]\nKEY=1\nkey=2\n", "A", "Key", "1"},
        {"key before any section", "k=1\n[A]\nj=2\n", "A", "k", "<def>"},
        {"key before any section, empty name", "k=1\n[A]\n", "", "k", "<def>"},
        {"empty section name is a section", "k=1\n[]\nk=2\n", "", "k", "2"},
        {"key of another section", "[B]\nk=1\n[A]\nj=2\n", "A", "k", "<def>"},
        {"comments never match", "[A]\n;k=1\n  # k=2\nk=3\n", "A", "k", "3"},
        {"header text inside a value", "[B]\nx=[A]\nk=1\n[A]\nk=2\n", "A", "k", "2"},
        {"unclosed header is junk", "[A]\nk=1\n[B\nk=2\n", "B", "k", "<def>"},
        {"binary junk with NULs", "\0\x01\xff\n[A]\n\0\0=x\n\xfe=\n\0\n\nk=v\n\xff\xfe"s, "A", "k", "v"},
        {"NUL inside a value", "[A]\nk=a\0b\n"s, "A", "k", "a\0b"s},
        {"missing section", "[A]\nk=v\n", "B", "k", "<def>"},
        {"empty file", "", "A", "k", "<def>"},
        {"only a BOM", "\xEF\xBB\xBF", "A", "k", "<def>"},
        {"lone CR ends the last line", "[A]\nk=5\r", "A", "k", "5"},
        {"lone CRs only", "[A]\rj=1\rk=2\r", "A", "k", "2"},
        {"lone CR before a header", "[B]\rk=1\r[A]\rk=2", "A", "k", "2"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.file);
        EXPECT_EQ(IniReadString(c.section, c.key, "<def>", path_), c.expected);
    }
}

struct WriteCase {
    const char* what;
    std::optional<std::string> before;  // nullopt: no file
    const char* section;
    const char* key;
    std::string value;
    std::string after;
};

TEST_F(IniFileTest, WritesKeepEveryOtherByte) {
    const WriteCase cases[] = {
        {"creates a missing file", std::nullopt, "A", "k", "v", "[A]\nk=v\n"},
        {"empty file", "", "A", "k", "v", "[A]\nk=v\n"},
        {"replaces in place, keeps the rest",
         "; top\n[B]\nk=1\n\n[A]\n; c\n  K = old value  \nz=2\njunk line\n[C]\ny=3\n", "a", "k", "new",
         "; top\n[B]\nk=1\n\n[A]\n; c\n  K = new\nz=2\njunk line\n[C]\ny=3\n"},
        {"appends after the section's last key", "[A]\nx=1\n; about B\n\n[B]\ny=2\n", "A", "k", "v",
         "[A]\nx=1\nk=v\n; about B\n\n[B]\ny=2\n"},
        {"empty section", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\n[B]\n"},
        {"no trailing newline, same section", "[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n"},
        {"no trailing newline, new section", "[B]\ny=2", "A", "k", "v", "[B]\ny=2\n[A]\nk=v\n"},
        {"no trailing newline, header last", "[A]", "A", "k", "v", "[A]\nk=v\n"},
        {"CRLF replace", "[A]\r\nk=1\r\nz=2\r\n", "A", "k", "v", "[A]\r\nk=v\r\nz=2\r\n"},
        {"CRLF append", "[A]\r\nx=1\r\n\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n\r\n"},
        {"CRLF new section", "[B]\r\ny=1\r\n", "A", "k", "v", "[B]\r\ny=1\r\n[A]\r\nk=v\r\n"},
        {"first duplicate section", "[A]\nk=1\n[A]\nk=2\n", "A", "k", "v", "[A]\nk=v\n[A]\nk=2\n"},
        {"first duplicate key", "[A]\nk=1\nk=2\n", "A", "k", "v", "[A]\nk=v\nk=2\n"},
        {"names differing in case", "[a]\nKEY=1\n", "A", "key", "v", "[a]\nKEY=v\n"},
        {"key before sections untouched", "k=1\n[A]\n", "A", "k", "v", "k=1\n[A]\nk=v\n"},
        {"value with '=' and brackets", "[A]\n", "A", "k", "a=b;[c]", "[A]\nk=a=b;[c]\n"},
        {"empty value", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
        {"BOM kept", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "v", "\xEF\xBB\xBF[A]\nk=v\n"},
        {"binary junk kept", "\0\xff\n[A]\n\x01\0\n"s, "A", "k", "v", "\0\xff\n[A]\nk=v\n\x01\0\n"s},
        {"names trimmed", "", " A ", "\tk ", "v", "[A]\nk=v\n"},
        {"unchanged value", "[A]\nk = v\n", "A", "k", "v", "[A]\nk = v\n"},
        // A lone CR is a line end: the key on that line keeps its value, new lines follow it.
        {"append after a lone CR", "[A]\nj=5\r", "A", "k", "v", "[A]\nj=5\rk=v\r"},
        {"replace before a lone CR", "[A]\nk=5\r", "A", "k", "v", "[A]\nk=v\r"},
        {"new section after a lone CR", "[B]\ry=1\r", "A", "k", "v", "[B]\ry=1\r[A]\rk=v\r"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path_);
        if (c.before) Put(*c.before);
        EXPECT_TRUE(IniWriteString(c.section, c.key, c.value, path_));
        EXPECT_EQ(Get(), c.after);
        EXPECT_EQ(IniReadString(c.section, c.key, "<def>", path_), c.value);
        EXPECT_EQ(DirEntries(), std::vector<std::string>{"Quelvane.ini"}) << "temporary file left behind";
    }
}

TEST_F(IniFileTest, WholeValuesOfAnyLength) {
    const std::string huge(5 * 1024 * 1024, 'p');
    const std::string path = "/home/u/My Music/[a] b=c; d #e \xC3\xA9.wav";
    // A multi-megabyte junk line before the section must not disturb anything.
    Put("[junk]\n" + std::string(3 * 1024 * 1024, '\xAB') + "\n");
    ASSERT_TRUE(IniWriteString("Custom Images", "ImageList0", huge, path_));
    ASSERT_TRUE(IniWriteString("Custom Settings", "MusicList0", path, path_));
    EXPECT_EQ(IniReadString("Custom Images", "ImageList0", "", path_), huge);
    EXPECT_EQ(IniReadString("custom settings", "musiclist0", "", path_), path);
    ASSERT_TRUE(IniWriteString("Custom Images", "ImageList0", "short", path_));
    EXPECT_EQ(IniReadString("Custom Images", "ImageList0", "", path_), "short");
    EXPECT_EQ(IniReadString("Custom Settings", "MusicList0", "", path_), path);
}

TEST_F(IniFileTest, RefusesWhatCouldNotBeReadBack) {
    struct Refused {
        const char* what;
        std::string section, key, value;
    };
    const Refused cases[] = {
        {"LF in value", "A", "k", "a\nb=c"},
        {"CR in value", "A", "k", "a\rb"},
        {"CRLF at end of value", "A", "k", "path\r\n"},
        {"NUL in value", "A", "k", "a\0b"s},
        {"line break in key", "A", "k\nx", "v"},
        {"line break in section", "A]\n[B", "k", "v"},
        {"NUL in section", "A\0"s, "k", "v"},
        {"'=' in key", "A", "k=x", "v"},
        {"key that reads as a header", "A", "[B]", "v"},
        {"key that reads as a comment", "A", ";k", "v"},
    };
    const std::string before = "; keep\r\n[A]\r\nk=old\r\n";
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        Put(before);
        EXPECT_FALSE(IniWriteString(c.section, c.key, c.value, path_));
        EXPECT_EQ(Get(), before);
        fs::remove(path_);
        EXPECT_FALSE(IniWriteString(c.section, c.key, c.value, path_));
        EXPECT_FALSE(fs::exists(path_));
    }
    EXPECT_TRUE(DirEntries().empty());
}

TEST_F(IniFileTest, UnusablePathsFailCleanly) {
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ / "subdir");
    const std::string paths[] = {
        (dir_ / "subdir").string(),                    // a directory
        (dir_ / "fifo").string(),                      // would block a plain open for reading
        (dir_ / "missing" / "Quelvane.ini").string(),  // missing parent directory
        (dir_ / "fifo" / "Quelvane.ini").string(),     // parent is not a directory
        "",
    };
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        EXPECT_EQ(IniReadString("A", "k", "def", p), "def");
        EXPECT_FALSE(IniWriteString("A", "k", "v", p));
    }
    EXPECT_FALSE(IniDeleteKey("A", "k", (dir_ / "subdir").string()));
    EXPECT_FALSE(IniDeleteSection("A", (dir_ / "subdir").string()));
    EXPECT_TRUE(fs::is_directory(dir_ / "subdir"));
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    std::vector<std::string> entries = DirEntries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"fifo", "subdir"}));
}

// The settings are the user's alone, whatever the file's bits were, also where a link leads to it.
TEST_F(IniFileTest, TheFileIsAlwaysPrivate) {
    ASSERT_TRUE(IniWriteString("A", "k", "1", path_));
    struct stat st {};
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
    ASSERT_TRUE(IniWriteString("A", "k", "2", path_));
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Get(), "[A]\nk=2\n");

    // Where a link leads, the file written there is private too.
    const fs::path target = dir_ / "target.ini";
    std::ofstream(target) << "[A]\nk=3\nother=x\n";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    fs::remove(path_);
    fs::create_symlink(target, path_);
    ASSERT_TRUE(IniWriteString("A", "k", "4", path_));
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A disk that keeps no modes refuses every chmod (ENOSYS through FUSE, EPERM on a kernel FAT mount):
// every save still goes through, the new file, a rewrite, a copy and a removal alike, also under a
// umask that takes the owner's own bits. Where the disk keeps modes the file is 0600 whatever the
// umask.
TEST_F(IniFileTest, ADiskThatKeepsNoModesStillSaves) {
    const std::string copy = (dir_ / "copy.ini").string();
    const struct {
        const char* what;
        int error;  // what every chmod gives; 0: the disk keeps modes
        mode_t mask;
    } cases[] = {
        {"FUSE", ENOSYS, 022},
        {"FAT", EPERM, 022},
        {"FAT, a private umask", EPERM, 077},
        {"FAT, a umask that takes the owner's bits", EPERM, 0277},
        {"modes kept, a private umask", 0, 077},
        {"modes kept, a umask that takes the owner's bits", 0, 0277},
        {"modes kept, no umask", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path_);
        fs::remove(copy);
        std::ofstream(dir_ / "probe") << "";
        // A file the umask left without its owner's write bit cannot be written again by its owner.
        const bool rewritten = c.error == 0 || (c.mask & 0200) == 0;
        const std::string said = nomodes::InChild(c.error, c.mask, (dir_ / "probe").string(), [&] {
            std::string why;
            if (!IniWriteString("A", "k", "1", path_, &why)) return "a new file: " + why;
            if (rewritten) {
                if (!IniWriteString("A", "k", "2", path_, &why)) return "a rewrite: " + why;
                const platform::IniEntry entries[] = {{"x", "3"}, {"y", "4"}};
                if (!platform::IniWriteStrings("B", entries, path_, &why)) return "several keys: " + why;
                if (!IniDeleteKey("B", "y", path_, &why)) return "a removal: " + why;
            }
            if (platform::IniCopyFile(path_, copy, &why) != platform::IniCopy::kCopied)
                return "a copy: " + why;
            return std::string();
        });
        if (said == "no filter") GTEST_SKIP() << "this system takes no seccomp filter to refuse a chmod";
        EXPECT_EQ(said, "");
        for (const std::string& file : {path_, copy}) {
            std::ifstream in(file);
            std::ostringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str(), rewritten ? "[A]\nk=2\n[B]\nx=3\n" : "[A]\nk=1\n") << file;
            struct stat st {};
            ASSERT_EQ(stat(file.c_str(), &st), 0) << file;
            if (c.error == 0) {
                EXPECT_EQ(st.st_mode & 07777, 0600u) << file;
            }
            EXPECT_EQ(st.st_mode & 077, 0u) << file;
        }
        std::vector<std::string> entries = DirEntries();
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, (std::vector<std::string>{"Quelvane.ini", "copy.ini", "probe"}))
            << "nothing left beside";
    }
}

// A settings file linked into place (a dotfile manager keeps the real one elsewhere) is written
// where the links lead, each read relative to its own directory, and the links stay. A link that
// leads to no file yet makes the file there; one whose directory is missing, a loop and a link to
// something that is not a regular file are refused as such a path itself is.
TEST_F(IniFileTest, AWriteThroughALinkReplacesTheFileItLeadsToAndTheLinkStays) {
    fs::create_directories(dir_ / "repo" / "quelvane");
    fs::create_directories(dir_ / "elsewhere");
    const fs::path real = dir_ / "repo" / "quelvane" / "Quelvane.ini";
    const fs::path missing = dir_ / "repo" / "gone" / "Quelvane.ini";
    struct Case {
        const char* what;
        std::vector<std::pair<fs::path, fs::path>> links;  // made in order: where, what it says
        std::optional<std::string> before;                 // the real file's text; none: no file
        fs::path written;                                  // where the text goes; empty: refused
        std::string reason;
    };
    const Case cases[] = {
        {"an absolute link", {{path_, real}}, "[A]\nk=1\nother=x\n", real, ""},
        {"a relative link, read from the link's own directory",
         {{path_, fs::path("repo") / "quelvane" / "Quelvane.ini"}},
         "[A]\nk=1\nother=x\n",
         real,
         ""},
        {"a chain of links, the second relative to its own directory",
         {{dir_ / "elsewhere" / "hop", fs::path("..") / "repo" / "quelvane" / "Quelvane.ini"},
          {path_, dir_ / "elsewhere" / "hop"}},
         "[A]\nk=1\nother=x\n",
         real,
         ""},
        {"a link to a file not made yet", {{path_, real}}, std::nullopt, real, ""},
        {"a link into a directory that is missing",
         {{path_, missing}},
         std::nullopt,
         {},
         std::strerror(ENOENT)},
        {"a loop",
         {{dir_ / "elsewhere" / "hop", path_}, {path_, dir_ / "elsewhere" / "hop"}},
         std::nullopt,
         {},
         std::strerror(ELOOP)},
        {"a link to a directory", {{path_, dir_ / "elsewhere"}}, std::nullopt, {}, std::strerror(EISDIR)},
        {"a link to a device", {{path_, "/dev/null"}}, std::nullopt, {}, "it is not a regular file"},
    };
    const fs::path here = fs::current_path();
    fs::current_path("/");  // a relative link never reads from the working directory
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(real);
        for (const auto& link : c.links) fs::remove(link.first);
        if (c.before) std::ofstream(real) << *c.before;
        for (const auto& [where, says] : c.links) fs::create_symlink(says, where);

        std::string why;
        const bool wrote = IniWriteString("A", "k", "2", path_, &why);
        EXPECT_EQ(wrote, !c.written.empty()) << why;
        EXPECT_EQ(why, c.reason);
        for (const auto& [where, says] : c.links) {
            ASSERT_TRUE(fs::is_symlink(where)) << where << " is no longer a link";
            EXPECT_EQ(fs::read_symlink(where), says);
        }
        if (c.written.empty()) {
            EXPECT_FALSE(fs::exists(missing.parent_path()));
            continue;
        }
        EXPECT_EQ(fs::path(platform::IniLinkTarget(path_)).lexically_normal(), c.written);
        EXPECT_EQ(IniReadString("A", "k", "", path_), "2");
        std::ifstream in(c.written);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), c.before ? "[A]\nk=2\nother=x\n" : "[A]\nk=2\n");
        EXPECT_TRUE(platform::IniDeleteKey("A", "other", path_, &why)) << why;
        EXPECT_TRUE(fs::is_symlink(path_));
        EXPECT_EQ(IniReadString("A", "other", "gone", path_), "gone");
        // Nothing is left beside the file or the link.
        for (const fs::path& d : {dir_ / "repo" / "quelvane", dir_ / "elsewhere"})
            for (const auto& e : fs::directory_iterator(d))
                EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
    fs::current_path(here);
}

// A write follows no link another user could have planted: a link of another user's (in a sticky
// folder they may replace their own entries), or one into a folder of another user's, where they may
// put a link to a file of the user's at any time. The write is refused, saying why, and the file of the
// user's the link would reach stays as it was.
TEST_F(IniFileTest, AWriteFollowsNoLinkOfAnotherUsersNorIntoTheirFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a link or folder to another user";
    const fs::path victim = dir_ / "important.txt", theirs = dir_ / "theirs", sticky = dir_ / "sticky";
    const std::string words = "the user's own words\n";
    fs::create_directories(theirs);
    fs::create_directories(sticky);
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    struct Case {
        const char* what;
        std::vector<std::pair<fs::path, fs::path>> links;  // made in order: where, what it says
        fs::path theirs;                                   // the link given to another user
        std::string reason;
    };
    const Case cases[] = {
        {"the settings file a link of another user's",
         {{path_, victim}},
         path_,
         "the link " + path_ + " is another user's"},
        {"a link to a link of another user's",
         {{sticky / "hop", victim}, {path_, sticky / "hop"}},
         sticky / "hop",
         "the link " + (sticky / "hop").string() + " is another user's"},
        {"a link into another user's folder",
         {{path_, theirs / "Quelvane.ini"}},
         {},
         "the link leads into " + theirs.string() + ", a folder of another user's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(victim, std::ios::trunc) << words;
        for (const auto& link : c.links) fs::remove(link.first);
        for (const auto& [where, says] : c.links) fs::create_symlink(says, where);
        if (!c.theirs.empty()) {
            ASSERT_EQ(lchown(c.theirs.c_str(), 65534, 65534), 0);
        }

        std::string why;
        EXPECT_FALSE(IniWriteString("A", "k", "2", path_, &why));
        EXPECT_EQ(why, c.reason);
        why.clear();
        EXPECT_EQ(platform::IniCanWrite(path_, &why), platform::IniWritable::kNo);
        EXPECT_EQ(why, c.reason);
        EXPECT_EQ(platform::IniLinkTarget(path_), path_);
        std::ifstream in(victim);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), words);
        EXPECT_TRUE(fs::is_empty(theirs));
        EXPECT_TRUE(fs::is_symlink(path_));
    }
}

// A link's target is read as the system reads it, whatever its form: a ".." climbs from where the
// folder before it really lies and stays at "/" at the top, "." names the folder it is in. Such a link
// is read, written through and kept like any other, and the path named for the file is the file the
// system reaches, in plain words. A target that can only name a folder is refused for what is there.
TEST_F(IniFileTest, ALinkIsFollowedAsTheSystemFollowsItWhateverItsForm) {
    fs::create_directories(dir_ / "repo" / "quelvane");
    fs::create_directories(dir_ / "elsewhere");
    // jump/.. is repo, not dir_: the folder a link leads to has a parent of its own.
    fs::create_directory_symlink(fs::path("repo") / "quelvane", dir_ / "jump");
    const fs::path real = fs::canonical(dir_) / "repo" / "quelvane" / "Quelvane.ini";
    // More "../" than the folder is deep, then the whole path from the top.
    std::string climb;
    for (auto part = real.begin(); part != real.end(); ++part) climb += "../";
    const fs::path fromTop = climb + real.relative_path().string();
    const fs::path hop = dir_ / "elsewhere" / "hop";
    struct Case {
        const char* what;
        std::vector<std::pair<fs::path, fs::path>> links;  // made in order: where, what it says
        std::string reason;                                // empty: written through to `real`
    };
    const Case cases[] = {
        {"more ../ than the folder is deep", {{path_, fromTop}}, ""},
        {"more ../ than the folder is deep, at the end of a chain", {{hop, fromTop}, {path_, hop}}, ""},
        {"\".\" names", {{path_, "./repo/./quelvane/./Quelvane.ini"}}, ""},
        {"\"..\" after a linked folder", {{path_, "jump/../quelvane/Quelvane.ini"}}, ""},
        {"a/../../x", {{path_, "jump/../../repo/quelvane/Quelvane.ini"}}, ""},
        {"\"..\"", {{path_, ".."}}, std::strerror(EISDIR)},
        {"\".\"", {{path_, "."}}, std::strerror(EISDIR)},
        {"the top", {{path_, climb}}, std::strerror(EISDIR)},
        {"a folder with a trailing slash", {{path_, "repo/quelvane/"}}, std::strerror(EISDIR)},
        {"a file with a trailing slash", {{path_, "repo/quelvane/Quelvane.ini/"}}, std::strerror(ENOTDIR)},
        {"nothing, with a trailing slash", {{path_, "repo/gone/"}}, std::strerror(ENOENT)},
    };
    const fs::path here = fs::current_path();
    fs::current_path("/");  // a relative link never reads from the working directory
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& link : c.links) fs::remove(link.first);
        std::ofstream(real) << "[A]\nk=1\nother=x\n";
        for (const auto& [where, says] : c.links) fs::create_symlink(says, where);

        std::string why;
        EXPECT_EQ(IniWriteString("A", "k", "2", path_, &why), c.reason.empty()) << why;
        EXPECT_EQ(why, c.reason);
        for (const auto& [where, says] : c.links) {
            ASSERT_TRUE(fs::is_symlink(where)) << where << " is no longer a link";
            EXPECT_EQ(fs::read_symlink(where), says);
        }
        std::ifstream in(real);
        std::ostringstream text;
        text << in.rdbuf();
        if (!c.reason.empty()) {
            EXPECT_EQ(text.str(), "[A]\nk=1\nother=x\n");
            // Nothing there is a file missing, as for a copy of any missing file.
            EXPECT_EQ(
                platform::IniCopyFile(path_, (dir_ / "copy.ini").string(), &why),
                c.reason == std::strerror(ENOENT) ? platform::IniCopy::kMissing : platform::IniCopy::kFailed);
            EXPECT_FALSE(fs::exists(dir_ / "copy.ini"));
            continue;
        }
        EXPECT_EQ(text.str(), "[A]\nk=2\nother=x\n");
        EXPECT_EQ(platform::IniLinkTarget(path_), real.string());
        EXPECT_EQ(IniReadString("A", "k", "", path_), "2");
        // A rewrite's leftovers beside the file are cleared, as at every start.
        std::ofstream(real.string() + ".tmp1234abc") << "left";
        platform::IniRemoveStaleTemporaries(path_);
        EXPECT_FALSE(fs::exists(real.string() + ".tmp1234abc"));
        EXPECT_EQ(platform::IniCopyFile(path_, (dir_ / "copy.ini").string(), &why),
                  platform::IniCopy::kCopied)
            << why;
        EXPECT_EQ(IniReadString("A", "other", "", (dir_ / "copy.ini").string()), "x");
        fs::remove(dir_ / "copy.ini");
        EXPECT_TRUE(platform::IniDeleteKey("A", "other", path_, &why)) << why;
        EXPECT_EQ(IniReadString("A", "other", "gone", path_), "gone");
        EXPECT_TRUE(fs::is_symlink(path_));
    }
    fs::current_path(here);
}

// A copy into a new file is made only where nothing has the name yet: a file there, or a link (one
// to nothing included, which a write would follow to make the file where it leads), stays as it is,
// and the copy leaves nothing behind.
TEST_F(IniFileTest, ACopyIntoANewFileTakesNoNameThatIsTaken) {
    Put("[A]\nk=1\n");
    const fs::path to = dir_ / "copy.ini", elsewhere = dir_ / "elsewhere.ini";
    const struct {
        const char* what;
        bool file, link;  // what is at `to` before the copy
    } cases[] = {
        {"nothing there", false, false},
        {"a file there", true, false},
        {"a link to nothing there", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(to);
        if (c.file) std::ofstream(to) << "mine\n";
        if (c.link) fs::create_symlink(elsewhere, to);
        std::string why;
        const platform::IniCopy copy =
            platform::IniCopyFile(path_, to.string(), &why, platform::IniCopyInto::kNewFile);
        if (!c.file && !c.link) {
            EXPECT_EQ(copy, platform::IniCopy::kCopied) << why;
            EXPECT_EQ(IniReadString("A", "k", "", to.string()), "1");
        } else {
            EXPECT_EQ(copy, platform::IniCopy::kTaken);
            EXPECT_EQ(why, std::strerror(EEXIST));
            EXPECT_EQ(fs::is_symlink(to), c.link);
            if (c.file) {
                EXPECT_EQ(IniReadString("A", "k", "none", to.string()), "none");
            }
        }
        EXPECT_FALSE(fs::exists(elsewhere));
        std::vector<std::string> names = DirEntries();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Quelvane.ini", "copy.ini"}));
    }
}

// A failed write says why, in the system's words; the old two-argument use still compiles.
TEST_F(IniFileTest, AFailedWriteGivesItsReason) {
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ / "subdir");
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {(dir_ / "subdir").string(), std::strerror(EISDIR)},
        {(dir_ / "fifo").string(), "it is not a regular file"},
        {(dir_ / "missing" / "Quelvane.ini").string(), std::strerror(ENOENT)},
        {(dir_ / "fifo" / "Quelvane.ini").string(), std::strerror(ENOTDIR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_FALSE(IniWriteString("A", "k", "v", c.path, &why));
        EXPECT_EQ(why, c.reason);
        why.clear();
        EXPECT_FALSE(platform::IniDeleteKey("A", "k", c.path, &why));
        EXPECT_EQ(why, c.reason);
    }
    std::string why;
    EXPECT_FALSE(IniWriteString("A", "k", "two\nlines", path_, &why));
    EXPECT_FALSE(why.empty());
}

// A full disk: the write fails with the system's reason and the file keeps its old text.
TEST_F(IniFileTest, AFullDiskLeavesTheFileAsItWasAndSaysSo) {
    Put("[A]\nk=1\n");
    std::string why;
    {
        FileSizeLimit limit(4);
        EXPECT_FALSE(IniWriteString("A", "k", "a value longer than the limit", path_, &why));
    }
    EXPECT_EQ(why, std::strerror(EFBIG));
    EXPECT_EQ(Get(), "[A]\nk=1\n");
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"Quelvane.ini"}) << "no temporary file is left";
}

// A directory close to the path limit: the file's own path fits, a temporary name beside it in full
// would not. Writing must still work.
TEST_F(IniFileTest, WritesWhereOnlyTheFilesOwnPathFitsThePathLimit) {
    // Built up to the limit in names of at most 200 bytes, whatever the length of TMPDIR: no name may
    // pass NAME_MAX on the way.
    std::string deep = dir_.string();
    const std::size_t room = PATH_MAX - 1 - std::string("/Quelvane.ini").size();
    while (deep.size() + 1 < room)
        deep += "/" + std::string(std::min<std::size_t>(200, room - deep.size() - 1), 'd');
    if (deep.size() < room) deep += "e";
    ASSERT_TRUE(fs::create_directories(deep));
    const std::string path = deep + "/Quelvane.ini";
    ASSERT_LT(path.size(), static_cast<size_t>(PATH_MAX));
    ASSERT_GT(path.size() + 8, static_cast<size_t>(PATH_MAX));
    std::string why;
    EXPECT_TRUE(IniWriteString("A", "k", "1", path, &why)) << why;
    EXPECT_TRUE(IniWriteString("A", "k", "2", path, &why)) << why;
    EXPECT_EQ(IniReadString("A", "k", "", path), "2");
    EXPECT_TRUE(platform::IniDeleteKey("A", "k", path, &why)) << why;
    EXPECT_EQ(IniReadString("A", "k", "gone", path), "gone");
}

TEST_F(IniFileTest, ReadOnlyFileIsNotReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
    Put("[A]\nk=1\n");
    ASSERT_EQ(chmod(path_.c_str(), 0400), 0);
    EXPECT_FALSE(IniWriteString("A", "k", "2", path_));
    EXPECT_FALSE(IniDeleteKey("A", "k", path_));
    EXPECT_EQ(Get(), "[A]\nk=1\n");
    EXPECT_EQ(IniReadString("A", "k", "", path_), "1");
}

struct DeleteCase {
    const char* what;
    std::optional<std::string> before;
    const char* section;
    const char* key;  // nullptr: delete the whole section
    std::optional<std::string> after;
};

TEST_F(IniFileTest, DeletesKeysAndSections) {
    const DeleteCase cases[] = {
        {"key", "; c\n[A]\nx=1\nk=2\ny=3\n[B]\nk=4\n", "A", "K", "; c\n[A]\nx=1\ny=3\n[B]\nk=4\n"},
        {"every copy of a key", "[A]\nk=1\nK=2\n[B]\nk=3\n[a]\nk=4\n", "A", "k", "[A]\n[B]\nk=3\n[a]\n"},
        {"key on a last line without newline", "[A]\nx=1\nk=2", "A", "k", "[A]\nx=1\n"},
        {"CRLF key", "[A]\r\nk=1\r\nx=2\r\n", "A", "k", "[A]\r\nx=2\r\n"},
        {"missing key leaves the file", "[A]\r\nx=1", "A", "k", "[A]\r\nx=1"},
        {"key before sections is not in one", "k=1\n[A]\n", "A", "k", "k=1\n[A]\n"},
        {"section with its comments", "; c\n[A]\nx=1\n; in A\n\n[B]\ny=2\n[ a ]\nz=3", "a", nullptr,
         "; c\n[B]\ny=2\n"},
        {"first section after a BOM", "\xEF\xBB\xBF[A]\r\nx=1\r\n[B]\r\n", "A", nullptr,
         "\xEF\xBB\xBF[B]\r\n"},
        {"missing section leaves the file", "k=1\n[B]\n", "A", nullptr, "k=1\n[B]\n"},
        {"missing file stays missing", std::nullopt, "A", "k", std::nullopt},
        {"missing file, section", std::nullopt, "A", nullptr, std::nullopt},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path_);
        if (c.before) Put(*c.before);
        if (c.key) {
            EXPECT_TRUE(IniDeleteKey(c.section, c.key, path_));
            EXPECT_EQ(IniReadString(c.section, c.key, "<def>", path_), "<def>");
        } else {
            EXPECT_TRUE(IniDeleteSection(c.section, path_));
        }
        EXPECT_EQ(Get(), c.after);
    }
}

// The start-up writes every key of a section one by one on each run; the file must not grow.
// A value with blanks at its ends is kept between quotes and reads back whole; writing it again
// must leave the file as it was, not pile its blanks up in front of the old ones.
TEST_F(IniFileTest, RewritingAValueWithLeadingBlanksLeavesTheFileAsItWas) {
    struct Case {
        const char* what;
        const char* before;
        const char* value;
        std::string after;
    };
    const Case cases[] = {
        {"blanks after '=' replaced", "[A]\nk =  old\n", " v", "[A]\nk =  \" v\"\n"},
        {"tab and blanks", "[A]\nk=\t old\nz=1\n", "\t v ", "[A]\nk=\t \"\t v \"\nz=1\n"},
        {"appended key", "[A]\n", "  v", "[A]\nk=\"  v\"\n"},
        {"blanks only", "[A]\nk= 1\n", "  ", "[A]\nk= \"  \"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.before);
        ASSERT_TRUE(IniWriteString("A", "k", c.value, path_));
        EXPECT_EQ(Get(), c.after);
        ASSERT_TRUE(IniWriteString("A", "k", c.value, path_));
        EXPECT_EQ(Get(), c.after) << "the second write changed the file";
        EXPECT_EQ(IniReadString("A", "k", "<def>", path_), c.value);
    }
}

TEST_F(IniFileTest, RepeatedRunsRewriteInPlace) {
    Put("[Fish Number]\r\nFish0=7\r\n");
    for (int run = 0; run < 3; ++run) {
        for (int k = 0; k < 24; ++k) {
            std::string key = "Key" + std::to_string(k);
            ASSERT_TRUE(IniWriteString("Aquarium Settings", key, std::to_string(k * run), path_));
        }
    }
    std::string expected = "[Fish Number]\r\nFish0=7\r\n[Aquarium Settings]\r\n";
    for (int k = 0; k < 24; ++k) expected += "Key" + std::to_string(k) + "=" + std::to_string(k * 2) + "\r\n";
    EXPECT_EQ(Get(), expected);
    EXPECT_EQ(IniReadString("Fish Number", "Fish0", "0", path_), "7");
}

// Every value comes back exactly as written, blanks and quotes at its ends included, and writing it
// again leaves the file alone (same bytes, same inode: no rewrite at all).
TEST_F(IniFileTest, ValuesRoundTripExactlyAndUnchangedOnesAreNotRewritten) {
    const std::string values[] = {
        "plain",  " /home/u/lead.png", "trail.wav ", "\t both \t", "  ", "\"quoted\"",  "\"",
        "\"open", "close\"",           "\" \"",      "\"\"",       "",   "a \"mid\" b", "\"\"twice\"\""};
    for (const std::string& value : values) {
        SCOPED_TRACE("[" + value + "]");
        fs::remove(path_);
        Put("[A]\nbefore=1\n");
        ASSERT_TRUE(IniWriteString("A", "k", value, path_));
        EXPECT_EQ(IniReadString("A", "k", "<def>", path_), value);
        EXPECT_EQ(IniReadString("A", "before", "<def>", path_), "1");

        const std::optional<std::string> once = Get();
        struct stat before {};
        ASSERT_EQ(stat(path_.c_str(), &before), 0);
        for (int again = 0; again < 3; ++again) ASSERT_TRUE(IniWriteString("A", "k", value, path_));
        const platform::IniEntry both[] = {{"before", "1"}, {"k", value}};
        ASSERT_TRUE(platform::IniWriteStrings("A", both, path_));
        struct stat after {};
        ASSERT_EQ(stat(path_.c_str(), &after), 0);
        EXPECT_EQ(Get(), once);
        EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged value rewrote the file";
    }

    // What earlier versions wrote reads as it did, and a hand-spelt value equal to the new one is
    // left as it is.
    const struct {
        std::string file, expected;
    } old[] = {{"[A]\nk=v\n", "v"},
               {"[A]\nk =  /music/a b.mp3  \n", "/music/a b.mp3"},
               {"[A]\nk=\n", ""},
               {"[A]\nk=\"\n", "\""},
               {"[A]\nk=a\"\n", "a\""}};
    for (const auto& o : old) {
        SCOPED_TRACE(o.file);
        Put(o.file);
        EXPECT_EQ(IniReadString("A", "k", "<def>", path_), o.expected);
        ASSERT_TRUE(IniWriteString("A", "k", o.expected, path_));
        EXPECT_EQ(Get(), o.file);
    }
}

// Several keys at once leave exactly the bytes that writing them one by one leaves.
TEST_F(IniFileTest, WritingSeveralKeysEqualsWritingThemInTurn) {
    const std::optional<std::string> files[] = {
        std::nullopt,
        "",
        "[A]\nb=old\n; note\nz=1\n\n[B]\nb=1\n",
        "[B]\r\ny=1\r\n[a]\r\n  B = x \r\n\r\n",
        "[A]\nb=1",
        "[A]",
        "[B]\ny=2",
        "[A]\na=1\n[A]\nc=2\n",
        "\xEF\xBB\xBF[A]\nc=3\n",
        "[A]\nj=5\r",
    };
    const std::vector<platform::IniEntry> entries = {
        {"a", "1"}, {" b ", "two"}, {"C", ""}, {"d", "x=y"}, {"B", "again"}};
    for (const auto& file : files) {
        SCOPED_TRACE(file ? *file : "<no file>");
        fs::remove(path_);
        if (file) Put(*file);
        for (const auto& e : entries) ASSERT_TRUE(IniWriteString("A", e.key, e.value, path_));
        const std::optional<std::string> oneByOne = Get();

        fs::remove(path_);
        if (file) Put(*file);
        ASSERT_TRUE(platform::IniWriteStrings("A", entries, path_));
        EXPECT_EQ(Get(), oneByOne);
        EXPECT_EQ(DirEntries(), std::vector<std::string>{"Quelvane.ini"}) << "temporary file left behind";
    }

    // One refused entry refuses the lot.
    Put("[A]\na=0\n");
    const platform::IniEntry bad[] = {{"a", "1"}, {"b", "two\nlines"}};
    EXPECT_FALSE(platform::IniWriteStrings("A", bad, path_));
    EXPECT_EQ(Get(), "[A]\na=0\n");
}

// What a rewrite interrupted by a crash leaves beside the file goes (its name, ".tmp" and the hex
// digits a rewrite gives it); nothing else does, however alike its name.
TEST_F(IniFileTest, StaleTemporariesAreRemoved) {
    Put("[A]\nk=v\n");
    for (const char* name :
         {"Quelvane.ini.tmp1a2b3c", "Quelvane.ini.tmp4d2a7f0b1c3e5a7b9d0f1e", "Quelvane.ini.tmp",
          "Quelvane.ini.bak", "Other.ini.tmp1a2", "Quelvane.ini.tmpl", "Quelvane.ini.tmp-backup",
          "Quelvane.ini.tmp1a2.old", "Quelvane.ini.tmp1A2B3C", "Quelvane.ini.tmp1a2b3c4d5e6f7a8b9c0d1e2f3"})
        std::ofstream(dir_ / name) << "x";
    fs::create_directory(dir_ / "Quelvane.ini.tmpd1e");
    const fs::path outside = dir_.string() + "-outside";
    std::ofstream(outside) << "keep";
    fs::create_symlink(outside, dir_ / "Quelvane.ini.tmp5ab");

    platform::IniRemoveStaleTemporaries(path_);

    std::vector<std::string> left = DirEntries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{
                  "Other.ini.tmp1a2", "Quelvane.ini", "Quelvane.ini.bak", "Quelvane.ini.tmp",
                  "Quelvane.ini.tmp-backup", "Quelvane.ini.tmp1A2B3C", "Quelvane.ini.tmp1a2.old",
                  "Quelvane.ini.tmp1a2b3c4d5e6f7a8b9c0d1e2f3", "Quelvane.ini.tmpd1e", "Quelvane.ini.tmpl"}));
    EXPECT_TRUE(fs::exists(outside)) << "a link's target is never touched";
    fs::remove(outside);

    // A settings file that is a link is rewritten where it leads: its temporaries lie there (and
    // beside the link, from a rewrite made before it was one).
    const fs::path repo = dir_.string() + "-repo";
    fs::create_directory(repo);
    std::ofstream(repo / "dot.ini") << "[A]\n";
    for (const char* name : {"dot.ini.tmp5e6f", "other.ini.tmp1a2", "dot.ini.tmpl"})
        std::ofstream(repo / name) << "x";
    std::ofstream(dir_ / "link.ini.tmp7a8") << "x";
    fs::create_symlink(repo / "dot.ini", dir_ / "link.ini");
    platform::IniRemoveStaleTemporaries((dir_ / "link.ini").string());
    EXPECT_FALSE(fs::exists(repo / "dot.ini.tmp5e6f"));
    EXPECT_FALSE(fs::exists(dir_ / "link.ini.tmp7a8"));
    EXPECT_TRUE(fs::exists(repo / "dot.ini"));
    EXPECT_TRUE(fs::exists(repo / "other.ini.tmp1a2"));
    EXPECT_TRUE(fs::exists(repo / "dot.ini.tmpl"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.ini"));
    fs::remove_all(repo);
}

// A file past the size limit is neither read nor rewritten, however little of it is real: its size
// is taken before a byte is read (the sparse file here costs no disk and, read, would cost 64 MB of
// memory per use). One exactly at the limit still reads.
TEST_F(IniFileTest, AFileLargerThanTheLimitIsNeitherReadNorWritten) {
    const auto sparse = [&](long long size) {
        Put("[A]\nk=v\n");
        ASSERT_EQ(truncate(path_.c_str(), size), 0);
    };
    sparse(platform::kIniMaxFileSize + 1);
    EXPECT_TRUE(platform::IniFileTooLarge(path_));
    EXPECT_EQ(IniReadString("A", "k", "<def>", path_), "<def>");
    EXPECT_EQ(platform::IniReadSection("A", path_).Size(), 0u);
    std::string why;
    EXPECT_FALSE(IniWriteString("A", "k", "w", path_, &why));
    EXPECT_NE(why.find("larger than " + std::to_string(platform::kIniMaxFileSize) + " bytes"), std::string::npos)
        << why;
    EXPECT_FALSE(IniDeleteSection("A", path_));
    EXPECT_EQ(static_cast<long long>(fs::file_size(path_)), platform::kIniMaxFileSize + 1);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"Quelvane.ini"});

    sparse(platform::kIniMaxFileSize);
    EXPECT_FALSE(platform::IniFileTooLarge(path_));
    EXPECT_EQ(IniReadString("A", "k", "<def>", path_), "v");
}

// No write makes a file the next reading would refuse: one that would grow past the limit fails,
// says how large it would have grown, and leaves the file as it was. One that lands exactly on the
// limit is made.
TEST_F(IniFileTest, AWriteNeverGrowsTheFilePastTheLimit) {
    const std::size_t limit = static_cast<std::size_t>(platform::kIniMaxFileSize);
    const std::string start = "[A]\nk=" + std::string(limit - 4 - 7, 'x') + "\n";
    Put(start);
    ASSERT_TRUE(IniWriteString("A", "m", "v", path_));  // "m=v\n"
    ASSERT_EQ(fs::file_size(path_), limit);
    EXPECT_EQ(IniReadString("A", "m", "<def>", path_), "v") << "a file at the limit is read";

    struct stat before {};
    ASSERT_EQ(stat(path_.c_str(), &before), 0);
    std::string why;
    EXPECT_FALSE(IniWriteString("A", "m", "vv", path_, &why));
    EXPECT_NE(why.find("would grow to " + std::to_string(limit + 1) + " bytes"), std::string::npos) << why;
    EXPECT_FALSE(IniWriteString("B", "n", "1", path_));
    struct stat after {};
    ASSERT_EQ(stat(path_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(fs::file_size(path_), limit);
    EXPECT_EQ(IniReadString("A", "m", "<def>", path_), "v");
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"Quelvane.ini"}) << "temporary file left behind";
    // What makes it no larger is still written.
    EXPECT_TRUE(IniWriteString("A", "m", "w", path_));
    EXPECT_EQ(IniReadString("A", "m", "<def>", path_), "w");
}

// The rows of a list past those a reader takes are counted as they are: the rows the section holds
// from the first unread on, below the count's first copy, that name something, each once. A count
// naming far more rows than there are counts none that are not there. So are the rows at or past the
// count. A count that cannot be read is taken from the rows: 0, 1, 2, ... up to the first missing one.
TEST_F(IniFileTest, AListsTailCountsTheRowsTheSectionHolds) {
    const struct {
        const char* what;
        std::string file;
        int from;
        int rows, past;
        int count;
        bool fromRows;
    } cases[] = {
        {"a count far past the rows", "[L]\nSum=99999999999\nR0=a\nR1=b\n", 2, 0, 0, INT_MAX, false},
        {"the largest count, one row far down", "[L]\nSum=2147483647\nR0=a\nR2147483646=z\n", 2, 1, 0,
         INT_MAX, false},
        {"each row once; spellings no list writes are no rows",
         "[L]\nSum=10\nR0=a\nR5=x\nR7=y\nr7=z\nR07=odd\nR5x=no\nR12=past\nr12=again\n", 2, 2, 1, 10, false},
        {"the count after the rows", "[L]\nR5=x\nR12=y\nSum=10\n", 2, 1, 1, 10, false},
        {"the count's first copy", "[L]\nSum=6\nR5=x\nR7=y\nSum=10\n", 2, 1, 1, 6, false},
        {"a count quoted, with blanks", "[L]\nSum = \" 10 \"\nR5=x\n", 2, 1, 0, 10, false},
        {"zero below zero is zero", "[L]\nSum=-0\nR0=a\n", 0, 0, 1, 0, false},
        {"a count below the first unread row", "[L]\nSum=1\nR0=a\nR1=b\nR5=x\n", 2, 0, 2, 1, false},
        {"another section's rows", "[L]\nSum=10\nR11=y\n[M]\nR5=x\nR12=z\n", 2, 0, 1, 10, false},
        {"from the first row", "[L]\nSum=3\nR0=a\nR2=c\nR3=d\n", 0, 2, 1, 3, false},
        {"rows that name nothing count for nothing",
         "[L]\nSum=10\nR2=\nR3=  \nR4=\"\"\nR5=x\nR6=\"  \"\nR11=\n", 2, 2, 1, 10, false},
        {"a row's first copy holds", "[L]\nSum=5\nR3=\nR3=x\nR4=y\nR4=\n", 2, 1, 0, 5, false},
        {"a count below zero: taken from the rows", "[L]\nSum=-3\nR0=a\nR5=x\n", 2, 0, 1, 1, true},
        {"no count: taken from the rows, up to the first missing one", "[L]\nR0=a\nR1=\nR2=c\nR4=e\nR9=z\n",
         2, 1, 2, 3, true},
        {"a count that is no number, its rows past the reader's", "[L]\nSum=lots\nR0=a\nR1=b\nR2=c\nR3=d\n",
         2, 2, 0, 4, true},
        {"no row 0", "[L]\nSum=\nR1=a\nR2=b\n", 2, 0, 2, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.file);
        const platform::IniListTail tail{"Sum", "R", c.from};
        const platform::IniSectionValues read = platform::IniReadSection("L", path_, nullptr, tail);
        const platform::IniSectionValues asIf =
            platform::IniReadSectionAsIfWritten("L", path_, nullptr, {}, {}, tail);
        for (const platform::IniSectionValues* s : {&read, &asIf}) {
            EXPECT_EQ(s->TailRows(), c.rows);
            EXPECT_EQ(s->PastRows(), c.past);
            EXPECT_EQ(s->ListCount(), c.count);
            EXPECT_EQ(s->CountFromRows(), c.fromRows);
            // Rows are held only under a count taken from the rows: those past it or from `from` on.
            EXPECT_EQ(s->HeldRows().Empty(), !c.fromRows);
        }
    }
}

// Under a count taken from the rows, the rows past the first missing one (and from the first the
// reader leaves on) are held: a write of the list gives its rows the numbers that hold none of them,
// leaves them as they are, and writes a count that names them; the rows below that count that the
// write does not give read as no entry. Reading the section as the write would leave it gives what
// reading it after the write gives, and the same write made again changes nothing.
TEST_F(IniFileTest, RowsHeldUnderACountTakenFromTheRowsAreNeverWrittenOver) {
    const std::string file = "[L]\nR0=a\nR1=b\nR2=c\nR4=x\nR5=y\nR9=z\nother=k\n[M]\nR3=m\n";
    const platform::IniListTail tail{"Sum", "R", 10};
    const struct {
        const char* what;
        std::string file;
        std::vector<std::string> rows;  // the list's rows, in order
        std::string expected;
    } cases[] = {
        {"fewer rows: the one no longer taken reads as none",
         file,
         {"a", "c"},
         "[L]\nR0=a\nR1=c\nR2=\nR4=x\nR5=y\nR9=z\nother=k\nSum=10\n[M]\nR3=m\n"},
        {"more rows: they go round the rows held",
         file,
         {"a", "b", "c", "d", "f"},
         "[L]\nR0=a\nR1=b\nR2=c\nR4=x\nR5=y\nR9=z\nother=k\nSum=10\nR3=d\nR6=f\n[M]\nR3=m\n"},
        {"past every row held: the count follows the list",
         file,
         {"a", "b", "c", "d", "f", "g", "h", "i"},
         "[L]\nR0=a\nR1=b\nR2=c\nR4=x\nR5=y\nR9=z\nother=k\nSum=11\nR3=d\nR6=f\nR7=g\nR8=h\nR10=i\n[M]\nR3="
         "m\n"},
        {"no rows, a count that is no number, a row written twice",
         "[L]\nSum=lots\nR0=a\nR0=a2\nR1= b \nR3=x\n",
         {},
         "[L]\nSum=4\nR0=\nR0=a2\nR1= \nR3=x\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.file);
        const platform::IniSectionValues read = platform::IniReadSection("L", path_, nullptr, tail);
        const platform::IniHeldRows& held = read.HeldRows();
        ASSERT_FALSE(held.Empty());
        platform::IniKeyValues entries = {
            {"Sum", std::to_string(held.CountFor(static_cast<long long>(c.rows.size())))}};
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            entries.emplace_back("R" + std::to_string(held.RowOf(static_cast<long long>(i))), c.rows[i]);
        const platform::IniKeptRows kept{"Sum", "R", 0, static_cast<long long>(c.rows.size()), 10, held};
        const platform::IniSectionValues asIf =
            platform::IniReadSectionAsIfWritten("L", path_, nullptr, entries, kept, tail);
        ASSERT_TRUE(platform::IniWriteStrings("L", entries, kept, path_));
        EXPECT_EQ(Get(), c.expected);
        const platform::IniSectionValues written = platform::IniReadSection("L", path_, nullptr, tail);
        EXPECT_FALSE(written.CountFromRows());
        EXPECT_TRUE(written.HeldRows().Empty());
        for (const char* key : {"Sum", "R0", "R1", "R2", "R3", "R4", "R5", "R6", "R9", "R10"})
            EXPECT_EQ(asIf.Find(key), written.Find(key)) << key;
        ASSERT_TRUE(platform::IniWriteStrings("L", entries, kept, path_));
        EXPECT_EQ(Get(), c.expected);
    }
}

// The numbers round the rows held are exact as far as any list's rows reach (its reader's limit and
// a thousand more); past that the rows are numbered past the highest row held, never on one.
TEST_F(IniFileTest, RowsHeldFarApartNeverTakeAListsRow) {
    std::string file = "[L]\n";
    for (int r = 1; r <= 2201; r += 2) file += "R" + std::to_string(r) + "=x\n";
    Put(file);
    const platform::IniHeldRows held =
        platform::IniReadSection("L", path_, nullptr, platform::IniListTail{"Sum", "R", 0}).HeldRows();
    ASSERT_EQ(held.Last(), 2201);
    for (long long i = 0; i <= 1024; ++i) ASSERT_EQ(held.RowOf(i), 2 * i) << i;
    long long previous = held.RowOf(1024);
    for (long long i = 1025; i < 1200; ++i) {
        const long long row = held.RowOf(i);
        ASSERT_GT(row, previous) << i;
        ASSERT_FALSE(held.Holds(row)) << i;
        ASSERT_GT(row, held.Last()) << i;
        previous = row;
    }
    EXPECT_TRUE(held.Holds(1) && held.Holds(2047) && held.Holds(2201) && !held.Holds(2202) && !held.Holds(0));
    EXPECT_EQ(held.CountFor(0), 2202);
}

// A write of a list writes its count and its rows, and leaves every other key of the section as it
// was: rows past the count, rows of a shorter list, spellings no list writes. The rows past those the
// program reads are written without being given: the last ones the file holds below its own count
// follow the rows given, in order and closed up, each value copied as the file stores it, and the
// count names them and no more. Reading the section as the write would leave it gives what reading
// it after the write gives, and the same write made again changes nothing.
TEST_F(IniFileTest, AListsWriteLeavesEveryKeyItDoesNotWrite) {
    const struct {
        const char* what;
        std::string file;
        platform::IniKeyValues entries;
        long long kept, first;
        long long from;  // the first row the reading left
        std::string expected;
    } cases[] = {
        {"the list shortened",
         "[L]\nSum=4\nR0=a\nR1=b\nR2=c\nR3=d\n[M]\nR9=x\n",
         {{"Sum", "3"}, {"R0", "a"}},
         2,
         1,
         2,
         "[L]\nSum=3\nR0=a\nR1=c\nR2=d\nR3=d\n[M]\nR9=x\n"},
        {"the list emptied, its unread rows left",
         "[L]\nSum=4\nR0=a\nR1=b\nR2=c\nR3=d\n",
         {{"Sum", "2"}},
         2,
         0,
         2,
         "[L]\nSum=2\nR0=c\nR1=d\nR2=c\nR3=d\n"},
        {"the list lengthened",
         "[L]\nSum=4\nR0=a\nR1=b\nR2=c\nR3=d\n",
         {{"Sum", "5"}, {"R0", "a"}, {"R1", "b"}, {"R2", "x"}},
         2,
         3,
         2,
         "[L]\nSum=5\nR0=a\nR1=b\nR2=x\nR3=c\nR4=d\n"},
        {"same length: the kept lines keep every byte",
         "[L]\nSum = 4\r\nR0=a\r\nR1=b\r\nr2 = \"c\" \r\nR3=d\0e\r\n"s,
         {{"Sum", "4"}, {"R0", "a"}, {"R1", "z"}},
         2,
         2,
         2,
         "[L]\nSum = 4\r\nR0=a\r\nR1=z\r\nr2 = \"c\" \r\nR3=d\0e\r\n"s},
        {"moved, a value is copied as it is stored",
         "[L]\nSum = 4\r\nR0=a\r\nR1=b\r\nr2 = \"c\" \r\nR3=d\0e\r\n"s,
         {{"Sum", "3"}, {"R0", "a"}},
         2,
         1,
         2,
         "[L]\nSum = 3\r\nR0=a\r\nR1=\"c\" \r\nr2 = d\0e\r\nR3=d\0e\r\n"s},
        {"rows past the count and spellings no list writes stay",
         "[L]\nSum=3\nR0=a\nR1=b\nR2=c\nR3=stale\nR07=odd\n",
         {{"Sum", "2"}, {"R0", "a"}},
         1,
         1,
         2,
         "[L]\nSum=2\nR0=a\nR1=c\nR2=c\nR3=stale\nR07=odd\n"},
        {"a count far past the rows the file holds: those there follow, closed up",
         "[L]\nSum=99999999999\nR0=a\nR1=b\nR5=f\nR70=g\nR70=h\nR99999999999=z\n",
         {{"Sum", "4"}, {"R0", "a"}, {"R1", "b"}},
         2,
         2,
         2,
         "[L]\nSum=4\nR0=a\nR1=b\nR5=f\nR70=g\nR70=h\nR99999999999=z\nR2=f\nR3=g\n"},
        {"the list lengthened over rows left far apart",
         "[L]\nSum=9\nR0=a\nR1=b\nR5=x\nR8=y\n",
         {{"Sum", "8"}, {"R0", "a"}, {"R1", "b"}, {"R2", "c"}, {"R3", "d"}, {"R4", "e"}, {"R5", "f"}},
         2,
         6,
         2,
         "[L]\nSum=8\nR0=a\nR1=b\nR5=f\nR8=y\nR2=c\nR3=d\nR4=e\nR6=x\nR7=y\n"},
        {"rows gone from the file since it was read: those there follow, no row of the list is taken",
         "[L]\nSum=7\nR0=a\nR6=g\n",
         {{"Sum", "4"}, {"R0", "a"}},
         3,
         1,
         1,
         "[L]\nSum=4\nR0=a\nR6=g\nR1=g\n"},
        {"no count in the file: nothing to keep, nothing removed",
         "[L]\nR0=a\nR1=b\n",
         {{"Sum", "2"}, {"R0", "a"}},
         1,
         1,
         1,
         "[L]\nR0=a\nR1=b\nSum=2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.file);
        const platform::IniKeptRows kept{"Sum", "R", c.kept, c.first, c.from, {}};
        const platform::IniSectionValues asIf =
            platform::IniReadSectionAsIfWritten("L", path_, nullptr, c.entries, kept);
        ASSERT_TRUE(platform::IniWriteStrings("L", c.entries, kept, path_));
        EXPECT_EQ(Get(), c.expected);
        const platform::IniSectionValues written = platform::IniReadSection("L", path_);
        EXPECT_EQ(asIf.Size(), written.Size());
        for (const char* key : {"Sum", "R0", "R1", "R2", "R3", "R4", "R5", "R6", "R7"})
            EXPECT_EQ(asIf.Find(key), written.Find(key)) << key;
        // Written again, nothing moves.
        ASSERT_TRUE(platform::IniWriteStrings("L", c.entries, kept, path_));
        EXPECT_EQ(Get(), c.expected);
    }
}

// A rewrite is durable only once the directory holding the new name is synced too.
TEST_F(IniFileTest, TheDirectoryIsSyncedAfterTheRename) {
    const unsigned long before = platform::IniDirectorySyncsForTest();
    ASSERT_TRUE(IniWriteString("A", "k", "1", path_));
    EXPECT_EQ(platform::IniDirectorySyncsForTest(), before + 1);
    ASSERT_TRUE(IniWriteString("A", "k", "1", path_));
    EXPECT_EQ(platform::IniDirectorySyncsForTest(), before + 1) << "an unchanged file is not rewritten";
}

// Reading a section for a few names holds those alone, whatever the section holds, and a write
// keeps nothing per line: both follow the file's bytes, not the number of its keys.
TEST_F(IniFileTest, AReaderHoldsOnlyTheKeysItWants) {
    std::string text = "[A]\n";
    for (int i = 0; i < 20000; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    Put(text + "[B]\nk1=b\n");
    int asked = 0;
    const platform::IniSectionValues some = platform::IniReadSection("A", path_, [&](std::string_view key) {
        ++asked;
        return key == "k1" || key == "K19999";
    });
    EXPECT_EQ(asked, 20000) << "each line is looked at once";
    EXPECT_EQ(some.Size(), 1u);
    EXPECT_EQ(some.Get("k1", ""), "1");
    ASSERT_TRUE(IniWriteString("a", "K19999", "x", path_));
    EXPECT_EQ(IniReadString("A", "k19999", "", path_), "x");
    EXPECT_EQ(IniReadString("B", "k1", "", path_), "b");
    std::string after = text + "[B]\nk1=b\n";
    after.replace(after.find("k19999=19999"), 12, "k19999=x");
    EXPECT_EQ(Get(), after) << "the rest of the file stays as it was";
}

// Names fold ASCII letters alone, under any locale: under a Turkish one the C library leaves 'I'
// as it is, and "IMAGELIST" would not be "imagelist".
TEST(IniNamesTest, FoldAsciiLettersWhateverTheLocale) {
    const auto check = [] {
        EXPECT_TRUE(platform::IniSameName("ImageList", "IMAGELIST"));
        EXPECT_TRUE(platform::IniSameName("imagelist", "IMAGELIST"));
        EXPECT_EQ(platform::IniFoldName("MusicList IMAGE"), "musiclist image");
        EXPECT_FALSE(platform::IniSameName("\xC4\xB0", "i")) << "only ASCII letters fold";
    };
    check();
    testenv::TurkishLocale turkish;
    if (!turkish.Active()) GTEST_SKIP() << turkish.Why();
    check();
}

}  // namespace

namespace {

// Numbers go into the file with '.', as the C locale prints "%f", and come back the same under any
// locale; a decimal comma an earlier build wrote still reads.
void CheckNumbers() {
    const struct {
        double value;
        const char* text;
    } written[] = {{0.0, "0.000000"}, {1.5, "1.500000"}, {-0.25, "-0.250000"}, {123456.789, "123456.789000"}};
    for (const auto& w : written) EXPECT_EQ(platform::IniFormatFloat(w.value), w.text);
    const struct {
        const char* text;
        double value;
    } read[] = {
        {"0.500000", 0.5}, {"  -2.25xyz", -2.25}, {"+3.5", 3.5},     {"1e2", 100.0},
        {"", 0.0},         {"abc", 0.0},          {"0,500000", 0.5}, {"-12,25", -12.25},
        {"7,", 7.0},       {",5", 0.0},           {"1.5,25", 1.5},
    };
    for (const auto& r : read) EXPECT_DOUBLE_EQ(platform::IniLeadingFloat(r.text), r.value) << r.text;
}

TEST(IniNumbersTest, WrittenAndReadWithAPointInTheCLocale) {
    CheckNumbers();
}

TEST(IniNumbersTest, WrittenAndReadWithAPointUnderADecimalCommaLocale) {
    testenv::CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << comma.Why();
    CheckNumbers();
}

}  // namespace
