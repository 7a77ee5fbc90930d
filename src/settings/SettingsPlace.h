#pragma once
// Where a run keeps its settings file. The user's file is "Quelvane.ini" in the settings' home
// (platform/TempDir.h), saved where its links lead. When it cannot be written there (a read-only
// folder or mount, a read-only file, a folder in its place, or a link to one of these or into a
// folder not made yet), the run still starts from what it holds: the run keeps a file of its own in
// the fallback directory, made from the user's at the start, so nothing of the user's file is lost or
// written over, and one line on standard error says where the changes go and how long they last
// there. The next run goes on from that file for as long as the user's file stays as it was; the
// first run that can write the user's file again, as it still is, takes that file's settings into
// it. So it does with what runs kept without starting from the user's file (there was none, or the
// cache was not the user's own), once the user's file can be written.
#include <string>

struct SettingsPlace {
    std::string file;      // the file the run reads and writes; empty: no private directory at all
    std::string userFile;  // the user's file, when the run keeps a file of its own made from it
    std::string why;       // why the user's file cannot be written
};

// Decides where the run keeps its settings. No file is made or changed (directories are, as
// platform::PrivateTempDir makes them).
SettingsPlace ChooseSettingsPlace();

// From now on SettingsFilePath() gives place.file. Where the run keeps a file of its own, it is
// made from the user's first, unless it already goes on from the user's file as that still is; where
// it held what earlier runs kept from the user's file as it was before, that goes to a name of its
// own ("Quelvane.ini.kept", "-2", ...) first, beside the user's file where that folder can be written,
// else beside the run's. Where the user's file is gone (or is no file), the file earlier runs kept
// goes on. Where the settings are not the user's own file, one line on standard error says where they
// go, why, and how long they last there; where the run did not start from the user's file, a record
// beside its own says which file that is and how it was. Where they are the user's own file, a file
// earlier runs kept in the fallback directory while the user's could not be written goes into it
// (when the user's file is still what it was made from, or is gone; what a user's file the runs did
// not start from held is kept beside it first) and is removed; else it goes beside the user's file,
// under a name of its own. One line says which.
// Only for the copy that holds the lock beside place.file. An empty place puts SettingsFilePath()
// back to the private directory's file (for tests).
void UseSettingsPlace(const SettingsPlace& place);
// The file UseSettingsPlace gave; empty before.
const std::string& ChosenSettingsFile();
