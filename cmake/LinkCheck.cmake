# The links of the rooms written in cmake/Layout.cmake, checked when the build is configured, once
# every directory has been read (so links added anywhere are seen), and by a link of each library
# below src/render and beside it on its own:
#
# - targets only: a library of ours links targets (ours or imported ones), plainly or as
#   $<LINK_ONLY:target>; a plain name (GL, epoxy), a path, a flag or any other generator expression
#   hides what it brings, and is refused; so is a library named in the link options;
# - the order: a library links no library of a folder on its own rung or above it;
# - GL: only src/render links GL's libraries (ours, epoxy, GLU, SOIL, Qt OpenGL); below it no library
#   of ours names the system's GL library either, though Qt Gui brings it to those that link Qt Gui;
# - Qt GUI: the libraries of QUELVANE_NO_QT_GUI_FOLDERS reach no Qt library but Qt Core's, no window
#   system and no GL, through anything they link;
# - quelvane_link_alone(): each library below src/render and beside it is linked whole into a
#   program of its own with what it links and nothing else; the program's build waits for these
#   links, so a GL or Qt GUI function declared by hand, which the program itself would find, fails
#   the build there. The linker's record of each of these links (its map) is then read by
#   cmake/UsedLibraries.cmake, which holds the rules above for every file the link really read,
#   however it came onto the link.
#
# The targets are every one made under src/, in a folder's own CMake list or one below it (a
# library of src/tank/rules is one of src/tank's); what they link is walked through their link
# libraries, the ones they hand on (INTERFACE_LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES_DIRECT)
# and the files of the imported targets they reach.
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
# what it links (each library's own link libraries, walked to the end), and the build when the link
# of <target> on its own reads one of their files. A library is named as target_link_libraries names
# it: one of ours (quelvane_ui) or an imported one (Qt6::Widgets, OpenGL::GL). The message gives the
# chain that reached the library.
function(quelvane_forbid_links target)
  if(NOT ARGN)
    message(FATAL_ERROR "quelvane_forbid_links(${target}): name the libraries it must not link")
  endif()
  # The link on its own reads them back from the linker's record (quelvane_link_alone()).
  set_property(GLOBAL APPEND PROPERTY QUELVANE_FORBIDDEN_LINKS_${target} ${ARGN})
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
      # What it hands on, and what it hands on as though each user linked it itself.
      foreach(property INTERFACE_LINK_LIBRARIES INTERFACE_LINK_LIBRARIES_DIRECT)
        get_target_property(interface ${current} ${property})
        if(interface)
          list(APPEND items ${interface})
        endif()
      endforeach()
      # An imported target's own files, which name what it is (a pkg-config or hand-made target of
      # the system's GL library has no name that says so).
      if(imported)
        get_target_property(configurations ${current} IMPORTED_CONFIGURATIONS)
        set(suffixes "")
        foreach(configuration IN LISTS configurations)
          string(TOUPPER "_${configuration}" suffix)
          list(APPEND suffixes ${suffix})
        endforeach()
        foreach(property IN ITEMS IMPORTED_LOCATION IMPORTED_LIBNAME)
          foreach(suffix IN ITEMS "" ${suffixes})
            get_target_property(file ${current} ${property}${suffix})
            if(file)
              list(APPEND items ${file})
            endif()
          endforeach()
        endforeach()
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
  if(NOT QUELVANE_QUICK_WALL_CHECKS)
    return()
  endif()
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

# What a link item brings (cmake/Layout.cmake, quelvane_library_kind()): "gl-only" for GL's
# libraries, "gl" for the system's GL library, "gui" for Qt GUI or the window system, else empty.
# A target by its name; a path, a plain name or -l<name> by the library file it names.
function(_quelvane_link_kind name out)
  set(kind "")
  if(name IN_LIST QUELVANE_GL_LIBRARIES)
    set(kind gl-only)
  elseif(name IN_LIST QUELVANE_SYSTEM_GL_LIBRARIES OR name MATCHES "^(OpenGL|WrapOpenGL)::")
    set(kind gl)
  elseif(name MATCHES "^(X11|XKB|Wayland[A-Za-z]*)::")
    set(kind gui)
  elseif(name MATCHES "^Qt6?::(.*)$")
    if(NOT CMAKE_MATCH_1 MATCHES "^(Core|CorePrivate|Platform|GlobalConfig|GlobalConfigPrivate)$")
      set(kind gui)
    endif()
  elseif(TARGET ${name})
  elseif(IS_ABSOLUTE "${name}")
    quelvane_library_kind("${name}" kind)
  elseif(name MATCHES "^(-l)?([A-Za-z0-9_+.-]+)$")
    quelvane_library_kind("lib${CMAKE_MATCH_2}.so" kind)
  endif()
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# Adds one broken rule to the caller's report.
macro(_quelvane_link_problem text)
  string(APPEND problems "\n  ${text}")
  math(EXPR problem_count "${problem_count} + 1")
