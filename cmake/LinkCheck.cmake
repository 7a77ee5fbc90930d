# The links of the rooms written in cmake/Layout.cmake, checked when the build is configured, once
# every directory has been read (so links added anywhere are seen), and by a link of each library
# without Qt GUI on its own:
#
# - targets only: a library of ours links targets (ours or imported ones), plainly or as
#   $<LINK_ONLY:target>; a plain name (GL, epoxy), a path, a flag or any other generator expression
#   hides what it brings, and is refused; so is a library named in the link options;
# - the order: a library links no library of a folder on its own rung or above it;
# - GL: only src/render links GL's libraries (ours, epoxy, GLU, SOIL, Qt OpenGL); below it no library
#   of ours names the system's GL library either, though Qt Gui brings it to those that link Qt Gui;
# - Qt GUI: the libraries of QUELVANE_NO_QT_GUI_FOLDERS reach no Qt library but Qt Core's, no window
#   system and no GL, through anything they link;
# - quelvane_link_alone(): each of those libraries is linked whole into a program of its own with what
#   it links and nothing else; the program's build waits for these links, so a GL or Qt GUI
#   function declared by hand, which the program itself would find, fails the build there.
#
# quelvane_forbid_links(<target> <library>...) adds a room's own refusals (the fuzz targets', a
# reader's) to these.

include(${CMAKE_CURRENT_LIST_DIR}/Layout.cmake)

# GL's libraries: linked by src/render alone, never through anything else below it.
set(QUELVANE_GL_LIBRARIES quelvane_gl PkgConfig::EPOXY OpenGL::GLU SOIL::SOIL Qt6::OpenGL Qt6::OpenGLWidgets)
# The system's GL library: Qt Gui links it, so the folders with Qt GUI reach it through Qt alone.
set(QUELVANE_SYSTEM_GL_LIBRARIES OpenGL::GL OpenGL::OpenGL OpenGL::GLX OpenGL::EGL WrapOpenGL::WrapOpenGL)

# quelvane_forbid_links(<target> <library>...)
#
# Fails the configure step when <target> links any of the libraries named, directly or through
# what it links (each library's own link libraries, walked to the end). A library is named as
# target_link_libraries names it: one of ours (quelvane_ui) or an imported one (Qt6::Widgets,
# OpenGL::GL). The message gives the chain that reached the library.
function(quelvane_forbid_links target)
  if(NOT ARGN)
    message(FATAL_ERROR "quelvane_forbid_links(${target}): name the libraries it must not link")
  endif()
  # A deferred call reads its variables when it runs: the names go in as text.
  set(args "[[${target}]]")
  foreach(name IN LISTS ARGN)
    string(APPEND args " [[${name}]]")
  endforeach()
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _quelvane_check_links ${args})")
endfunction()

# The names a link item stands for: an alias's target, every target a generator expression names
# (whatever its condition: the walk takes the widest view); empty for CMake's own markers.
function(_quelvane_link_names item out)
  set(names)
  if(item MATCHES "^::@")
    # A marker of the directory a link was added from.
  elseif(item MATCHES "^\\$<")
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" tokens "${item}")
    foreach(token IN LISTS tokens)
      if(TARGET ${token})
        list(APPEND names ${token})
      endif()
    endforeach()
  else()
    list(APPEND names ${item})
  endif()
  set(resolved)
  foreach(name IN LISTS names)
    if(TARGET ${name})
      get_target_property(aliased ${name} ALIASED_TARGET)
      if(aliased)
        set(name ${aliased})
      endif()
    endif()
    list(APPEND resolved ${name})
  endforeach()
  set(${out} "${resolved}" PARENT_SCOPE)
endfunction()

