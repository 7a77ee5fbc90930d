#pragma once
// Private-profile settings files: the small INI dialect the settings dialogs and the start-up use.
//
// Semantics follow the classic profile functions:
// - section and key names compare case-insensitively (ASCII), surrounding blanks ignored;
// - a missing file, section or key reads as the caller's default;
// - writing a key keeps every other line of the file as it was (comments, unknown sections,
//   junk lines), replaces the key's value in place or appends the key to its section, and
//   appends the section at the end when it is new;
// - with duplicate sections or keys the first one wins for reading and writing;
// - values are read back whole, whatever their length (one line each); a line ends at "\n",
//   "\r\n" or a lone "\r";
// - a value reads back exactly as it was written: one whose ends a read would trim (blanks, or a
//   double quote at both ends) is stored between double quotes, and a read drops one pair of
//   enclosing quotes;
// - a key whose stored value already reads as the value written is left as it is, and a file whose
//   text does not change is not rewritten;
// - every write rewrites the file atomically (a temporary file beside it, then rename), so a
//   crash never leaves a half-written settings file; the file is always left readable and
//   writable by its owner alone (0600), whatever the umask, where the disk keeps modes (one that
//   keeps none, such as FAT, is written all the same);
// - reading or writing takes one pass over the file, in time linear in its size;
// - a file larger than kIniMaxFileSize is neither read nor written: it reads as missing, and a
//   write fails saying so (the size is taken from the open file before anything is read, and no
//   more than the limit is ever read, even from a file that grows meanwhile); nor is one ever made:
//   a write that would grow the file past the limit fails saying so, and the file stays as it was;
// - after the rename the directory is synced too, so a power loss keeps the old file or the new one;
// - a file that is a symbolic link (or a chain of them, each read relative to its own directory, as
//   the system reads it: a ".." climbs from where the folder really lies, and stays at "/" at the top)
//   is read and rewritten where the links lead, in that file's own directory, and the links stay; a
//   link that leads to no file yet leads to where a write makes it, when that directory is there.
//   A write follows only links owned by the user or root, and only into a folder owned by the user
//   or root: where another user could have planted a link, the write is refused, saying so;
// - a folder kept open with IniKeepFolder is the one every file in it is reached through, whatever
//   was put in its place since.
//
// Every writer returns false when nothing was written and, given `why`, says the reason there (the
// system's text for the error, such as "No space left on device").
//
// A section, key or value containing a line break (or a NUL) is refused and nothing is written,
// since it could not be read back as written.
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// The largest settings file read or written: 64 MiB. The lists the program reads fill at most about
// 25 MB: a playlist at its most (5000 tracks) and a picture list at its most (1010 rows), every path
// of the system's longest (4095 bytes, quoted, CRLF lines), are 20.6 MB and 4.2 MB; the rest is a
// few kilobytes and the typed interval at most 32 KB. Rows past what the lists read are kept as
// they are, and a write never makes the file larger than the limit. A larger file was not made by
// the program, and reading it through at every use would stall the program and hold its memory.
inline constexpr long long kIniMaxFileSize = 64ll * 1024 * 1024;

// Section and key names compare with ASCII letters folded, whatever the locale: under some
// locales the C library's tolower leaves 'I' as it is.
bool IniSameName(std::string_view a, std::string_view b);
// The name with ASCII letters folded to lower case, as lookups by name keep it.
std::string IniFoldName(std::string_view name);

// atoi's reading of a value: leading blanks, an optional sign, then digits; saturated to the int
// range instead of overflowing. The lists read their counts so.
int IniLeadingInt(std::string_view text);
// The row a key of a list names: `prefix` (in any case) and the row's number as the list writes it
// (decimal, no sign, no leading zero), below `limit`; -1 for any other key.
int IniListRowIndex(std::string_view key, std::string_view prefix, int limit);
// Whether a list's count key, as the section holds it (nothing when it holds none), gives a count as
// the lists write one: a number, read as IniLeadingInt reads it, not below zero.
bool IniIsListCount(const std::optional<std::string_view>& value);

// Whether the file at path is larger than kIniMaxFileSize (false when it cannot be looked at).
bool IniFileTooLarge(const std::string& path, long long* size = nullptr);

// How many rewrites synced their directory after the rename (for tests).
unsigned long IniDirectorySyncsForTest();

// Reads [section] key from the file at path. Returns def when the file cannot be read, or the
// section or key is missing. Blanks around the stored value are dropped, then one pair of
// enclosing double quotes.
std::string IniReadString(std::string_view section, std::string_view key, std::string_view def,
                          const std::string& path);

