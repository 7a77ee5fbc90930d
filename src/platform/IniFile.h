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
//   writable by its owner alone (0600);
// - reading or writing takes one pass over the file, in time linear in its size.
//
// Every writer returns false when nothing was written and, given `why`, says the reason there (the
// system's text for the error, such as "No space left on device").
//
// A section, key or value containing a line break (or a NUL) is refused and nothing is written,
// since it could not be read back as written.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Reads [section] key from the file at path. Returns def when the file cannot be read, or the
// section or key is missing. Blanks around the stored value are dropped, then one pair of
// enclosing double quotes.
std::string IniReadString(std::string_view section, std::string_view key, std::string_view def,
                          const std::string& path);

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

private:
    friend IniSectionValues IniReadSection(std::string_view section, const std::string& path);
    std::unordered_map<std::string, std::string> m_values;  // by lower-case name
};
IniSectionValues IniReadSection(std::string_view section, const std::string& path);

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
// The same, and in the same rewrite removes the section's other keys that `drop` names: the rows a
// list no longer has.
using IniKeyFilter = bool (*)(std::string_view key);
bool IniWriteStrings(std::string_view section, const IniKeyValues& entries, IniKeyFilter drop,
                     const std::string& path, std::string* why = nullptr);

// Removes the temporary files ("<file>.tmp...") a rewrite of the file at path left behind when
// the process died before renaming it. Only for the copy that owns the file.
void IniRemoveStaleTemporaries(const std::string& path);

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