endmacro()

# The rules above for every library and program of src/ and the top directory.
function(_quelvane_check_walls)
  if(NOT QUELVANE_QUICK_WALL_CHECKS)
    return()
  endif()
  set(problems "")
  set(problem_count 0)
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  quelvane_src_targets(made)
  list(APPEND targets ${made})
  # The imported targets a folder made for itself, which the top directory does not see.
  _quelvane_local_imports(${CMAKE_SOURCE_DIR} "")

  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(wall_link ${target} QUELVANE_WALL_LINK)
    if(type STREQUAL "UTILITY" OR wall_link)
      continue()
    endif()
    # Targets only. A static library's private link comes back as $<LINK_ONLY:...> among what it
    # hands on: one link, told once.
    set(told)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES INTERFACE_LINK_LIBRARIES_DIRECT)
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
            string(MAKE_C_IDENTIFIER "${name}" key)
            if(DEFINED _quelvane_imported_in_${key})
              _quelvane_link_problem("${target} links `${item}`, an imported target that \
${_quelvane_imported_in_${key}} made for itself alone, so the link checks cannot follow it from the top \
directory: make it GLOBAL (pkg_check_modules(... IMPORTED_TARGET GLOBAL ...), add_library(... IMPORTED \
GLOBAL)) or import it in the top CMakeLists.txt with the others")
            else()
              _quelvane_link_problem("${target} links `${item}`, which is no target: link a target of ours \
or an imported one, plainly (a plain name, a path, a flag or a generator expression hides what it brings)")
            endif()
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

    quelvane_target_room(${target} folder)
    if(NOT folder OR NOT DEFINED quelvane_rung_${folder})
      continue()
    endif()
    # The order, through our own libraries.
    _quelvane_link_walk(${target} FALSE ours)
    foreach(item IN LISTS ours)
      quelvane_target_room(${item} to)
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
      _quelvane_link_kind("${item}" kind)
      set(refused FALSE)
      if(folder IN_LIST QUELVANE_NO_QT_GUI_FOLDERS)
        if(kind)
          set(refused TRUE)
          set(what "GL or Qt GUI, which src/${folder} must not link")
        endif()
      elseif(kind STREQUAL "gl-only")
        set(refused TRUE)
        set(what "GL, which only src/${QUELVANE_GL_FOLDER} links")
      elseif(kind STREQUAL "gl")
        # The system's GL library comes with Qt Gui; any other way to it is a link of GL.
        _quelvane_link_chain(${target} ${item} all shown)
        if(NOT shown MATCHES " -> Qt6?::")
          set(refused TRUE)
          set(what "GL, which only src/${QUELVANE_GL_FOLDER} links (Qt Gui alone brings it to src/${folder})")
        endif()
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

# Sets _quelvane_imported_in_<name> in the caller's caller for every imported target that is not
# GLOBAL, to the directory that made it (below <dir>).
macro(_quelvane_local_imports dir)
  get_property(_quelvane_imports DIRECTORY ${dir} PROPERTY IMPORTED_TARGETS)
  foreach(_quelvane_import IN LISTS _quelvane_imports)
    if(NOT TARGET ${_quelvane_import})
      string(MAKE_C_IDENTIFIER "${_quelvane_import}" _quelvane_key)
      file(RELATIVE_PATH _quelvane_where ${CMAKE_SOURCE_DIR} ${dir})
      set(_quelvane_imported_in_${_quelvane_key} "${_quelvane_where}")
    endif()
  endforeach()
  get_property(_quelvane_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_quelvane_sub IN LISTS _quelvane_subdirs)
    _quelvane_local_imports(${_quelvane_sub})
  endforeach()
endmacro()

# Runs the rules above once every directory has been read.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _quelvane_check_walls)