// The count of a list is what its count key gives (the key's first copy, read as IniLeadingInt reads
// it) where that is a count (IniIsListCount); where the key is missing, names no number or is below
// zero, the count is taken from the rows: rows 0, 1, 2, ... up to the first the section does not
// hold. A row names something when its value is not empty; one that names nothing is no entry of
// the list.
//
// The rows of a list past those its reader takes: the rows the section holds from row `from` on,
// below the count, that name something. Each row counts once, however often its key is written (its
// first copy holds), and a row the count names but the section does not hold counts not at all.
// Only their number is kept while the section is read, never their values; so is the number of the
// rows the section holds at or past the count, which no reader takes.
struct IniListTail {
    const char* countKey = nullptr;   // e.g. "MusicSum"
    const char* rowPrefix = nullptr;  // e.g. "MusicList"
    int from = 0;
};

// The rows of a list that a reading found but did not take while the count was taken from the rows:
// those past the first missing row, and those from the reader's `from` on. No save writes over them:
// the list's own rows take the numbers that hold none of them, and the count a save writes names
// them all, so that the next reading takes them as any count's rows. Empty when the count key gives
// a count (a count the program wrote: past it lie the rows of entries removed).
class IniHeldRows {
public:
    bool Empty() const { return m_last < 0; }
    // The highest row held (-1 with none).
    long long Last() const { return m_last; }
    // Whether `row` is held (past the rows known one by one: any row up to the highest).
    bool Holds(long long row) const;
    // The number of the list's row `i` (from 0): the i-th number that holds no row held.
    long long RowOf(long long i) const;
    // The count of a list of `rows` rows so numbered: past its last row and past every row held.
    long long CountFor(long long rows) const;

private:
    friend class IniHeldRowsBuilder;
    // The runs of rows held, [first, last], in order, below m_unknownFrom: as far as the numbers of
    // any list's rows reach. From there on only the highest row held is known.
    std::vector<std::pair<long long, long long>> m_runs;
    long long m_unknownFrom = std::numeric_limits<long long>::max();
    long long m_last = -1;
};

// Every key of one section, read with a single parse: for sections too long to read key by key.
// Lookups give what IniReadString would.
class IniSectionValues {
public:
    // The key's value, or nothing when the section does not hold it.
    std::optional<std::string> Find(std::string_view key) const;
    std::string Get(std::string_view key, std::string_view def) const;
    std::size_t Size() const { return m_values.size(); }
    // Holds `value` for the key from now on, as if the section said so.
    void Set(std::string_view key, std::string value);
    // The rows of the list tail the section was read with (0 without one).
    int TailRows() const { return m_tailRows; }
    // The rows of that list the section holds at or past its count.
    int PastRows() const { return m_pastRows; }
    // That list's count (0 without a tail), and whether it was taken from the rows.
    int ListCount() const { return m_listCount; }
    bool CountFromRows() const { return m_countFromRows; }
    // The rows of that list a save leaves where they are (none unless the count was taken from the
    // rows).
    const IniHeldRows& HeldRows() const { return m_held; }

private:
    friend IniSectionValues ReadSectionOf(std::string_view text, std::string_view section,
                                          const std::function<bool(std::string_view key)>& wanted,
                                          const IniListTail& tail);
    std::unordered_map<std::string, std::string> m_values;  // by lower-case name
    int m_tailRows = 0;
    int m_pastRows = 0;
    int m_listCount = 0;
    bool m_countFromRows = false;
    IniHeldRows m_held;
};
IniSectionValues IniReadSection(std::string_view section, const std::string& path);
// Only the keys `wanted` accepts (given the key as the file spells it, trimmed) are held: a reader
// that looks up a few names and a list's rows up to its limit holds no more than those, however
// many keys the section has. Given a list's `tail`, the rows past those read are counted too.
IniSectionValues IniReadSection(std::string_view section, const std::string& path,
                                const std::function<bool(std::string_view key)>& wanted,
                                const IniListTail& tail = {});

// Writes [section] key=value. Returns false (file unchanged) when the value or names are refused,
// the path cannot be written (a directory, no permission) or the rewrite fails.
bool IniWriteString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& path, std::string* why = nullptr);

// Writes several keys of one section with a single parse and at most one rewrite, leaving the
// same bytes as writing them one by one in the order given. Nothing is written when any name or
// value is refused.
struct IniEntry {
    std::string_view key;
    std::string_view value;
};
bool IniWriteStrings(std::string_view section, std::span<const IniEntry> entries, const std::string& path,
                     std::string* why = nullptr);
// The same for keys and values held as strings, in the order given.
using IniKeyValues = std::vector<std::pair<std::string, std::string>>;
bool IniWriteStrings(std::string_view section, const IniKeyValues& entries, const std::string& path,
                     std::string* why = nullptr);
