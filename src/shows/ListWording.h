#pragma once
// The words the saved lists' messages share: a count said as one or many, and the rows a start found
// past a list's first missing row.
#include <string>

// "1 track", "2 tracks".
inline std::string Counted(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What a start says of the `rows` it found past the first missing one, which it leaves: `done` is
// what the list does with its entries ("played", "shown"). Empty without any.
inline std::string RowsPastTheFirstMissing(int rows, const char* done) {
    if (rows <= 0) return {};
    if (rows == 1)
        return std::string(" The 1 saved row past it is not ") + done +
               " this time; it stays in the settings file, and once the list is saved the next start reads "
               "it with the list.";
    return " The " + std::to_string(rows) + " saved rows past it are not " + done +
           " this time; they stay in the settings file, and once the list is saved the next start reads "
           "them with it.";
}
