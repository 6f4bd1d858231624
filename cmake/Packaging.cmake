# Installing and the Debian package (cpack -G DEB; scripts/package.sh runs it and checks the
# result). The three programs, their desktop entry, icon, file types, AppStream data and, with
# HNX_MAN_PAGES, their manual pages made from --help.
include(GNUInstallDirs)

option(HNX_MAN_PAGES "Make the manual pages with help2man (for packaging)" OFF)

set(_desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
set(_debian ${PROJECT_SOURCE_DIR}/resources/debian)
set(_appid com.keelworks.hnxconfig3)
set(_docdir ${CMAKE_INSTALL_DATADIR}/doc/hnxconfig3)

install(TARGETS hnxconfig3 hnxctl hnxsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS hnxconfig3-plot LIBRARY DESTINATION ${HNX_PLOT_MODULE_DIR})
install(FILES ${_desktop}/${_appid}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_desktop}/${_appid}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_desktop}/${_appid}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_desktop}/hnxconfig3-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME hnxconfig3.xml)

# Debian wants the copyright file and a compressed changelog without a time stamp.
set(_pkgdir ${CMAKE_CURRENT_BINARY_DIR}/package)
configure_file(${_debian}/changelog.in ${_pkgdir}/changelog @ONLY)
add_custom_command(OUTPUT ${_pkgdir}/changelog.gz
    COMMAND gzip -9nf -k ${_pkgdir}/changelog
    DEPENDS ${_pkgdir}/changelog)
add_custom_target(hnx_package_docs ALL DEPENDS ${_pkgdir}/changelog.gz)
install(FILES ${_debian}/copyright ${_pkgdir}/changelog.gz DESTINATION ${_docdir})
# The settings reference made from the tables at build time (src/cli), and hnxctl's completion.
install(FILES ${HNX_SETTINGS_DOC} DESTINATION ${_docdir})
install(FILES ${PROJECT_SOURCE_DIR}/resources/completion/hnxctl
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

if(HNX_MAN_PAGES)
    find_program(HELP2MAN help2man REQUIRED)
    set(_pages)
    foreach(_entry
            "hnxconfig3|configure and monitor Harbinet-3 marine data multiplexers"
            "hnxctl|read and change the configuration of a Harbinet-3 multiplexer"
            "hnxsim|a simulated Harbinet-3 multiplexer")
        string(REPLACE "|" ";" _entry "${_entry}")
        list(GET _entry 0 _prog)
        list(GET _entry 1 _name)
        set(_page ${_pkgdir}/man/${_prog}.1)
        # A program's own sections (exit status, environment, files, examples), when it has them.
        set(_includes --include=${_debian}/see-also.h2m)
        set(_extra ${_debian}/see-also.h2m)
        if(EXISTS ${_debian}/${_prog}.h2m)
            list(APPEND _includes --include=${_debian}/${_prog}.h2m)
            list(APPEND _extra ${_debian}/${_prog}.h2m)
        endif()
        # The window program answers --help without a display.
        add_custom_command(OUTPUT ${_page}.gz
            COMMAND ${CMAKE_COMMAND} -E make_directory ${_pkgdir}/man
            COMMAND ${HELP2MAN} --no-info --section=1 "--name=${_name}"
                    ${_includes} --output=${_page} $<TARGET_FILE:${_prog}>
            COMMAND gzip -9nf ${_page}
            DEPENDS ${_prog} ${_extra}
            COMMENT "Manual page of ${_prog}" VERBATIM)
        list(APPEND _pages ${_page}.gz)
    endforeach()
    add_custom_target(hnx_man_pages ALL DEPENDS ${_pages})
    install(FILES ${_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hnxconfig3)
set(CPACK_PACKAGE_VENDOR Keelworks)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # hnxconfig3_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Keelworks <support@keelworks.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://keelworks.example/hnxconfig3/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tool for Harbinet-3 marine data multiplexers")
# The summary above is the synopsis line; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "HNX-Config3 sets up and watches a Harbinet-3 multiplexer, which merges a
boat's NMEA 0183 inputs, SeaTalk data and an NMEA 2000 network into one
stream. It shows the live data, reads and changes the whole configuration,
saves it to a file, scans the NMEA 2000 network and updates the firmware,
over USB, TCP or UDP.
.
The package holds the window program hnxconfig3, the command-line tool
hnxctl for scripts and installers, and the simulated multiplexer hnxsim.")
# The libraries come from dpkg-shlibdeps. Qt loads its window-system plugin at run time,
# where dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${_debian}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
