# The rules of src/ that the compiler cannot see, read from the sources' own lines. The rooms they
# keep are written in cmake/Layout.cmake:
#
# - the order: a folder of src/ includes only folders below its rung of QUELVANE_FOLDER_ORDER, and
#   nothing of a folder beside it; every folder has its place in the order;
# - GL: GL's headers (<epoxy/...>, <GL/...>, <QOpenGL...>, <QtGui/QOpenGL...>, <QtOpenGL...>,
#   <SOIL/...>, Qt's whole-module headers, which bring GL's in) are included under src/render alone,
#   directly or through a header of ours, and GL's functions (glFlush, gluLookAt, epoxy_...) are
#   named there alone, so that a function declared by hand is caught too;
# - Qt GUI: the folders of QUELVANE_NO_QT_GUI_FOLDERS include Qt Core at most: no header of another
#   Qt module (<QtGui/...>, <QImage>), nor of the window system, directly or through a header of ours;
# - the settings record: the process-wide g_settings is named in src/app (the program's start) and
#   src/settings (the record's own code) alone, and the headers of QUELVANE_PRIVATE_HEADERS are
#   included by their folders alone;
# - the README's Layout paragraph quotes the order as written here.
#
# An include is looked up as the compiler looks it up, its path made plain ("../render/GlState.h"
# from src/tank is src/render/GlState.h): a quoted name beside the file, then below src/; a name in
# angle brackets below src/. One found in neither is a system header, whichever quotes it has, and
# the GL and Qt GUI rules read its name.
#
# quelvane_check_sources() runs them when the build is configured; the build runs this file again as
# a script (cmake -DQUELVANE_SOURCE_DIR=<tree> -DQUELVANE_QT_CORE_INCLUDE_DIR=<dir> -P
# SourceChecks.cmake) whenever a source or the README changes. A broken rule fails either with a
# message that names the files and the lines that break it.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Layout.cmake)

