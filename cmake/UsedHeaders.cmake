# The rooms of src/ (cmake/Layout.cmake) as the compiler saw them: every header an object of src/ was
# compiled from, read from the compiler's own dependency list of that object (the one the build
# keeps to know what to recompile), not from the sources' lines. A header reached through a
# directory added to the include path, a macro, a precompiled or forced (-include) header, a file of
# any name (.hpp, .inl, a generated one) is in that list, so no way of writing an include gets past
# this. For each object of a target made under src/<room>:
#
# - the order: a file of src/ (or of the build's src/, where a room's generated files lie) of
#   another room is one of a room below it in QUELVANE_FOLDER_ORDER;
# - GL: no GL header (GL's, epoxy's, Qt's GL headers) outside src/render;
# - Qt GUI: in the rooms of QUELVANE_NO_QT_GUI_FOLDERS, no header of a Qt module but Qt Core's, nor
#   of the window system;
# - the headers of QUELVANE_PRIVATE_HEADERS in their rooms alone;
# - nothing of the source tree outside src/.
#
# The source checks (cmake/SourceChecks.cmake) say the same from the sources' lines, with the line
# and the chain of includes, when the build is configured; these run in the build, once a target's
# objects are compiled and before it is archived or linked, and a broken rule fails the build there,
# naming the object's source, the header and the rule. They read Ninja's log of the lists, so the
# build is a Ninja build.
#
# quelvane_check_used_headers() sets the steps up, once every folder is read. The step runs this file
# as a script: cmake -DQUELVANE_WALLS_TARGET=<target> -DQUELVANE_WALLS_ROOM=<room>
# -DQUELVANE_WALLS_OBJECTS=<file> -DQUELVANE_SOURCE_DIR=<tree> -DQUELVANE_BINARY_DIR=<build>
# -DQUELVANE_WALLS_NINJA=<ninja> -P UsedHeaders.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Layout.cmake)

# quelvane_check_used_headers(<program>)
#
# Adds the check of the headers its objects used to every target of src/ that compiles any: a step
# once its objects are compiled, whose stamp is an input of <program>'s link (LINK_DEPENDS), of the
# target's own link when it is linked (a shared library, a program) and of its link on its own
# (quelvane_link_alone(), which is called first). Call it once every folder is read.
function(quelvane_check_used_headers program)
  if(NOT CMAKE_GENERATOR STREQUAL "Ninja")
    message(FATAL_ERROR "The header walls (cmake/UsedHeaders.cmake) read the compiler's dependency lists \
from Ninja's log: configure with -G Ninja (scripts/build does)")
  endif()
  # -MD lists the system's headers too (-MMD would leave out GL's and Qt's).
  if(NOT CMAKE_DEPFILE_FLAGS_CXX MATCHES "(^| )-MD( |$)")
    message(FATAL_ERROR "The header walls (cmake/UsedHeaders.cmake) read the compiler's dependency lists, \
which must name the system's headers too (-MD), but the compiler is asked for `${CMAKE_DEPFILE_FLAGS_CXX}`")
  endif()
  set(dir ${CMAKE_BINARY_DIR}/wall_checks)
  quelvane_src_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      continue()
    endif()
    quelvane_target_room(${target} room)
    file(GENERATE OUTPUT ${dir}/${target}.objects CONTENT "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
    set(stamp ${dir}/${target}.headers-checked)
    add_custom_command(OUTPUT ${stamp}
                       COMMAND ${CMAKE_COMMAND} -DQUELVANE_WALLS_TARGET=${target} -DQUELVANE_WALLS_ROOM=${room}
                               -DQUELVANE_WALLS_OBJECTS=${dir}/${target}.objects
                               -DQUELVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DQUELVANE_BINARY_DIR=${CMAKE_BINARY_DIR}
                               -DQUELVANE_WALLS_NINJA=${CMAKE_MAKE_PROGRAM}
                               -P ${CMAKE_SOURCE_DIR}/cmake/UsedHeaders.cmake
                       COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                       DEPENDS $<TARGET_OBJECTS:${target}> ${dir}/${target}.objects
                               ${CMAKE_SOURCE_DIR}/cmake/UsedHeaders.cmake ${CMAKE_SOURCE_DIR}/cmake/Layout.cmake
                       COMMENT "Checking the headers ${target}'s objects were compiled from"
                       VERBATIM)
    add_custom_target(${target}_headers DEPENDS ${stamp})
    # The program's link waits for every check, a target's own link (an archive has no such input)
    # and its link on its own (cmake/LinkCheck.cmake) for its check.
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${stamp})
    if(type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${stamp})
    endif()
    if(TARGET ${target}_alone)
      set_property(TARGET ${target}_alone APPEND PROPERTY LINK_DEPENDS ${stamp})
    endif()
  endforeach()
endfunction()

# Script mode from here: the check of one target.
if(NOT CMAKE_SCRIPT_MODE_FILE OR NOT QUELVANE_WALLS_TARGET)
  return()
endif()

