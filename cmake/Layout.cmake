# The rooms of src/, written once: the build's checks read them here (cmake/SourceChecks.cmake for
# the sources, cmake/LinkCheck.cmake for the CMake links, cmake/UsedHeaders.cmake for the headers
# the compiler read, cmake/UsedLibraries.cmake for the files the linker read) and the README's Layout
# paragraph quotes the order, which the source checks compare with this list. The functions below
# tell the room of a file or a target and what a system header or library brings.

# The folders of src/, from the top down; models/fish, models/mesh and models/scenery count as
# folders of their own. A folder includes and links only folders below its own rung; folders on one
# rung ("render, ui") include and link nothing of each other. A new folder takes its place here.
set(QUELVANE_FOLDER_ORDER
    "app"
    "view"
    "render, ui"
    "shows"
    "scene"
    "desktop"
    "tank"
    "models/scenery, models/fish"
    "models/mesh"
    "sim"
    "geometry"
    "formats"
    "settings"
    "platform")

# The one folder that includes GL, names GL's functions and links GL's libraries.
set(QUELVANE_GL_FOLDER render)

# Folders without Qt GUI (Qt Core at most) and without GL, in their headers, their links and the
# symbols their libraries need: each of their libraries (as each library below src/render and beside
# it) is linked on its own into a small program that the program's build waits for, so a
# forward-declared GL or Qt GUI function fails that link.
set(QUELVANE_NO_QT_GUI_FOLDERS tank scene models/scenery models/fish models/mesh sim geometry settings platform)

# Headers that only some folders may include: "header:folder,folder".
set(QUELVANE_PRIVATE_HEADERS "settings/GlobalSettings.h:app,settings")
# The same as the list of those headers, QUELVANE_PRIVATE_HEADER_FILES, and each one's folders,
# quelvane_allowed_<header>.
set(QUELVANE_PRIVATE_HEADER_FILES)
foreach(_quelvane_entry IN LISTS QUELVANE_PRIVATE_HEADERS)
  string(REPLACE ":" ";" _quelvane_entry "${_quelvane_entry}")
  list(GET _quelvane_entry 0 _quelvane_header)
  list(GET _quelvane_entry 1 _quelvane_allowed)
  string(REPLACE "," ";" quelvane_allowed_${_quelvane_header} "${_quelvane_allowed}")
  list(APPEND QUELVANE_PRIVATE_HEADER_FILES ${_quelvane_header})
endforeach()

# The order as one line, the way the README quotes it.
list(JOIN QUELVANE_FOLDER_ORDER " -> " QUELVANE_FOLDER_ORDER_TEXT)

# Each folder's rung in the order: quelvane_rung_<folder> (0 at the top).
set(QUELVANE_FOLDERS)
set(_quelvane_rung 0)
foreach(_quelvane_step IN LISTS QUELVANE_FOLDER_ORDER)
  string(REPLACE ", " ";" _quelvane_step_folders "${_quelvane_step}")
  foreach(_quelvane_folder IN LISTS _quelvane_step_folders)
    set(quelvane_rung_${_quelvane_folder} ${_quelvane_rung})
    list(APPEND QUELVANE_FOLDERS ${_quelvane_folder})
  endforeach()
  math(EXPR _quelvane_rung "${_quelvane_rung} + 1")
endforeach()

# The room of a path below src/ (or below the build's src/, where a room's generated files lie): its
# first folder, or models/<folder>; a folder below a room's (src/tank/rules) is that room's.
function(quelvane_room_of path out)
  string(REPLACE "/" ";" parts "${path}")
  list(GET parts 0 room)
  list(LENGTH parts count)
  if(room STREQUAL "models" AND count GREATER 2)
    list(GET parts 1 sub)
    set(room "models/${sub}")
  endif()
  set(${out} "${room}" PARENT_SCOPE)
endfunction()

# What a header the compiler read (a full path outside our tree) brings: "gl" for GL's own headers
# and Qt's GL headers, "gui" for any Qt module's but Qt Core's and the window system's, else empty.
function(quelvane_header_kind path out)
  string(TOLOWER "${path}" lower)
  get_filename_component(base "${lower}" NAME)
  set(kind "")
  if(lower MATCHES "/(epoxy|gl|gles[0-9]*|glx|egl|khr|soil)/" OR lower MATCHES "/qtopengl[a-z]*/"
     OR base MATCHES "^qopengl")
    set(kind gl)
  elseif(path MATCHES "/(X11|xcb|xkbcommon)/" OR base MATCHES "^wayland-")
    set(kind gui)
  else()
    # A module's header, or its private one (QtGui/6.4.2/QtGui/private/...).
    set(module "")
    if(path MATCHES "/Qt([A-Za-z]+)/[^/]+$")
      set(module "${CMAKE_MATCH_1}")
    elseif(path MATCHES "/Qt([A-Za-z]+)/[0-9][^/]*/Qt[A-Za-z]+/[a-z]+/[^/]+$")
      set(module "${CMAKE_MATCH_1}")
    endif()
    if(module AND NOT module STREQUAL "Core")
      set(kind gui)
    endif()
  endif()
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# What a library file a link read brings, by its name: "gl-only" for the libraries only GL code
# links (epoxy, GLU, SOIL, GLUT, Qt OpenGL), "gl" for the system's GL library (which Qt Gui links
# too), "gui" for any Qt library but Qt Core's and the window system's, else empty.
function(quelvane_library_kind path out)
  get_filename_component(base "${path}" NAME)
  set(kind "")
  if(base MATCHES "^lib(epoxy|GLU|SOIL|soil|glut|GLEW|glfw|Qt[56]?OpenGL[A-Za-z]*)[.-]")
    set(kind gl-only)
  elseif(base MATCHES "^lib(GL|OpenGL|GLX|GLdispatch|EGL|GLES[A-Za-z0-9_]*|glapi)[._]")
    set(kind gl)
  elseif(base MATCHES "^libQt[56]?([A-Za-z]+)\\." AND NOT CMAKE_MATCH_1 STREQUAL "Core")
    set(kind gui)
  elseif(base MATCHES "^lib(X11|X[a-z][A-Za-z0-9]*|xcb|xcb-[a-z0-9-]+|xkbcommon[a-z0-9-]*|wayland-[a-z]+)\\.")
    set(kind gui)
  endif()
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# The targets made in <dir> and every directory below it.
function(_quelvane_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _quelvane_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# The room of a target of ours, by the folder of src/ whose CMake list made it; empty for one made
# elsewhere, an imported one or a name that is no target.
function(quelvane_target_room target out)
  set(room "")
  if(TARGET ${target})
    get_target_property(imported ${target} IMPORTED)
    get_target_property(dir ${target} SOURCE_DIR)
    if(NOT imported AND dir)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${dir})
      if(NOT rel MATCHES "^\\.\\.(/|$)" AND NOT rel STREQUAL "" AND NOT IS_ABSOLUTE "${rel}")
        quelvane_room_of(${rel}/CMakeLists.txt room)
      endif()
    endif()
  endif()
  set(${out} "${room}" PARENT_SCOPE)
endfunction()

# Every target made under src/, in any directory the build reads.
function(quelvane_src_targets out)
  _quelvane_targets_below(${CMAKE_SOURCE_DIR} all)
  set(made)
  foreach(target IN LISTS all)
    quelvane_target_room(${target} room)
    if(room)
      list(APPEND made ${target})
    endif()
  endforeach()
  set(${out} "${made}" PARENT_SCOPE)
endfunction()
