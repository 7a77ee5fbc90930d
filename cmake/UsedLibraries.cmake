# The rooms of src/ (cmake/Layout.cmake) as the linker saw them: the linker's own record of a link
# (its map, -Map), read after the link of each library below src/render and beside it on its own
# (cmake/LinkCheck.cmake, quelvane_link_alone()). The map lists every file the link read (its LOAD
# lines) and, the link being --as-needed, every shared library a file of ours took a symbol from,
# with the file and the symbol. How a library came onto the link (a target, a plain name, a path, a
# pkg-config target, a link option, a property of a target it links) does not matter here:
#
# - the order: no library or object of a room that is not below the library's own;
# - GL: no library that only GL code links (epoxy, GLU, SOIL, Qt OpenGL), and no symbol a file of
#   ours takes from the system's GL library (which Qt Gui itself links);
# - Qt GUI: in the rooms of QUELVANE_NO_QT_GUI_FOLDERS no Qt library but Qt Core's, no window
#   system's and no GL library at all;
# - the libraries quelvane_forbid_links() names for the library.
#
# The link's step runs this file as a script after the link: cmake -DQUELVANE_WALLS_TARGET=<library>
# -DQUELVANE_WALLS_ROOM=<room> -DQUELVANE_WALLS_LINK=<program linked> -DQUELVANE_WALLS_MAP=<map>
# -DQUELVANE_WALLS_FORBIDDEN=<file> -DQUELVANE_SOURCE_DIR=<tree> -DQUELVANE_BINARY_DIR=<build>
# -P UsedLibraries.cmake. A broken rule fails the step, naming the library, the file and the rule,
# and the program's build with it.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layout.cmake)

set(target ${QUELVANE_WALLS_TARGET})
set(room ${QUELVANE_WALLS_ROOM})
set(binary_dir ${QUELVANE_BINARY_DIR})
# A path shown from the top of the tree where it lies in it (the build's own files too).
function(_quelvane_shown path out)
  cmake_path(IS_PREFIX QUELVANE_SOURCE_DIR "${path}" NORMALIZE in_tree)
  if(in_tree)
    file(RELATIVE_PATH path ${QUELVANE_SOURCE_DIR} "${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()
_quelvane_shown(${QUELVANE_WALLS_LINK} link_shown)
set(map ${QUELVANE_WALLS_MAP})

set(problems "")
set(problem_count 0)
macro(_quelvane_library_problem text)
  string(APPEND problems "\n  ${text}")
  math(EXPR problem_count "${problem_count} + 1")
endmacro()

# A file the link read, as a full path: the map gives ours relative to the build directory.
function(_quelvane_linked_path file out)
  if(NOT IS_ABSOLUTE "${file}")
    set(file "${binary_dir}/${file}")
  endif()
  cmake_path(NORMAL_PATH file)
  set(${out} "${file}" PARENT_SCOPE)
endfunction()

# The room of a file the link read, when it is one of ours, or empty.
function(_quelvane_linked_room path out)
  set(room_of_file "")
  cmake_path(IS_PREFIX binary_dir "${path}" in_build)
  if(in_build)
    file(RELATIVE_PATH rel ${binary_dir} "${path}")
    if(rel MATCHES "^src/(.+)$")
      quelvane_room_of("${CMAKE_MATCH_1}" room_of_file)
    endif()
  endif()
  set(${out} "${room_of_file}" PARENT_SCOPE)
endfunction()

set(forbidden)
if(QUELVANE_WALLS_FORBIDDEN AND EXISTS ${QUELVANE_WALLS_FORBIDDEN})
  file(STRINGS ${QUELVANE_WALLS_FORBIDDEN} entries)
  foreach(entry IN LISTS entries)
    # "<name>|<file>": a library as quelvane_forbid_links() names it, and the file it links.
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 file)
    file(REAL_PATH "${file}" real)
    list(APPEND forbidden "${real}")
    set(forbidden_name_${real} "${name}")
  endforeach()
endif()

if(NOT EXISTS ${map})
  message(FATAL_ERROR "${target}: its link (${link_shown}) wrote no map (${map}), which the link walls read")
endif()
file(STRINGS ${map} loads REGEX "^LOAD ")
list(REMOVE_DUPLICATES loads)
if(NOT loads)
  message(FATAL_ERROR "${target}: the map of its link (${map}) lists no file the link read (no LOAD line): \
the link walls read GNU ld's map; link with it")
endif()

