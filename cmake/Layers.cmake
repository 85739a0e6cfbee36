# Each layer of the README's "Code layout" is a library, and so is each
# window folder. A library links only what it uses of the layers below it:
# PUBLIC where its own headers show a lower layer's types, else PRIVATE.
#
# No library sees src/ as a whole. Each publishes its own headers, and only
# those, through a folder of links in the build tree (links, not copies: an
# edit is seen at once)
# (include/<library>/<folder>/<Header>.h -> src/<folder>/<Header>.h), so a
# file finds "store/X.h" only when its library links the store, and <QWidget>
# only when it links Qt Widgets: an include going the wrong way does not
# compile. A path climbing out with ".." still would, from beside the file:
# the test CodeLayout* refuses those.

# The sources of one folder of src/.
function(penvora_folder_sources out folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A static library of the given sources that publishes their headers alone.
function(penvora_library name)
  add_library(${name} STATIC ${ARGN})
  set(published ${CMAKE_BINARY_DIR}/include/${name})
  # Made anew at every configure: a header removed leaves no link behind.
  file(REMOVE_RECURSE ${published})
  foreach(source IN LISTS ARGN)
    if(source MATCHES "\\.h$")
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${source})
      get_filename_component(folder ${published}/${relative} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${source} ${published}/${relative} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${published})
endfunction()

# platform splits by what a file needs: these draw, print or show windows
# (QtGui, QtWidgets, QtPrintSupport); every other file of the folder needs
# QtCore and SQLite alone, and a header of that part includes no GUI header.
set(PENVORA_PLATFORM_GUI ErrorBoundary MicrFont QtPrompts Report ReportPreview)
penvora_folder_sources(platform_sources platform)
set(platform_core_sources)
set(platform_gui_sources)
foreach(platform_source IN LISTS platform_sources)
  get_filename_component(platform_name ${platform_source} NAME_WE)
  if(platform_name IN_LIST PENVORA_PLATFORM_GUI)
    list(APPEND platform_gui_sources ${platform_source})
  else()
    list(APPEND platform_core_sources ${platform_source})
  endif()
endforeach()

penvora_library(penvora_platform_core ${platform_core_sources})
target_link_libraries(penvora_platform_core PUBLIC Qt6::Core SQLite::SQLite3)

penvora_library(penvora_platform_gui ${platform_gui_sources} ${CMAKE_SOURCE_DIR}/resources/penvora.qrc)
target_link_libraries(penvora_platform_gui
  PUBLIC penvora_platform_core Qt6::Gui Qt6::Widgets
  PRIVATE Qt6::PrintSupport)

penvora_folder_sources(layer_sources widgets)
penvora_library(penvora_widgets ${layer_sources})
target_link_libraries(penvora_widgets
  PUBLIC Qt6::Widgets
  PRIVATE penvora_platform_core)

penvora_folder_sources(layer_sources store)
penvora_library(penvora_store ${layer_sources})
target_link_libraries(penvora_store
  PUBLIC penvora_platform_core Qt6::Core
  PRIVATE SQLite::SQLite3)

penvora_folder_sources(layer_sources check)
penvora_library(penvora_check ${layer_sources})
target_link_libraries(penvora_check
  PUBLIC penvora_platform_gui penvora_store
  PRIVATE penvora_platform_core)

penvora_folder_sources(layer_sources checkview)
penvora_library(penvora_checkview ${layer_sources})
target_link_libraries(penvora_checkview
  PUBLIC penvora_check penvora_store Qt6::Widgets
  PRIVATE penvora_platform_core penvora_widgets)

# The window folders; two use a neighbour: a new account opens the check
# setup window, and the report lists the categories of entry.
penvora_folder_sources(layer_sources register)
penvora_library(penvora_register ${layer_sources})
target_link_libraries(penvora_register
  PUBLIC penvora_check penvora_platform_core Qt6::Gui
  PRIVATE penvora_store)

penvora_folder_sources(layer_sources entry)
penvora_library(penvora_entry ${layer_sources})
target_link_libraries(penvora_entry
  PUBLIC Qt6::Widgets
  PRIVATE penvora_check penvora_platform_core penvora_platform_gui penvora_store penvora_widgets)

penvora_folder_sources(layer_sources setup)
penvora_library(penvora_setup ${layer_sources})
target_link_libraries(penvora_setup
  PUBLIC penvora_platform_gui Qt6::Widgets
  PRIVATE penvora_check penvora_platform_core penvora_store penvora_widgets)

penvora_folder_sources(layer_sources report)
penvora_library(penvora_report ${layer_sources})
target_link_libraries(penvora_report
  PUBLIC penvora_platform_gui Qt6::Widgets
  PRIVATE penvora_check penvora_entry penvora_platform_core penvora_store penvora_widgets)

penvora_folder_sources(layer_sources csv)
penvora_library(penvora_csv ${layer_sources})
target_link_libraries(penvora_csv
  PUBLIC Qt6::Widgets
  PRIVATE penvora_check penvora_platform_core penvora_platform_gui penvora_store penvora_widgets)

penvora_folder_sources(layer_sources accounts)
penvora_library(penvora_accounts ${layer_sources})
target_link_libraries(penvora_accounts
  PUBLIC Qt6::Widgets
  PRIVATE penvora_platform_core penvora_platform_gui penvora_setup penvora_store penvora_widgets)

penvora_folder_sources(layer_sources print)
penvora_library(penvora_print ${layer_sources})
target_link_libraries(penvora_print
  PUBLIC penvora_check penvora_platform_gui Qt6::Widgets
  PRIVATE penvora_platform_core penvora_store penvora_widgets Qt6::PrintSupport)

penvora_folder_sources(layer_sources design)
penvora_library(penvora_design ${layer_sources})
target_link_libraries(penvora_design
  PUBLIC penvora_platform_core penvora_store Qt6::Widgets
  PRIVATE penvora_check penvora_checkview penvora_platform_gui penvora_widgets)

# app: everything but the entry point, which the program adds.
penvora_folder_sources(layer_sources app)
list(REMOVE_ITEM layer_sources ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
penvora_library(penvora_app ${layer_sources})
target_link_libraries(penvora_app
  PUBLIC penvora_accounts penvora_entry penvora_platform_gui penvora_register penvora_store Qt6::Widgets
  PRIVATE penvora_check penvora_checkview penvora_csv penvora_design penvora_platform_core penvora_print
          penvora_report penvora_setup penvora_widgets)

# Every library, for the tests, which may reach any of them.
add_library(penvora_every_layer INTERFACE)
target_link_libraries(penvora_every_layer INTERFACE
  penvora_platform_core penvora_platform_gui penvora_widgets penvora_store penvora_check penvora_checkview
  penvora_register penvora_entry penvora_setup penvora_report penvora_csv penvora_accounts penvora_print
  penvora_design penvora_app Qt6::PrintSupport)
