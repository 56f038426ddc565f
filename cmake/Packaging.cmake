# SPDX-License-Identifier: Apache-2.0
# Installation and the Debian package (cpack -G DEB in the build folder): the three programs, the desktop entry, the
# icon and the AppStream metadata.
include(GNUInstallDirs)

set(PELMORA_APP_ID org.tobrin.PelmoraRemote)
install(TARGETS pelmora-remote pelmora-ctl pelmora-studio-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${PELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${PELMORA_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(data/${PELMORA_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/data/${PELMORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${PELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelmora-remote RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmora-remote)
set(CPACK_PACKAGE_VENDOR Tobrin)
set(CPACK_PACKAGE_CONTACT "Pelmora Remote developers <remote@pelmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Remote control of an indoor-cycling studio for the instructor")
set(CPACK_PACKAGE_DESCRIPTION
    "The instructor's app (pelmora-remote) that runs a class on a Pelmora studio machine from a tablet or laptop,
with pelmora-ctl, a command-line client for technicians and scripts, and pelmora-studio-sim, a simulated studio
for demos and tests.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY pelmora-remote)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the shared-library scan cannot see: the QML modules and the platform plugins loaded at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, \
qml6-module-qtquick-shapes, qml6-module-qtquick-window, qml6-module-qtqml-workerscript, qt6-qpa-plugins")
# The PIN is kept in the desktop's keychain (Secret Service).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | libkf5wallet-bin")
include(CPack)