set(_QUELVANE_INCLUDE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
set(_QUELVANE_NOT_NAME_CHAR "[^A-Za-z0-9_]")
# A GL function called or declared: not a member (m_hooks.glReleased()), not in a comment.
set(_QUELVANE_GL_CALL "(^|[^A-Za-z0-9_.>:]|[^A-Za-z0-9_]::|^::)((gl|glu|glX|egl)[A-Z][A-Za-z0-9_]*|epoxy_[a-z][A-Za-z0-9_]*)[ \t]*\\(")

# True for a system header that brings GL in.
function(_quelvane_gl_header name out)
  string(TOLOWER "${name}" name)
  get_filename_component(base "${name}" NAME)
  set(gl FALSE)
  if(name MATCHES "(^|/)(epoxy|gl|gles[0-9]*|glx|egl|khr|soil)/" OR base MATCHES "^qopengl"
     OR name MATCHES "(^|/)qtopengl" OR name MATCHES "(^|/)(qtgui|qtwidgets)(/(qtgui|qtwidgets))?$")
    set(gl TRUE)
  endif()
  set(${out} ${gl} PARENT_SCOPE)
endfunction()

# True for a system header of Qt GUI: any Qt module's but Qt Core's, or the window system's.
function(_quelvane_gui_header name out)
  set(gui FALSE)
  if(name MATCHES "(^|/)Qt([A-Za-z]+)/")
    if(NOT CMAKE_MATCH_2 STREQUAL "Core")
      set(gui TRUE)
    endif()
  elseif(name MATCHES "^(Q[A-Za-z0-9]+|q[a-z0-9_]+\\.h)$")
    # A bare Qt name: Qt Core's when Qt Core has it.
    if(QUELVANE_QT_CORE_INCLUDE_DIR AND NOT EXISTS ${QUELVANE_QT_CORE_INCLUDE_DIR}/${name})
      set(gui TRUE)
    endif()
  elseif(name MATCHES "(^|/)(X11|xcb|xkbcommon|wayland-[^/]*)(/|$)")
    set(gui TRUE)
  endif()
  set(${out} ${gui} PARENT_SCOPE)
endfunction()

# Adds one broken rule to the caller's report.
macro(_quelvane_source_problem text)
  string(APPEND problems "\n  ${text}")
  math(EXPR problem_count "${problem_count} + 1")
endmacro()

function(quelvane_check_sources source_dir)
  set(src ${source_dir}/src)
  file(GLOB_RECURSE files RELATIVE ${src} ${src}/*.h ${src}/*.cpp)
  list(SORT files)
  # The report is text, not a list: a source line may hold a semicolon.
  set(problems "")
  set(problem_count 0)
  set(gl_files)
  set(gui_files)

  # Each file's includes of ours (as file names below src/), its folder's edges with one example
  # each, the files that include a GL or Qt GUI header themselves, and the lines that name GL's
  # functions or g_settings.
  foreach(file IN LISTS files)
    quelvane_room_of(${file} from)
    if(NOT DEFINED quelvane_rung_${from} AND NOT from IN_LIST unplaced)
      list(APPEND unplaced ${from})
      _quelvane_source_problem("src/${from} has no place in the folders' order (QUELVANE_FOLDER_ORDER, \
cmake/Layout.cmake): give it its rung there")
    endif()
    get_filename_component(dir ${file} DIRECTORY)
    # One list item a line: no character of a line may split it or hold it together, so they stand
    # in for themselves until a line is shown.
    file(READ ${src}/${file} content)
    string(REPLACE ";" "@semicolon@" content "${content}")
    string(REPLACE "[" "@open@" content "${content}")
    string(REPLACE "]" "@close@" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    list(FILTER lines INCLUDE REGEX "#[ \t]*include|g_settings|gl|epoxy_")
    set(includes_${file})
    foreach(line IN LISTS lines)
      string(STRIP "${line}" shown)
      string(REPLACE "@semicolon@" ";" shown "${shown}")
      string(REPLACE "@open@" "[" shown "${shown}")
      string(REPLACE "@close@" "]" shown "${shown}")
      if(line MATCHES "${_QUELVANE_INCLUDE}")
        set(quote "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_2}")
        # As the compiler looks: a quoted name beside the file first, then from src/.
        set(candidates)
        if(quote STREQUAL "\"")
          list(APPEND candidates ${src}/${dir}/${name})
        endif()
        list(APPEND candidates ${src}/${name})
        set(target "")
        foreach(candidate IN LISTS candidates)
          cmake_path(NORMAL_PATH candidate)
          if(EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
            set(target ${candidate})
            break()
          endif()
        endforeach()
        if(target)
          cmake_path(IS_PREFIX src ${target} NORMALIZE inside)
          if(NOT inside)
            _quelvane_source_problem("src/${file} includes a file outside src/: ${shown}")
            continue()
          endif()
          file(RELATIVE_PATH target ${src} ${target})
          list(APPEND includes_${file} ${target})
          quelvane_room_of(${target} to)
          if(NOT to STREQUAL from)
            list(APPEND edges_${from} ${to})
            if(NOT DEFINED example_${from}_${to})
              set(example_${from}_${to} "src/${file}: ${shown}")
            endif()
          endif()
          if(target IN_LIST QUELVANE_PRIVATE_HEADER_FILES AND NOT from IN_LIST quelvane_allowed_${target})
            list(JOIN quelvane_allowed_${target} " and src/" names)
            _quelvane_source_problem("src/${file} includes src/${target}, which only src/${names} may \
include: ${shown}")
          endif()
        else()
          _quelvane_gl_header("${name}" gl)
          _quelvane_gui_header("${name}" gui)
          if(gl AND NOT file IN_LIST gl_files)
            list(APPEND gl_files ${file})
            set(gl_via_${file} "${shown}")
          endif()
          if((gl OR gui) AND NOT file IN_LIST gui_files)
            list(APPEND gui_files ${file})
            set(gui_via_${file} "${shown}")
          endif()
        endif()
        continue()
      endif()
      # Code, not a comment.
      string(REGEX REPLACE "//.*" "" code "${line}")
      string(REGEX REPLACE "/\\*.*\\*/" "" code "${code}")
      if(NOT from STREQUAL QUELVANE_GL_FOLDER AND "${code}" MATCHES "${_QUELVANE_GL_CALL}")
        _quelvane_source_problem("src/${file} names the GL function ${CMAKE_MATCH_2} outside \
src/${QUELVANE_GL_FOLDER}: ${shown}")
      endif()
      if("${code}" MATCHES "(^|${_QUELVANE_NOT_NAME_CHAR})g_settings(${_QUELVANE_NOT_NAME_CHAR}|$)")
        if(NOT from STREQUAL "app" AND NOT from STREQUAL "settings")
          _quelvane_source_problem("src/${file} names g_settings, which only src/app and src/settings may \
name (hand the record over by reference): ${shown}")
        endif()
      endif()
    endforeach()
  endforeach()

  # Each edge points down the order, never up nor across a rung.
  list(REMOVE_DUPLICATES unplaced)
  foreach(from IN LISTS QUELVANE_FOLDERS)
    if(NOT edges_${from})
      continue()
    endif()
    list(REMOVE_DUPLICATES edges_${from})
    foreach(to IN LISTS edges_${from})
      if(to IN_LIST unplaced)
        continue()
      endif()
      if(NOT quelvane_rung_${to} GREATER quelvane_rung_${from})
        _quelvane_source_problem("src/${from} includes src/${to}, which is not below it in the order \
${QUELVANE_FOLDER_ORDER_TEXT} (cmake/Layout.cmake): ${example_${from}_${to}}")
      endif()
    endforeach()
  endforeach()

  # GL and Qt GUI headers reach a file directly or through headers of ours: widen both sets until
  # they stand.
  foreach(kind gl gui)
    set(changed TRUE)
    while(changed)
      set(changed FALSE)
      foreach(file IN LISTS files)
        if(file IN_LIST ${kind}_files)
          continue()
        endif()
        foreach(target IN LISTS includes_${file})
          if(target IN_LIST ${kind}_files)
            list(APPEND ${kind}_files ${file})
            set(${kind}_via_${file} "#include \"${target}\" (${${kind}_via_${target}})")
            set(changed TRUE)
            break()
          endif()
        endforeach()
      endforeach()
    endwhile()
  endforeach()
  foreach(file IN LISTS gl_files)
    quelvane_room_of(${file} folder)
    if(NOT folder STREQUAL QUELVANE_GL_FOLDER)
      _quelvane_source_problem("src/${file} includes GL outside src/${QUELVANE_GL_FOLDER}, through \
${gl_via_${file}}")
    endif()
  endforeach()
  foreach(file IN LISTS gui_files)
    quelvane_room_of(${file} folder)
    if(folder IN_LIST QUELVANE_NO_QT_GUI_FOLDERS AND NOT file IN_LIST gl_files)
      _quelvane_source_problem("src/${file} includes Qt GUI in src/${folder}, which has Qt Core at most, \
through ${gui_via_${file}}")
    endif()
  endforeach()

  # The README quotes the order: every quote of it there is this one.
  set(readme ${source_dir}/README.md)
  if(EXISTS ${readme})
    file(READ ${readme} text)
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    string(REGEX MATCHALL "`app -> [^`]*`" quotes "${text}")
    if(NOT quotes)
      _quelvane_source_problem("README.md no longer quotes the folders' order; its Layout paragraph \
reads `${QUELVANE_FOLDER_ORDER_TEXT}` (cmake/Layout.cmake)")
    endif()
    foreach(quote IN LISTS quotes)
      if(NOT quote STREQUAL "`${QUELVANE_FOLDER_ORDER_TEXT}`")
        _quelvane_source_problem("README.md quotes the folders' order as ${quote}, but the checks read \
`${QUELVANE_FOLDER_ORDER_TEXT}` (cmake/Layout.cmake): make them one")
      endif()
    endforeach()
  endif()

  if(problem_count GREATER 0)
    message(NOTICE "The source checks (cmake/SourceChecks.cmake) failed:${problems}")
    message(FATAL_ERROR "${problem_count} broken source rule(s), listed above.")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND QUELVANE_SOURCE_DIR)
  quelvane_check_sources(${QUELVANE_SOURCE_DIR})
  if(QUELVANE_STAMP)
    file(TOUCH ${QUELVANE_STAMP})
  endif()
endif()