# Everything <target> links, walked breadth first; imported targets are walked into only when
# <into_imported> is true. Sets <out> to the list and <out>_via_<item> to the item that reached it.
function(_quelvane_link_walk target into_imported out)
  set(queue ${target})
  set(seen ${target})
  while(queue)
    list(POP_FRONT queue current)
    set(items)
    if(TARGET ${current})
      get_target_property(type ${current} TYPE)
      get_target_property(imported ${current} IMPORTED)
      if(imported AND NOT into_imported AND NOT current STREQUAL target)
        continue()
      endif()
      if(NOT type STREQUAL "INTERFACE_LIBRARY" AND current STREQUAL target)
        get_target_property(direct ${current} LINK_LIBRARIES)
        if(direct)
          list(APPEND items ${direct})
        endif()
      endif()
      get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND items ${interface})
      endif()
      # A static library's own links reach whatever links it.
      if(type STREQUAL "STATIC_LIBRARY" AND NOT imported AND NOT current STREQUAL target)
        get_target_property(direct ${current} LINK_LIBRARIES)
        if(direct)
          list(APPEND items ${direct})
        endif()
      endif()
    endif()
    foreach(raw IN LISTS items)
      _quelvane_link_names("${raw}" names)
      foreach(item IN LISTS names)
        if(item IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${item})
        # Qt6::Gui is no variable name.
        string(MAKE_C_IDENTIFIER "${item}" key)
        set(${out}_via_${key} ${current} PARENT_SCOPE)
        list(APPEND queue ${item})
      endforeach()
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# The chain from <target> to <item> as "a -> b -> c", from a walk's <walk>_via_ entries.
macro(_quelvane_link_chain target item walk out)
  set(_chain ${item})
  string(MAKE_C_IDENTIFIER "${item}" _key)
  set(_step ${${walk}_via_${_key}})
  while(NOT _step STREQUAL ${target})
    list(PREPEND _chain ${_step})
    string(MAKE_C_IDENTIFIER "${_step}" _key)
    set(_step ${${walk}_via_${_key}})
  endwhile()
  list(PREPEND _chain ${target})
  list(JOIN _chain " -> " ${out})
endmacro()

function(_quelvane_check_links target)
  set(forbidden)
  foreach(name IN LISTS ARGN)
    _quelvane_link_names(${name} resolved)
    list(APPEND forbidden ${name} ${resolved})
  endforeach()
  _quelvane_link_walk(${target} TRUE reached)
  foreach(item IN LISTS reached)
    if(item IN_LIST forbidden)
      _quelvane_link_chain(${target} ${item} reached shown)
      message(FATAL_ERROR "${target} must not link ${item}, but does: ${shown}")
    endif()
  endforeach()
endfunction()

# True for a library of Qt GUI, the window system or GL.
function(_quelvane_gui_library name out)
  set(gui FALSE)
  if(name IN_LIST QUELVANE_GL_LIBRARIES OR name IN_LIST QUELVANE_SYSTEM_GL_LIBRARIES
     OR name MATCHES "^(X11|XKB|Wayland[A-Za-z]*|OpenGL|WrapOpenGL)::")
    set(gui TRUE)
  elseif(name MATCHES "^Qt6?::(.*)$")
    if(NOT CMAKE_MATCH_1 MATCHES "^(Core|CorePrivate|Platform|GlobalConfig|GlobalConfigPrivate)$")
      set(gui TRUE)
    endif()
  endif()
  set(${out} ${gui} PARENT_SCOPE)
endfunction()

# The folder of src/ whose CMake list made <target>, or empty.
function(_quelvane_target_folder target out)
  set(folder "")
  if(TARGET ${target})
    get_target_property(imported ${target} IMPORTED)
    if(NOT imported)
      get_target_property(dir ${target} SOURCE_DIR)
      set(src ${CMAKE_SOURCE_DIR}/src/)
      string(FIND "${dir}/" "${src}" at)
      if(at EQUAL 0)
        string(LENGTH "${src}" length)
        string(SUBSTRING "${dir}" ${length} -1 folder)
      endif()
    endif()
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# Adds one broken rule to the caller's report.
macro(_quelvane_link_problem text)
  string(APPEND problems "\n  ${text}")
  math(EXPR problem_count "${problem_count} + 1")
endmacro()