# quelvane_link_alone(<program>)
#
# Links every static library made under src/ below src/render and beside it on its own, whole, with
# what it links, into <library>_alone (build/alone/), and makes <program> wait for those links: a
# symbol that neither the library nor its links define (a GL or Qt GUI function declared by hand, a
# function of a folder above it) fails the build, naming the symbol and the file that wants it. The
# linker writes its map of each link beside it, which cmake/UsedLibraries.cmake then reads in a step
# the program waits for too; a shared library or a program of those folders has the map of its own
# link read. Call it once every folder is read.
function(quelvane_link_alone program)
  set(dir ${CMAKE_BINARY_DIR}/alone)
  file(CONFIGURE OUTPUT ${dir}/Main.cpp CONTENT "// Never run: the link is the test.\nint main() { return 0; }\n")
  add_library(quelvane_alone_main OBJECT ${dir}/Main.cpp)
  quelvane_src_targets(targets)
  foreach(library IN LISTS targets)
    quelvane_target_room(${library} room)
    if(room STREQUAL QUELVANE_GL_FOLDER OR NOT DEFINED quelvane_rung_${room}
       OR quelvane_rung_${room} LESS quelvane_rung_${QUELVANE_GL_FOLDER})
      continue()
    endif()
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      set(link ${library}_alone)
      add_executable(${link} $<TARGET_OBJECTS:quelvane_alone_main>)
      # Whole, by the linker's own flags: a library that links itself back through another (a
      # cycle, which the order forbids between rooms) stays a link the record reads, where
      # $<LINK_LIBRARY:WHOLE_ARCHIVE,...> would stop the configure step with no rule named.
      target_link_libraries(${link} PRIVATE -Wl,--whole-archive ${library} -Wl,--no-whole-archive)
      set_target_properties(${link} PROPERTIES QUELVANE_WALL_LINK TRUE)
      # The symbols are the point, not the debug sections: three times faster to link without.
      target_link_options(${link} PRIVATE LINKER:--strip-debug)
      set_target_properties(${link} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
      add_dependencies(${program} ${link})
    elseif(type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      set(link ${library})
    else()
      continue()
    endif()
    # The linker's record: every file it read, and each shared library a file of ours took a symbol
    # from (which --as-needed makes it tell).
    set(map ${dir}/${link}.map)
    target_link_options(${link} PRIVATE LINKER:--as-needed LINKER:-Map=${map})
    set(forbidden_file "")
    get_property(forbidden GLOBAL PROPERTY QUELVANE_FORBIDDEN_LINKS_${library})
    if(forbidden)
      set(forbidden_file ${dir}/${library}.forbidden)
      set(content "")
      foreach(name IN LISTS forbidden)
        if(TARGET ${name})
          get_target_property(forbidden_type ${name} TYPE)
          if(forbidden_type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|UNKNOWN_LIBRARY)$")
            string(APPEND content "${name}|$<TARGET_LINKER_FILE:${name}>\n")
          endif()
        endif()
      endforeach()
      file(GENERATE OUTPUT ${forbidden_file} CONTENT "${content}")
    endif()
    set(stamp ${dir}/${link}.libraries-checked)
    add_custom_command(OUTPUT ${stamp}
                       COMMAND ${CMAKE_COMMAND} -DQUELVANE_WALLS_TARGET=${library} -DQUELVANE_WALLS_ROOM=${room}
                               -DQUELVANE_WALLS_LINK=$<TARGET_FILE:${link}> -DQUELVANE_WALLS_MAP=${map}
                               -DQUELVANE_WALLS_FORBIDDEN=${forbidden_file}
                               -DQUELVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DQUELVANE_BINARY_DIR=${CMAKE_BINARY_DIR}
                               -P ${CMAKE_SOURCE_DIR}/cmake/UsedLibraries.cmake
                       COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                       DEPENDS $<TARGET_FILE:${link}> ${forbidden_file} ${CMAKE_SOURCE_DIR}/cmake/UsedLibraries.cmake
                               ${CMAKE_SOURCE_DIR}/cmake/Layout.cmake
                       COMMENT "Checking the libraries the link of ${library} read"
                       VERBATIM)
    add_custom_target(${link}_libraries DEPENDS ${stamp})
    add_dependencies(${program} ${link}_libraries)
  endforeach()
endfunction()
