#include "settings/SettingsPlace.h"

#include <sys/stat.h>
#include <unistd.h>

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

std::string DirOf(const std::string& file) {
    return file.substr(0, file.rfind('/'));
}

void Say(const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", platform::kAppName, line.c_str());
    std::fflush(stderr);
}

// Makes the run's own file from the user's and says where the settings go.
void StartFromUsersFile(const SettingsPlace& place) {
    const std::string& user = place.userFile;
    const std::string identity = IdentityOf(user);
    const std::string cannot = "the settings file " + user + " cannot be written (" + place.why + ")";
    if (GoesOnFrom(place, identity)) {
        Say(cannot + "; the run starts from what it holds, with the changes earlier runs kept in " +
            place.file + ", and keeps its changes there; they may not be kept.");
        return;
    }
    std::string why;
    switch (platform::IniCopyFile(user, place.file, &why)) {
        case platform::IniCopy::kCopied: {
            const platform::IniKeyValues record = {{"File", user}, {"As", identity}};
            platform::IniWriteStrings(kMadeFromSection, record, RecordOf(place.file));
            Say(cannot + "; the run starts from what it holds and keeps its changes in " + place.file +
                " instead; they may not be kept.");
            return;
        }
        case platform::IniCopy::kMissing:
            Say("the settings cannot be kept in " + user + " (" + place.why + "); they go to " + place.file +
                " instead and may not be kept.");
            return;
        case platform::IniCopy::kFailed:
            Say("the settings file " + user + " can be neither written (" + place.why + ") nor read (" + why +
                "); the settings go to " + place.file + " instead and may not be kept.");
            return;
    }
}

// The run keeps its settings in the user's file. A file earlier runs kept in the fallback directory
// instead, made from it as it still is, holds the user's settings with those runs' changes: it goes
// into the user's file, and it and its record go. Where the user's file has changed since, the
// user's stands, and the kept file stays where it is, said once for each time it was made.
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
    if (lstat(kept.c_str(), &st) != 0) {
        unlink(record.c_str());
        return;
    }
    if (madeFrom.empty() || IdentityOf(user) != madeFrom) {
        if (platform::IniReadString(kMadeFromSection, "Said", "", record) == madeFrom) return;
        Say("the changes earlier runs kept in " + kept + " are not taken into the settings file " + user +
            ", which has changed since they were made from it; they stay in " + kept + ".");
        platform::IniWriteString(kMadeFromSection, "Said", madeFrom, record);
        return;
    }
    std::string why;
    if (platform::IniCopyFile(kept, user, &why) != platform::IniCopy::kCopied) {
        Say("the changes earlier runs kept in " + kept + " cannot be taken into the settings file " + user +
            " (" + why + "); they stay in " + kept + ".");
        return;
    }
    // Its changes are the user's file's now. The record goes first: a kept file a crash leaves here
    // without its record is never taken again, and the next run that needs one makes it afresh.
    unlink(record.c_str());
    unlink(kept.c_str());
    Say("the settings file " + user + " can be written: the changes earlier runs kept in " + kept +
        " instead are in it now.");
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
        // Something that is not a file in its place is refused by every save, said at the first.
        const platform::IniWritable writable = platform::IniCanWrite(user, &place.why);
        if (own == home && writable != platform::IniWritable::kNo) {
            place.file = user;
            return place;
        }
        // A home that cannot be written holds no lock and no file of the run's: both go to the
        // fallback, wherever a link in it leads.
        std::string target(PATH_MAX, '\0');
        const ssize_t n = readlink(user.c_str(), target.data(), target.size());
        if (own != home && writable != platform::IniWritable::kNo)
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
    if (place.file.empty()) return;
    if (!place.userFile.empty()) {
        StartFromUsersFile(place);
    } else if (const std::string home = platform::SettingsHomeName(); DirOf(place.file) != home) {
        // Not where the settings belong, and nothing of the user's to start from: why, where it is known.
        const std::string why = platform::SettingsHomeRefusal();
        Say("the settings cannot be kept in " + (home.empty() ? "the cache directory (no home)" : home) +
            (why.empty() ? "" : " (" + why + ")") + "; they go to " + DirOf(place.file) +
            " instead and may not be kept.");
    } else {
        TakeBackKeptChanges(place.file);
    }
}