# The rules above for every library and program of src/ and the top directory.
function(_quelvane_check_walls)
  set(problems "")
  set(problem_count 0)
  set(targets)
  get_property(top DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  list(APPEND targets ${top})
  foreach(folder IN LISTS QUELVANE_FOLDERS)
    if(EXISTS ${CMAKE_SOURCE_DIR}/src/${folder}/CMakeLists.txt)
      get_property(made DIRECTORY ${CMAKE_SOURCE_DIR}/src/${folder} PROPERTY BUILDSYSTEM_TARGETS)
      list(APPEND targets ${made})
    endif()
  endforeach()

  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    # Targets only. A static library's private link comes back as $<LINK_ONLY:...> among what it
    # hands on: one link, told once.
    set(told)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(items ${target} ${property})
      if(NOT items)
        continue()
      endif()
      foreach(item IN LISTS items)
        if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
          set(item "${CMAKE_MATCH_1}")
        endif()
        set(named ${item})
        if(item MATCHES "^::@" OR item IN_LIST told)
          continue()
        elseif(item MATCHES "^\\$<LINK_LIBRARY:[A-Z_]+,([^<>$]+)>$")
          string(REPLACE "," ";" named "${CMAKE_MATCH_1}")
        endif()
        foreach(name IN LISTS named)
          if(NOT TARGET ${name})
            list(APPEND told "${item}")
            _quelvane_link_problem("${target} links `${item}`, which is no target: link a target of ours \
or an imported one, plainly (a plain name, a path, a flag or a generator expression hides what it brings)")
            break()
          endif()
        endforeach()
      endforeach()
    endforeach()
    foreach(property LINK_OPTIONS INTERFACE_LINK_OPTIONS)
      get_target_property(options ${target} ${property})
      foreach(option IN LISTS options)
        if(option MATCHES "(^|[ ,:])-l|\\.(so|a)($|[ .,])")
          _quelvane_link_problem("${target} names a library in its link options (`${option}`): link a \
target")
        endif()
      endforeach()
    endforeach()

    _quelvane_target_folder(${target} folder)
    if(NOT folder OR NOT DEFINED quelvane_rung_${folder})
      continue()
    endif()
    # The order, through our own libraries.
    _quelvane_link_walk(${target} FALSE ours)
    foreach(item IN LISTS ours)
      _quelvane_target_folder(${item} to)
      if(to AND NOT to STREQUAL folder AND DEFINED quelvane_rung_${to}
         AND NOT quelvane_rung_${to} GREATER quelvane_rung_${folder})
        _quelvane_link_chain(${target} ${item} ours shown)
        _quelvane_link_problem("${target} (src/${folder}) links ${item} (src/${to}), which is not below it \
in the order ${QUELVANE_FOLDER_ORDER_TEXT} (cmake/Layout.cmake): ${shown}")
      endif()
    endforeach()
    # GL and Qt GUI.
    if(folder STREQUAL QUELVANE_GL_FOLDER OR quelvane_rung_${folder} LESS quelvane_rung_${QUELVANE_GL_FOLDER})
      continue()
    endif()
    _quelvane_link_walk(${target} TRUE all)
    foreach(item IN LISTS all)
      if(folder IN_LIST QUELVANE_NO_QT_GUI_FOLDERS)
        _quelvane_gui_library(${item} refused)
        set(what "GL or Qt GUI, which src/${folder} must not link")
      elseif(item IN_LIST QUELVANE_GL_LIBRARIES
             OR (item IN_LIST QUELVANE_SYSTEM_GL_LIBRARIES AND item IN_LIST ours))
        set(refused TRUE)
        set(what "GL, which only src/${QUELVANE_GL_FOLDER} links")
      else()
        set(refused FALSE)
      endif()
      if(refused)
        if(item IN_LIST ours)
          _quelvane_link_chain(${target} ${item} ours shown)
        else()
          _quelvane_link_chain(${target} ${item} all shown)
        endif()
        _quelvane_link_problem("${target} links ${item}, ${what}: ${shown}")
        # One chain a library is enough to find the link.
        break()
      endif()
    endforeach()
  endforeach()

  if(problem_count GREATER 0)
    message(NOTICE "The link checks (cmake/LinkCheck.cmake) failed:${problems}")
    message(FATAL_ERROR "${problem_count} broken link rule(s), listed above.")
  endif()
endfunction()

# Runs the rules above once every directory has been read.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _quelvane_check_walls)

# quelvane_link_alone(<program>)
#
# Links every library of QUELVANE_NO_QT_GUI_FOLDERS on its own, whole, with what it links, into
# <library>_alone, and makes <program> wait for those links: a symbol that neither the library nor
# its links define (a GL or Qt GUI function declared by hand, a function of a folder above it) fails
# the build, naming the symbol and the file that wants it. Call it once every folder is read.
function(quelvane_link_alone program)
  set(dir ${CMAKE_BINARY_DIR}/alone)
  file(CONFIGURE OUTPUT ${dir}/Main.cpp CONTENT "// Never run: the link is the test.\nint main() { return 0; }\n")
  add_library(quelvane_alone_main OBJECT ${dir}/Main.cpp)
  foreach(folder IN LISTS QUELVANE_NO_QT_GUI_FOLDERS)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/src/${folder}/CMakeLists.txt)
      continue()
    endif()
    get_property(made DIRECTORY ${CMAKE_SOURCE_DIR}/src/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(library IN LISTS made)
      get_target_property(type ${library} TYPE)
      if(NOT type STREQUAL "STATIC_LIBRARY")
        continue()
      endif()
      add_executable(${library}_alone $<TARGET_OBJECTS:quelvane_alone_main>)
      target_link_libraries(${library}_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
      # The symbols are the point, not the debug sections: three times faster to link without.
      target_link_options(${library}_alone PRIVATE LINKER:--strip-debug)
      set_target_properties(${library}_alone PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
      add_dependencies(${program} ${library}_alone)
    endforeach()
  endforeach()
endfunction()
