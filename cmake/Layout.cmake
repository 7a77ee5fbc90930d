# The rooms of src/, written once: the build's checks read them here (cmake/SourceChecks.cmake for
# the sources, cmake/LinkCheck.cmake for the links) and the README's Layout paragraph quotes the
# order, which the source checks compare with this list.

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
# symbols their libraries need: each of their libraries is linked on its own into a small program
# that the program's build waits for, so a forward-declared GL or Qt GUI function fails that link.
set(QUELVANE_NO_QT_GUI_FOLDERS tank scene models/scenery models/fish models/mesh sim geometry settings platform)

# Headers that only some folders may include: "header:folder,folder".
set(QUELVANE_PRIVATE_HEADERS "settings/GlobalSettings.h:app,settings")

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
