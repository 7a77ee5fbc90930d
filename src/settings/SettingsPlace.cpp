#include "settings/SettingsPlace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/TempDir.h"
#include "settings/Settings.h"

namespace {

std::string& Chosen() {
    static std::string file;
    return file;
}

// Beside the run's own file: which of the user's files it was made from, and that file as it was
// then. While the user's file stays so, the run's file goes on from it with the changes kept there.
// Where the runs did not start from the user's file (it was missing, no file, could not be read, or
// lay in a cache that is not the user's own), "Read" is 0 and "As" is the file as it was when they
// began keeping theirs (empty where there was none); a record without "Read" was made from it.
constexpr const char* kMadeFromSection = "Made From";

std::string RecordOf(const std::string& file) {
    return file + ".from";
}

// The file as it is now, where its links lead: a rewrite makes a new file, an edit changes its time.
std::string IdentityOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) +
           ":" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

bool GoesOnFrom(const SettingsPlace& place, const std::string& identity) {
    struct stat st {};
    if (identity.empty() || stat(place.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const std::string record = RecordOf(place.file);
    return platform::IniReadString(kMadeFromSection, "File", "", record) == place.userFile &&
           platform::IniReadString(kMadeFromSection, "As", "", record) == identity;
}

// Whether the runs that keep their settings in `file` started from the user's file.
bool StartedFromUsersFile(const std::string& file) {
    return platform::IniReadString(kMadeFromSection, "Read", "", RecordOf(file)) != "0";
}

std::string DirOf(const std::string& file) {
    return file.substr(0, file.rfind('/'));
}

void Say(const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", platform::kAppName, line.c_str());
    std::fflush(stderr);
}

// A file in the fallback directory as the lines name it, with how long it lasts: the run's own
// directory goes when the program ends, and the runtime directory is emptied at logout, unless it is
// the one the program keeps in the cache where the session has none.
std::string WithLifetime(const std::string& file) {
    const std::string path = file + "/";
    if (platform::IsInTheRunsOwnDir(path)) return file + " (until the program ends)";
    const std::string home = platform::SettingsHomeName() + "/";
    if (home.size() > 1 && path.compare(0, home.size(), home) == 0) return file + " (kept between runs)";
    return file + " (until logout)";
}

// Whether the file at `path` is not there at all (a link to nothing included), which is no change.
bool IsGone(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// Whether something other than a file stands at `path`, where its links lead (a folder, say).
bool IsOtherThanAFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// Whether the run's own file holds what earlier runs kept while the user's file could not be written.
bool HoldsKeptChanges(const SettingsPlace& place) {
    struct stat st {};
    return lstat(place.file.c_str(), &st) == 0 &&
           platform::IniReadString(kMadeFromSection, "File", "", RecordOf(place.file)) == place.userFile;
}

// The runs keep their settings in `file` without starting from the user's file: the record says which
// file that is and how it was when they began, so that the first run that can write it takes them
// back. A record already there stays: it says when they began (or names another settings file, whose
// runs' settings these are).
void RecordStandIn(const std::string& file, const std::string& user) {
    struct stat st {};
    if (lstat(RecordOf(file).c_str(), &st) == 0) return;
    const platform::IniKeyValues record = {{"File", user}, {"As", IdentityOf(user)}, {"Read", "0"}};
    platform::IniWriteStrings(kMadeFromSection, record, RecordOf(file));
}

// Keeps what earlier runs kept in the run's own file under a name of its own before the file is made
// anew: beside the user's file (where its links lead) where that folder can be written, else beside
// the run's file. The name as a line gives it, or empty with the reason in `why`.
std::string KeepAside(const std::string& file, const std::string& user, std::string& why) {
    std::string notBeside;
    if (const std::string aside =
            CopySettingsFileAside(file, platform::IniLinkTarget(user), ".kept", notBeside);
        !aside.empty()) {
        unlink(file.c_str());
        return aside;
    }
    const std::string aside = MoveSettingsFileAside(file, ".kept", why);
    return aside.empty() ? aside : WithLifetime(aside);
}

// Makes the run's own file from the user's and says where the settings go. Where the run's file holds
// what earlier runs kept from the user's file as it was before, it is not written over: it goes to a
// name of its own, which no later start takes or clears, and the line says where. Where there is no
// file of the user's to start from, what the runs keep is recorded, to be taken back.
void StartFromUsersFile(const SettingsPlace& place) {
    const std::string& user = place.userFile;
    const std::string identity = IdentityOf(user);
    const std::string cannot = "the settings file " + user + " cannot be written (" + place.why + ")";
    const std::string own = WithLifetime(place.file);
    if (GoesOnFrom(place, identity)) {
        if (StartedFromUsersFile(place.file))
            Say(cannot + "; the run starts from what it holds, with the changes earlier runs kept in " + own +
                ", and keeps its changes there; they may not be kept.");
        else
            Say(cannot + "; the run goes on from the settings earlier runs kept in " + own +
                " and keeps its changes there; they may not be kept.");
        return;
    }
    const bool kept = HoldsKeptChanges(place);
    std::string changed;
    if (kept && !identity.empty()) {
        changed =
            StartedFromUsersFile(place.file)
                ? ", and has changed since the changes earlier runs kept in " + place.file +
                      " were made from it"
                : ", and is not as it was when earlier runs began keeping their settings in " + place.file;
        std::string why;
        const std::string aside = KeepAside(place.file, user, why);
        if (aside.empty()) {
            Say(cannot + changed + "; they cannot be kept aside (" + why +
                "): the run goes on from them and keeps its changes in " + own + "; they may not be kept.");
            return;
        }
        unlink(RecordOf(place.file).c_str());
        changed += ": they are kept in " + aside;
    }
    std::string why;
    // Something other than a file in its place holds nothing to start from, as a missing file holds none.
    const platform::IniCopy copy =
        IsOtherThanAFile(user) ? platform::IniCopy::kMissing : platform::IniCopyFile(user, place.file, &why);
    switch (copy) {
        case platform::IniCopy::kCopied: {
            const platform::IniKeyValues record = {{"File", user}, {"As", identity}};
            unlink(RecordOf(place.file).c_str());
            platform::IniWriteStrings(kMadeFromSection, record, RecordOf(place.file));
            Say(cannot + changed + "; the run starts from what it holds" + (changed.empty() ? "" : " now") +
                " and keeps its changes in " + own + " instead; they may not be kept.");
            return;
        }
        case platform::IniCopy::kMissing:
            // The user's file is gone (or is no file), which is no change: the settings earlier runs
            // kept go on.
            if (kept && changed.empty()) {
                Say("the settings cannot be kept in " + user + " (" + place.why +
                    "); the run goes on from the settings earlier runs kept in " + own +
                    " and keeps its changes there; they may not be kept.");
                return;
            }
            Say("the settings cannot be kept in " + user + " (" + place.why + ")" + changed +
                "; they go to " + own + " instead and may not be kept.");
            RecordStandIn(place.file, user);
            return;
        case platform::IniCopy::kFailed:
        case platform::IniCopy::kTaken:
            Say("the settings file " + user + " can be neither written (" + place.why + ") nor read (" + why +
                ")" + changed + "; the settings go to " + own + " instead and may not be kept.");
            RecordStandIn(place.file, user);
            return;
    }
}

// The run keeps its settings in the user's file. A file earlier runs kept in the fallback directory
// instead, made from it as it still is, holds the user's settings with those runs' changes: it goes
// into the user's file, and it and its record go; so it does where the user's file is gone (removed,
// as the line said it could not be written, or never there), which is no change. Where the runs did
// not start from the user's file, what that holds is kept beside it first. Where the user's file has
// changed since (or is there now and was not then), the user's stands, and the kept file goes beside
// it, said once; where it cannot, it stays where it is, said once for each time it was made.
void TakeBackKeptChanges(const std::string& user) {
    const std::string dir = platform::RuntimeFallbackDir();
    if (dir.empty()) return;
    const std::string kept = SettingsFilePathIn(dir);
    const std::string record = RecordOf(kept);
    struct stat st {};
    if (kept == user || lstat(record.c_str(), &st) != 0) return;
    if (platform::IniReadString(kMadeFromSection, "File", "", record) != user) return;
    // A run still going on from it keeps it.
    const platform::BriefInstanceLock lock(dir, platform::kAppName);
    if (!lock.Taken()) return;
    const std::string madeFrom = platform::IniReadString(kMadeFromSection, "As", "", record);
    const bool read = StartedFromUsersFile(kept);
    if (lstat(kept.c_str(), &st) != 0) {
        unlink(record.c_str());
        return;
    }
    const bool gone = IsGone(user);
    const std::string usersOwn = platform::IniLinkTarget(user);
    std::string why;
    if (!gone && (madeFrom.empty() || IdentityOf(user) != madeFrom)) {
        const std::string notTaken =
            read ? "the changes earlier runs kept in " + kept + " are not taken into the settings file " +
                       user + ", which has changed since they were made from it"
                 : "the settings earlier runs kept in " + kept + " are not taken into the settings file " +
                       user + ", which is not as it was when they began keeping them";
        if (const std::string aside = CopySettingsFileAside(kept, usersOwn, ".kept", why); !aside.empty()) {
            unlink(record.c_str());
            unlink(kept.c_str());
            Say(notTaken + "; they are kept in " + aside + ".");
            return;
        }
        // No value is written with a line break: the default tells a record that has none.
        if (platform::IniReadString(kMadeFromSection, "Said", "\n", record) == madeFrom) return;
        Say(notTaken + "; they stay in " + WithLifetime(kept) + ".");
        platform::IniWriteString(kMadeFromSection, "Said", madeFrom, record);
        return;
    }
    std::string before;
    if (!read && !gone) {
        before = CopySettingsFileAside(usersOwn, usersOwn, ".kept", why);
        if (before.empty()) {
            Say("the settings earlier runs kept in " + kept + " cannot be taken into the settings file " +
                user + ", as what it holds cannot be kept aside (" + why + "); they stay in " +
                WithLifetime(kept) + ".");
            return;
        }
    }
    if (platform::IniCopyFile(kept, user, &why) != platform::IniCopy::kCopied) {
        if (!before.empty()) unlink(before.c_str());
        Say("the changes earlier runs kept in " + kept + " cannot be taken into the settings file " + user +
            " (" + why + "); they stay in " + WithLifetime(kept) + ".");
        return;
    }
    // Its changes are the user's file's now. The record goes first: a kept file a crash leaves here
    // without its record is never taken again, and the next run that needs one makes it afresh.
    unlink(record.c_str());
    unlink(kept.c_str());
    if (gone)
        Say("the settings file " + user +
            " was not there: it is made anew from the settings earlier runs kept in " + kept + ".");
    else if (before.empty())
        Say("the settings file " + user + " can be written: the changes earlier runs kept in " + kept +
            " instead are in it now.");
    else
        Say("the settings file " + user + " can be written: the settings earlier runs kept in " + kept +
            " instead are in it now; what it held, which they did not start from, is kept in " + before +
            ".");
}

}  // namespace

const std::string& ChosenSettingsFile() {
    return Chosen();
}

SettingsPlace ChooseSettingsPlace() {
    SettingsPlace place;
    const std::string home = platform::SettingsHomeDir();
    const std::string own = platform::PrivateTempDir();
    // No private directory at all: the start says so and ends.
    if (own.empty()) return place;
    if (!home.empty()) {
        const std::string user = SettingsFilePathIn(home);
        // Something that is not a file in its place (a folder, or a link to one) cannot be written
        // either: every save would be refused.
        const platform::IniWritable writable = platform::IniCanWrite(user, &place.why);
        if (own == home && writable == platform::IniWritable::kYes) {
            place.file = user;
            return place;
        }
        // A home that cannot be written holds no lock and no file of the run's: both go to the
        // fallback, wherever a link in it leads.
        std::string target(PATH_MAX, '\0');
        const ssize_t n = readlink(user.c_str(), target.data(), target.size());
        if (own != home && writable == platform::IniWritable::kYes)
            place.why = "its directory cannot be written";
        else if (n > 0 && static_cast<std::size_t>(n) < target.size())
            // The reason is the file's the link leads to: where that is is said too.
            place.why = "a link to " + target.substr(0, static_cast<std::size_t>(n)) + ": " + place.why;
        place.userFile = user;
    }
    const std::string fallback = own == home ? platform::FallbackPrivateDir() : own;
    if (fallback.empty()) {
        // Nowhere else to keep them: the user's file stays the run's, and its saves say why they fail.
        place.file = place.userFile;
        place.userFile.clear();
        return place;
    }
    place.file = SettingsFilePathIn(fallback);
    return place;
}

void UseSettingsPlace(const SettingsPlace& place) {
    Chosen() = place.file;
    // Its folder, checked a moment ago, is the one every save reaches, whatever is put in its place.
    platform::IniKeepFolder(DirOf(place.file));
    if (place.file.empty()) return;
    if (!place.userFile.empty()) {
        StartFromUsersFile(place);
    } else if (const std::string home = platform::SettingsHomeName(); DirOf(place.file) != home) {
        // Not where the settings belong, and nothing of the user's to start from: why, where it is known.
        const std::string why = platform::SettingsHomeRefusal();
        Say("the settings cannot be kept in " + (home.empty() ? "the cache directory (no home)" : home) +
            (why.empty() ? "" : " (" + why + ")") + "; they go to " + WithLifetime(DirOf(place.file)) +
            " instead and may not be kept.");
        // The runs did not start from what is there (it is not to be trusted): what they keep goes into
        // it once the folder is the user's own again.
        if (!home.empty()) RecordStandIn(place.file, SettingsFilePathIn(home + "/"));
    } else {
        TakeBackKeptChanges(place.file);
    }
}
