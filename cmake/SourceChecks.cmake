# The rules of src/ that the compiler cannot see, read from the sources' own lines:
#
# - folders: a folder of src/ (models/fish, models/mesh and models/scenery count as folders of their
#   own) never includes a folder that includes it back, however indirectly;
# - GL: the GL headers (<epoxy/...>, <GL/...>, <QOpenGL...>, <QtOpenGL...>, <SOIL/...>) are included
#   under src/render alone, directly or through a header of ours;
# - the renderer needs no dialog and the dialogs no renderer: no file of src/render includes one of
#   src/ui, nor the other way round (the two are side by side, so the cycle check alone would not
#   see it);
# - the settings record: the process-wide g_settings is named in src/app (the program's start) and
#   src/settings (the record's own code) alone.
#
# quelvane_check_sources() runs them when the build is configured; the build runs this file again as
# a script (cmake -DQUELVANE_SOURCE_DIR=<tree> -P SourceChecks.cmake) whenever a source changes. A
# broken rule fails either with a message that names the files and the lines that break it.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# Folders one must not include, though no cycle would show it: "from:to".
set(QUELVANE_FORBIDDEN_FOLDER_INCLUDES render:ui ui:render)

set(_QUELVANE_GL_HEADER "^[ \t]*#[ \t]*include[ \t]*<(epoxy/|GL/|QOpenGL|QtOpenGL|SOIL/)")
set(_QUELVANE_NOT_NAME_CHAR "[^A-Za-z0-9_]")

# The folder a path below src/ belongs to.
function(_quelvane_source_folder path out)
  string(REPLACE "/" ";" parts "${path}")
  list(GET parts 0 folder)
  list(LENGTH parts count)
  if(folder STREQUAL "models" AND count GREATER 2)
    list(GET parts 1 sub)
    set(folder "models/${sub}")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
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
  set(folders)
  # The report is text, not a list: a source line may hold a semicolon.
  set(problems "")
  set(problem_count 0)
  set(gl_files)

  # Each file's project includes (as file names below src/), its folder's edges with one example
  # each, the files that include a GL header themselves, and the files that name g_settings.
  foreach(file IN LISTS files)
    _quelvane_source_folder(${file} from)
    list(APPEND folders ${from})
    get_filename_component(dir ${file} DIRECTORY)
    file(STRINGS ${src}/${file} lines REGEX "#[ \t]*include|g_settings")
    set(includes_${file})
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(name ${CMAKE_MATCH_1})
        # As the compiler looks: beside the file first, then from src/.
        if(dir AND EXISTS ${src}/${dir}/${name} AND NOT IS_DIRECTORY ${src}/${dir}/${name})
          set(target ${dir}/${name})
        elseif(EXISTS ${src}/${name} AND NOT IS_DIRECTORY ${src}/${name})
          set(target ${name})
        else()
          continue()
        endif()
        list(APPEND includes_${file} ${target})
        _quelvane_source_folder(${target} to)
        if(NOT to STREQUAL from)
          list(APPEND edges_${from} ${to})
          if(NOT DEFINED example_${from}_${to})
            set(example_${from}_${to} "src/${file} includes \"${name}\"")
          endif()
        endif()
      elseif(line MATCHES "${_QUELVANE_GL_HEADER}")
        if(NOT file IN_LIST gl_files)
          list(APPEND gl_files ${file})
          string(STRIP "${line}" shown)
          set(gl_via_${file} "${shown}")
        endif()
      endif()
      # Code that names it, not a comment that does.
      string(REGEX REPLACE "//.*" "" code "${line}")
      if("${code}" MATCHES "(^|${_QUELVANE_NOT_NAME_CHAR})g_settings(${_QUELVANE_NOT_NAME_CHAR}|$)")
        _quelvane_source_folder(${file} folder)
        if(NOT folder STREQUAL "app" AND NOT folder STREQUAL "settings")
          string(STRIP "${line}" shown)
          _quelvane_source_problem("src/${file} names g_settings, which only src/app and src/settings may \
name (hand the record over by reference): ${shown}")
        endif()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)

  foreach(pair IN LISTS QUELVANE_FORBIDDEN_FOLDER_INCLUDES)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    if(to IN_LIST edges_${from})
      _quelvane_source_problem("src/${from} must not include src/${to}: ${example_${from}_${to}}")
    endif()
  endforeach()

  # GL headers reach a file directly or through headers of ours: widen the set until it stands.
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    foreach(file IN LISTS files)
      if(file IN_LIST gl_files)
        continue()
      endif()
      foreach(target IN LISTS includes_${file})
        if(target IN_LIST gl_files)
          list(APPEND gl_files ${file})
          set(gl_via_${file} "#include \"${target}\" (${gl_via_${target}})")
          set(changed TRUE)
          break()
        endif()
      endforeach()
    endforeach()
  endwhile()
  foreach(file IN LISTS gl_files)
    _quelvane_source_folder(${file} folder)
    if(folder STREQUAL "render")
      continue()
    endif()
    _quelvane_source_problem("src/${file} includes GL outside src/render, through ${gl_via_${file}}")
  endforeach()

  # A folder that reaches itself again along the include edges is on a cycle: the shortest way round,
  # breadth first, with the line that makes each step. A cycle is told once.
  foreach(folder IN LISTS folders)
    if(folder IN_LIST on_cycle)
      continue()
    endif()
    # The folder itself is not marked seen, so that reaching it again closes the way round.
    set(queue ${folder})
    set(seen)
    set(found FALSE)
    while(queue AND NOT found)
      list(POP_FRONT queue current)
      foreach(next IN LISTS edges_${current})
        if(next STREQUAL folder)
          set(found TRUE)
          set(last ${current})
          break()
        endif()
        if(NOT next IN_LIST seen)
          list(APPEND seen ${next})
          list(APPEND queue ${next})
          set(via_${next} ${current})
        endif()
      endforeach()
    endwhile()
    if(NOT found)
      continue()
    endif()
    set(cycle ${folder})
    set(step ${last})
    while(NOT step STREQUAL folder)
      list(PREPEND cycle ${step})
      set(step ${via_${step}})
    endwhile()
    list(PREPEND cycle ${folder})
    list(APPEND on_cycle ${cycle})
    list(JOIN cycle " -> " shown)
    set(text "folders that include each other, ${shown}:")
    list(LENGTH cycle length)
    math(EXPR steps "${length} - 2")
    foreach(i RANGE 0 ${steps})
      math(EXPR j "${i} + 1")
      list(GET cycle ${i} a)
      list(GET cycle ${j} b)
      string(APPEND text "\n    ${example_${a}_${b}}")
    endforeach()
    _quelvane_source_problem("${text}")
  endforeach()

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
