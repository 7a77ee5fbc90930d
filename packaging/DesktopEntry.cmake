# Writes and installs the desktop entry as the install runs, once its prefix is known: `cmake
# --install --prefix` may name another than the build was set up with. Where the install's bin
# folder is on a user's default PATH, the entry starts the program by its name, as a distribution's
# package does; elsewhere (/opt/..., a home folder) a menu could not find it by name, so Exec and
# TryExec name it by its full path.
#
# Set before this is included: QUELVANE_ENTRY_TEMPLATE (the entry, with @QUELVANE_APP_ID@ and
# @QUELVANE_ENTRY_EXEC@ still in it), QUELVANE_ENTRY_WORK (a folder of the build's for the written
# entry), QUELVANE_APP_ID, QUELVANE_BINDIR and QUELVANE_DATADIR (as the build was set up: relative to
# the prefix, or absolute).

# A user's PATH on a Debian system as the login sets it (ENV_PATH in /etc/login.defs), which the
# desktop session's is too: a bin folder on it needs no path in the entry.
set(_default_path /usr/local/bin /usr/bin /bin /usr/local/games /usr/games)

# An install folder as a path on the target system: under the prefix unless absolute, without
# DESTDIR (a staging folder the files are moved from), and written plainly ("/usr//bin/" is
# "/usr/bin"; a relative prefix is the working directory's, as the files' own destination is).
function(_quelvane_install_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(path "${dir}")
  else()
    set(path "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  cmake_path(ABSOLUTE_PATH path NORMALIZE)
  string(REGEX REPLACE "(.)/+$" "\\1" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# A desktop entry's string value: backslashes doubled, and the control characters it escapes.
function(_quelvane_entry_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

_quelvane_install_path("${QUELVANE_BINDIR}" _bin)
_quelvane_install_path("${QUELVANE_DATADIR}" _data)
list(FIND _default_path "${_bin}" _on_path)
if(_on_path GREATER -1)
  set(QUELVANE_ENTRY_EXEC "Exec=quelvane")
else()
  set(_program "${_bin}/quelvane")
  # Exec's own rules first: a path with a character the command line reserves is written in double
  # quotes, in which '"', '`', '$' and '\' take a backslash; '%' starts a field code, so a plain one
  # is doubled. The value is then a string like any other.
  set(_exec "${_program}")
  if(_exec MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" _exec "${_exec}")
    set(_exec "\"${_exec}\"")
  endif()
  string(REPLACE "%" "%%" _exec "${_exec}")
  _quelvane_entry_string("${_exec}" _exec)
  _quelvane_entry_string("${_program}" _try)
  set(QUELVANE_ENTRY_EXEC "TryExec=${_try}\nExec=${_exec}")
endif()

set(_entry "${QUELVANE_ENTRY_WORK}/${QUELVANE_APP_ID}.desktop")
configure_file("${QUELVANE_ENTRY_TEMPLATE}" "${_entry}" @ONLY)
file(INSTALL DESTINATION "${_data}/applications" TYPE FILE FILES "${_entry}")