set(target ${QUELVANE_WALLS_TARGET})
set(room ${QUELVANE_WALLS_ROOM})
set(source_dir ${QUELVANE_SOURCE_DIR})
set(binary_dir ${QUELVANE_BINARY_DIR})
file(STRINGS ${QUELVANE_WALLS_OBJECTS} objects)
if(NOT DEFINED quelvane_rung_${room})
  message(FATAL_ERROR "${target} is made in src/${room}, which has no place in the folders' order \
(QUELVANE_FOLDER_ORDER, cmake/Layout.cmake): give it its rung there")
endif()

# A path as a regular expression that matches it literally.
function(_quelvane_literal text out)
  string(REGEX REPLACE "([][+.*?()^$|\\{}])" "\\\\\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A word as a regular expression that matches it in either case.
function(_quelvane_any_case words out)
  set(re "")
  string(LENGTH "${words}" length)
  math(EXPR last "${length} - 1")
  foreach(at RANGE ${last})
    string(SUBSTRING "${words}" ${at} 1 char)
    string(TOUPPER "${char}" upper)
    string(TOLOWER "${char}" lower)
    if(upper STREQUAL lower)
      string(APPEND re "${char}")
    else()
      string(APPEND re "[${upper}${lower}]")
    endif()
  endforeach()
  set(${out} "${re}" PARENT_SCOPE)
endfunction()

# Ninja's list: "@object@<object>", then the object's dependencies, one an item. Only the ones a
# rule reads are kept (files of our tree, relative names among them, and GL's, Qt's and the window
# system's headers): quelvane_header_kind() has the last word on these.
_quelvane_literal("${source_dir}/" source_re)
_quelvane_literal("${binary_dir}/" binary_re)
_quelvane_any_case("/(epoxy|gl|gles[0-9]*|glx|egl|khr|soil)/|/qopengl[^/]*$|/qtopengl" gl_re)
set(keep "^@object@|^[^/]|^${source_re}|^${binary_re}|${gl_re}")
if(room IN_LIST QUELVANE_NO_QT_GUI_FOLDERS)
  string(APPEND keep "|/Qt[A-Za-z]+/|/(X11|xcb|xkbcommon)/|/wayland-[^/]*$")
endif()

# Ninja keeps the lists in its log (.ninja_deps) and deletes the compiler's files. The log is read
# from a copy, through a build file of its own: the running build appends to the log meanwhile,
# and a reader that met half a record would cut the log there.
set(scratch ${binary_dir}/wall_checks/${target})
file(MAKE_DIRECTORY ${scratch})
if(NOT EXISTS ${binary_dir}/.ninja_deps)
  message(FATAL_ERROR "${target}: the build keeps no dependency log (${binary_dir}/.ninja_deps), which \
the header walls read")
endif()
file(COPY_FILE ${binary_dir}/.ninja_deps ${scratch}/.ninja_deps)
file(WRITE ${scratch}/deps.ninja "builddir = ${scratch}\n")
set(names)
foreach(object IN LISTS objects)
  file(RELATIVE_PATH name ${binary_dir} ${object})
  list(APPEND names ${name})
endforeach()
execute_process(COMMAND ${QUELVANE_WALLS_NINJA} -C ${binary_dir} -f ${scratch}/deps.ninja -n -t deps ${names}
                OUTPUT_VARIABLE text ERROR_VARIABLE error RESULT_VARIABLE failed)
file(REMOVE ${scratch}/.ninja_deps)
if(failed)
  message(FATAL_ERROR "${target}: Ninja could not list the dependencies of its objects: ${error}")
endif()
if(text MATCHES "(^|\n)([^ \n][^\n]*): deps not found")
  message(FATAL_ERROR "${target}: the build keeps no dependency list for ${CMAKE_MATCH_2}, which the \
header walls read: build it again")
endif()
string(REGEX REPLACE "(^|\n)([^ \n][^\n]*): #deps [^\n]*" "\\1@object@\\2" text "${text}")
string(REPLACE "\n    " "\n" text "${text}")
set(relative_to ${binary_dir})

string(REPLACE ";" "@semicolon@" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
list(FILTER lines INCLUDE REGEX "${keep}")

# What a dependency is, as a list of "<file below src/>", "@outside@<file>", "@gl@<path>" and
# "@gui@<path>" (a link to a file of another room is that room's too), and how to show it.
function(_quelvane_classify line what shown)
  set(path "${line}")
  if(NOT IS_ABSOLUTE "${path}")
    set(path "${relative_to}/${path}")
  endif()
  cmake_path(NORMAL_PATH path)
  set(where "")
  set(candidates "${path}")
  cmake_path(IS_PREFIX binary_dir "${path}" in_build)
  cmake_path(IS_PREFIX source_dir "${path}" in_tree)
  if(in_build OR in_tree)
    file(REAL_PATH "${path}" real)
    list(APPEND candidates "${real}")
  endif()
  foreach(candidate IN LISTS candidates)
    cmake_path(IS_PREFIX binary_dir "${candidate}" candidate_in_build)
    cmake_path(IS_PREFIX source_dir "${candidate}" candidate_in_tree)
    if(candidate_in_build)
      file(RELATIVE_PATH rel ${binary_dir} "${candidate}")
      if(rel MATCHES "^src/(.+)$")
        list(APPEND where "${CMAKE_MATCH_1}")
      endif()
    elseif(candidate_in_tree)
      file(RELATIVE_PATH rel ${source_dir} "${candidate}")
      if(rel MATCHES "^src/(.+)$")
        list(APPEND where "${CMAKE_MATCH_1}")
      else()
        list(APPEND where "@outside@${rel}")
      endif()
    else()
      quelvane_header_kind("${candidate}" kind)
      if(kind)
        list(APPEND where "@${kind}@${candidate}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES where)
  # Shown from the top of the tree where it lies in it (the build's own files too).
  if(in_tree)
    file(RELATIVE_PATH path ${source_dir} "${path}")
  endif()
  set(${what} "${where}" PARENT_SCOPE)
  set(${shown} "${path}" PARENT_SCOPE)
endfunction()

# One problem a source and a rule (and a room, for the order), naming the first header that breaks
# it and counting the others.
set(problems "")
set(problem_keys)
macro(_quelvane_header_problem key text)
  string(MD5 _quelvane_key "${source}|${key}")
  if(NOT _quelvane_key IN_LIST problem_keys)
    list(APPEND problem_keys ${_quelvane_key})
    set(problem_${_quelvane_key} "${text}")
    set(more_${_quelvane_key} 0)
  else()
    math(EXPR more_${_quelvane_key} "${more_${_quelvane_key}} + 1")
  endif()
endmacro()

set(object "")
set(source "")
foreach(line IN LISTS lines)
  if(line MATCHES "^@object@(.*)$")
    set(object "${CMAKE_MATCH_1}")
    set(source "")
    continue()
  endif()
  string(REPLACE "@semicolon@" ";" line "${line}")
  string(MD5 key "${line}")
  if(NOT DEFINED what_${key})
    _quelvane_classify("${line}" what_${key} shown_${key})
  endif()
  set(own_source FALSE)
  if(NOT source)
    # The compiler lists the object's own source first.
    set(own_source TRUE)
    set(source "${shown_${key}}")
    if(source MATCHES "/cmake_pch\\.[a-z]+\\.[a-z]+$")
      string(APPEND source " (the precompiled header of target_precompile_headers())")
    endif()
  endif()
  foreach(item IN LISTS what_${key})
    if(item MATCHES "^@outside@(.*)$")
      _quelvane_header_problem(outside "${source} (${target}) uses ${CMAKE_MATCH_1}, outside src/: a room of \
src/ reads nothing of the rest of the tree")
    elseif(item MATCHES "^@gl@(.*)$")
      if(NOT room STREQUAL QUELVANE_GL_FOLDER)
        _quelvane_header_problem(gl "${source} (${target}, src/${room}) uses ${CMAKE_MATCH_1}, a GL header, \
which only src/${QUELVANE_GL_FOLDER} includes")
      endif()
    elseif(item MATCHES "^@gui@(.*)$")
      if(room IN_LIST QUELVANE_NO_QT_GUI_FOLDERS)
        _quelvane_header_problem(gui "${source} (${target}) uses ${CMAKE_MATCH_1}, a header of Qt GUI or the \
window system, in src/${room}, which has Qt Core at most")
      endif()
    else()
      quelvane_room_of("${item}" to)
      if(NOT DEFINED quelvane_rung_${to})
        _quelvane_header_problem("room ${to}" "${source} (${target}) uses src/${item}, but src/${to} has no \
place in the folders' order (QUELVANE_FOLDER_ORDER, cmake/Layout.cmake)")
      elseif(NOT to STREQUAL room AND NOT quelvane_rung_${to} GREATER quelvane_rung_${room})
        if(own_source)
          set(how "${target} (src/${room}) compiles src/${item}, a source of src/${to}")
        else()
          set(how "${source} (${target}, src/${room}) uses src/${item}")
        endif()
        _quelvane_header_problem("room ${to}" "${how}, but src/${to} is not below src/${room} in the order \
${QUELVANE_FOLDER_ORDER_TEXT} (cmake/Layout.cmake)")
      endif()
      if(item IN_LIST QUELVANE_PRIVATE_HEADER_FILES AND NOT room IN_LIST quelvane_allowed_${item})
        list(JOIN quelvane_allowed_${item} " and src/" names)
        _quelvane_header_problem("private ${item}" "${source} (${target}) uses src/${item}, which only \
src/${names} may include")
      endif()
    endif()
  endforeach()
endforeach()
if(NOT object)
  message(FATAL_ERROR "${target}: no dependency list of its objects was read: the header walls read none")
endif()

if(problem_keys)
  foreach(key IN LISTS problem_keys)
    string(APPEND problems "\n  ${problem_${key}}")
    if(more_${key} GREATER 0)
      string(APPEND problems " (and ${more_${key}} more such)")
    endif()
  endforeach()
  list(LENGTH problem_keys problem_count)
  message(NOTICE "The header walls (cmake/UsedHeaders.cmake) read the compiler's dependency lists of \
${target}'s objects:${problems}")
  message(FATAL_ERROR "${problem_count} broken header rule(s), listed above.")
endif()