set(below "src/${room} has Qt Core at most")
if(NOT room IN_LIST QUELVANE_NO_QT_GUI_FOLDERS)
  set(below "src/${room} may link Qt GUI, which brings the system's GL library, but calls no GL itself")
endif()

# Every file the link read.
foreach(line IN LISTS loads)
  string(REGEX REPLACE "^LOAD " "" file "${line}")
  _quelvane_linked_path("${file}" path)
  _quelvane_linked_room("${path}" to)
  if(to)
    _quelvane_shown("${path}" shown)
    if(NOT DEFINED quelvane_rung_${to})
      _quelvane_library_problem("${target} (src/${room}): its link on its own (${link_shown}) read ${shown}, \
of src/${to}, which has no place in the folders' order (QUELVANE_FOLDER_ORDER, cmake/Layout.cmake)")
    elseif(NOT to STREQUAL room AND NOT quelvane_rung_${to} GREATER quelvane_rung_${room})
      _quelvane_library_problem("${target} (src/${room}): its link on its own (${link_shown}) read ${shown}, \
of src/${to}, which is not below src/${room} in the order ${QUELVANE_FOLDER_ORDER_TEXT} (cmake/Layout.cmake)")
    endif()
    continue()
  endif()
  quelvane_library_kind("${path}" kind)
  if(kind STREQUAL "gl-only" OR (kind AND room IN_LIST QUELVANE_NO_QT_GUI_FOLDERS))
    if(kind MATCHES "^gl")
      set(rule "GL, which only src/${QUELVANE_GL_FOLDER} links")
    else()
      set(rule "Qt GUI or the window system, and src/${room} has Qt Core at most")
    endif()
    _quelvane_library_problem("${target} (src/${room}): its link on its own (${link_shown}) read ${path}: ${rule}")
  endif()
  if(forbidden)
    file(REAL_PATH "${path}" real)
    if(real IN_LIST forbidden)
      _quelvane_library_problem("${target} (src/${room}): its link on its own (${link_shown}) read ${path}, \
which is ${forbidden_name_${real}}, and ${target} must not link it (quelvane_forbid_links)")
    endif()
  endif()
endforeach()

# Every shared library a file of ours took a symbol from: "<library> <file> (<symbol>)", a long
# library name on a line of its own.
file(READ ${map} text)
string(FIND "${text}" "As-needed library included to satisfy reference by file (symbol)\n" start)
if(start GREATER -1)
  string(SUBSTRING "${text}" ${start} -1 text)
  string(REGEX REPLACE "^[^\n]*\n\n" "" text "${text}")
  string(FIND "${text}" "\n\n" end)
  string(SUBSTRING "${text}" 0 ${end} text)
  string(REGEX REPLACE "\n[ \t]+" " " text "${text}")
  string(REPLACE ";" "@semicolon@" text "${text}")
  string(REPLACE "\n" ";" needed "${text}")
  foreach(line IN LISTS needed)
    if(NOT line MATCHES "^([^ ]+) +([^ ]+) \\((.*)\\)$")
      continue()
    endif()
    set(library "${CMAKE_MATCH_1}")
    set(user "${CMAKE_MATCH_2}")
    string(REPLACE "@semicolon@" ";" symbol "${CMAKE_MATCH_3}")
    # Ours: an object or an archive's member of the build's src/.
    string(REGEX REPLACE "\\([^()]*\\)$" "" user_file "${user}")
    _quelvane_linked_path("${user_file}" user_path)
    _quelvane_linked_room("${user_path}" user_room)
    if(NOT user_room)
      continue()
    endif()
    _quelvane_shown("${user_path}" user_shown)
    string(REGEX MATCH "\\([^()]*\\)$" member "${user}")
    quelvane_library_kind("${library}" kind)
    if(kind MATCHES "^gl")
      _quelvane_library_problem("${user_shown}${member} (${target}, src/${room}) calls ${symbol} from ${library}: \
GL, which only src/${QUELVANE_GL_FOLDER} calls (${below})")
    elseif(kind AND room IN_LIST QUELVANE_NO_QT_GUI_FOLDERS)
      _quelvane_library_problem("${user_shown}${member} (${target}) calls ${symbol} from ${library}: Qt GUI or \
the window system, and src/${room} has Qt Core at most")
    endif()
  endforeach()
endif()

if(problem_count GREATER 0)
  message(NOTICE "The link walls (cmake/UsedLibraries.cmake) read the linker's map of ${link_shown}:${problems}")
  message(FATAL_ERROR "${problem_count} broken link rule(s), listed above.")
endif()
