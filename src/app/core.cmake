# The session core: GUI-free, part of hnx_core.
target_sources(hnx_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PortEntry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PortEntry.h
    ${CMAKE_CURRENT_LIST_DIR}/Session.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Session.h
    ${CMAKE_CURRENT_LIST_DIR}/SessionConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionDispatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionFirmware.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionDump.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionHooks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionIdentity.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionLog.h
    ${CMAKE_CURRENT_LIST_DIR}/SessionPorts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionWiFi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionUI.h
    ${CMAKE_CURRENT_LIST_DIR}/SupportBundle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SupportBundle.h
    ${CMAKE_CURRENT_LIST_DIR}/TrafficRecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrafficRecord.h
    ${CMAKE_CURRENT_LIST_DIR}/TrafficRing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrafficRing.h)