// Names the keys of a list's rows ("MusicList" and a number, say).
using IniKeyFilter = bool (*)(std::string_view key);

// The rows at the end of a list that a write of the list gives without their values: those past
// what the program reads of a longer list (IniListTail counts them as the file is read). They are
// the last `rows` of the rows that name something below the list's count as the file holds it now
// (see IniListTail), none below both the first row the list's reader leaves (`from`) and that count
// less `rows`. The write gives their values, in their order, to the rows that follow the `first` rows
// it is given, closing the gaps between them, so the count it gives is `first` + `rows`; each value
// is copied as the file stores it, without being read. Like every other key the write is not given,
// the lines they came from stay as they were where no row of the list now lies.
//
// Given `held` rows instead (a list whose count was taken from the rows, whose `first` rows the write
// gives at the numbers that hold none of them), the write keeps no rows so, and leaves every row held
// as it is: the count it writes names them, so the rows of the list's own numbers below that count
// that the write does not give and that hold a value (an entry removed or moved down since) are
// written empty, to read as no entry.
struct IniKeptRows {
    const char* countKey = nullptr;   // e.g. "MusicSum"
    const char* rowPrefix = nullptr;  // e.g. "MusicList"
    long long rows = 0;
    long long first = 0;
    long long from = 0;  // IniListTail's from
    IniHeldRows held;
};
bool IniWriteStrings(std::string_view section, std::span<const IniEntry> entries, const IniKeptRows& kept,
                     const std::string& path, std::string* why = nullptr);
bool IniWriteStrings(std::string_view section, const IniKeyValues& entries, const IniKeptRows& kept,
                     const std::string& path, std::string* why = nullptr);
// The section as the file would read after that write (one not made yet), the keys `wanted`
// accepts and the rows of the list `tail`; given entries that could not be written, the file's
// section with them on top.
IniSectionValues IniReadSectionAsIfWritten(std::string_view section, const std::string& path,
                                           const std::function<bool(std::string_view key)>& wanted,
                                           const IniKeyValues& entries, const IniKeptRows& kept,
                                           const IniListTail& tail = {});

// Removes the temporary files a rewrite of the file at path left behind when the process died
// before renaming it ("<file>.tmp" and the hex digits a rewrite names them with, nothing else),
// beside the file and beside the file its links lead to. Only for the copy that owns the file.
void IniRemoveStaleTemporaries(const std::string& path);

// From now on every file in the folder `dir` (an absolute path) is read and written in the folder
// that is there now, whatever is put in its place later: the run's settings folder, kept from the
// start, so that a folder another user swaps in by name (where the way to it let them) is never
// reached. One folder at a time; an empty `dir` lets it go.
void IniKeepFolder(const std::string& dir);

// The path of the file a write of `path` replaces: `path` itself, or where its links lead (`path`
// when they cannot be followed).
std::string IniLinkTarget(const std::string& path);

// Whether a write of the file at `path` can be made: a regular file (where links lead) that may be
// written, or none yet, in a directory that may be written. Something else in its place is refused
// by every write, as a file that cannot be written is; `why` says why, in the system's words.
enum class IniWritable { kYes, kNo, kNotAFile };
IniWritable IniCanWrite(const std::string& path, std::string* why = nullptr);

// Copies the file at `from`, read as every reader here reads it, to `to`, rewritten as every write
// here rewrites it. kMissing: `from` does not exist (nor does the directory a link leads to);
// kFailed: it could not be read or `to` could not be written, and `why` says why. Into kNewFile,
// `to` is made only where nothing has its name yet (a link neither): kTaken where something has.
enum class IniCopy { kCopied, kMissing, kFailed, kTaken };
enum class IniCopyInto { kAnyFile, kNewFile };
IniCopy IniCopyFile(const std::string& from, const std::string& to, std::string* why = nullptr,
                    IniCopyInto into = IniCopyInto::kAnyFile);

// Removes one key; true when the file no longer holds it.
bool IniDeleteKey(std::string_view section, std::string_view key, const std::string& path,
                  std::string* why = nullptr);

// Removes a whole section with its keys; true when the file no longer holds it.
bool IniDeleteSection(std::string_view section, const std::string& path, std::string* why = nullptr);

// Numbers in the file are written and read with '.' whatever the process locale (a file moves
// between users and machines). A fraction is written as "%f" prints it in the C locale.
std::string IniFormatFloat(double value);
// The leading number of a value as the C library reads it in the C locale ("0.5x" is 0.5, "" and
// "abc" are 0); "12,5", as a build that wrote under a decimal-comma locale left it, reads 12.5.
double IniLeadingFloat(std::string_view text);

}  // namespace platform
