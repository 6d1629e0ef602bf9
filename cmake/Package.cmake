# Installs the program the way Linux desktop programs are installed, and packs it as a Debian package:
# `cpack -G DEB` in the build folder writes orbiter_<version>_<arch>.deb. Only what is named here goes into
# the package: the stand-in tools and the tests are never installed.
include(GNUInstallDirs)

set(ORBITER_LINUX_DATA ${CMAKE_CURRENT_SOURCE_DIR}/data/linux)
set(ORBITER_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
set(ORBITER_METAINFO example.orbiter.Orbiter.metainfo.xml)

install(TARGETS orbiter orbiter-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The executable finds the shipped languages at ../share/orbiter beside its bin folder; the folder's presence
# is also what tells an installed program from a portable one.
install(DIRECTORY data/LANGUAGE DESTINATION ${CMAKE_INSTALL_DATADIR}/orbiter)
install(FILES ${ORBITER_LINUX_DATA}/orbiter.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORBITER_LINUX_DATA}/orbiter.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${ORBITER_LINUX_DATA}/${ORBITER_METAINFO}.in ${ORBITER_PACKAGE_FILES}/${ORBITER_METAINFO} @ONLY)
install(FILES ${ORBITER_PACKAGE_FILES}/${ORBITER_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ORBITER_LINUX_DATA}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbiter)

# The manual pages and the changelog carry the version and are installed gzipped, as Debian wants them.
set(ORBITER_GZIPPED)
foreach(page orbiter.1 orbiter-cli.1 changelog)
    set(source ${ORBITER_LINUX_DATA}/${page})
    if(EXISTS ${source}.in)
        set(source ${source}.in)
    endif()
    configure_file(${source} ${ORBITER_PACKAGE_FILES}/${page} @ONLY)
    add_custom_command(OUTPUT ${ORBITER_PACKAGE_FILES}/${page}.gz
        COMMAND gzip -9 -n -f -k ${page}
        WORKING_DIRECTORY ${ORBITER_PACKAGE_FILES}
        DEPENDS ${ORBITER_PACKAGE_FILES}/${page})
    list(APPEND ORBITER_GZIPPED ${ORBITER_PACKAGE_FILES}/${page}.gz)
endforeach()
add_custom_target(orbiter_package_files ALL DEPENDS ${ORBITER_GZIPPED})
install(FILES ${ORBITER_PACKAGE_FILES}/orbiter.1.gz ${ORBITER_PACKAGE_FILES}/orbiter-cli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ORBITER_PACKAGE_FILES}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbiter)

set(CPACK_PACKAGE_NAME orbiter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orbiter Configurator Team")
set(CPACK_PACKAGE_CONTACT "Orbiter Configurator Team <support@orbiter.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator of the OPC UA Server / SNMP Agent converter")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orbiter configures the OPC UA Server / SNMP Agent - Converter (SWQ3210): its\n"
    "network parameters, the OPC UA variables and SNMP rules that map its exchange\n"
    "memory, and the SNMP MIB, and compiles a configuration into the two memory\n"
    "images that the converter's firmware reads. orbiter-cli does the same from\n"
    "scripts and decodes the images.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://orbiter.example/")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_GENERATOR DEB)
include(CPack)
