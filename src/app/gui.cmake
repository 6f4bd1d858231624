# The main window (part of hnx_gui) and the program entry.
target_sources(hnx_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MainCommandLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainCommandLine.h
    ${CMAKE_CURRENT_LIST_DIR}/MainConnection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainForm.h
    ${CMAKE_CURRENT_LIST_DIR}/MainLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainNetwork.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainOpenFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainWiFi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainSend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MonitorFind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MonitorFind.h
    ${CMAKE_CURRENT_LIST_DIR}/MonitorView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MonitorView.h
    ${CMAKE_CURRENT_LIST_DIR}/TabBinding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabBinding.h
    ${CMAKE_CURRENT_LIST_DIR}/TabConversions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabConversionsEvents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabConversions.h
    ${CMAKE_CURRENT_LIST_DIR}/TabInputs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabInputs.h
    ${CMAKE_CURRENT_LIST_DIR}/TabInputsEvents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabN2K.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabN2K.h
    ${CMAKE_CURRENT_LIST_DIR}/TabOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/TabTables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabTables.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowApplication.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowApplication.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowControls.h)

# Carried data. The bitmaps belong to the window; the manufacturer codes to the core, where
# the NMEA 2000 device list reads them. Resource paths: ":/CONN_ON", ":/CONN_OFF",
# ":/HNXCONFIG3", ":/MFRCODES".
set(_res ${PROJECT_SOURCE_DIR}/resources)
set_source_files_properties(${_res}/conn_on.png PROPERTIES QT_RESOURCE_ALIAS CONN_ON)
set_source_files_properties(${_res}/conn_off.png PROPERTIES QT_RESOURCE_ALIAS CONN_OFF)
set_source_files_properties(${_res}/hnxconfig3.png PROPERTIES QT_RESOURCE_ALIAS HNXCONFIG3)
set_source_files_properties(${_res}/mfrcodes.txt PROPERTIES QT_RESOURCE_ALIAS MFRCODES)
qt_add_resources(hnx_gui hnx_bitmaps PREFIX "/" BASE ${_res}
    FILES ${_res}/conn_on.png ${_res}/conn_off.png ${_res}/hnxconfig3.png)
qt_add_resources(hnx_core hnx_data PREFIX "/" BASE ${_res}
    FILES ${_res}/mfrcodes.txt)

# The simulator is built after this folder, so whether it exists is asked at generation.
add_executable(hnxconfig3
    ${CMAKE_CURRENT_LIST_DIR}/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainDemo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainDemo.h)
target_link_libraries(hnxconfig3 PRIVATE hnx_gui $<TARGET_NAME_IF_EXISTS:hnx_sim>)
target_compile_definitions(hnxconfig3 PRIVATE $<$<TARGET_EXISTS:hnx_sim>:HNX_HAVE_SIM>)
