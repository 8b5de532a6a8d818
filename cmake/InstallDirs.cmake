# Where the program and its files are installed, and the generated headers
# that tell the program its version and those folders.
include(GNUInstallDirs)

# The program's own data and helpers; lib/textrove is not multiarch, as
# AdbSource/ holds whatever adb and companion package the packager ships.
set(TRV_INSTALL_SHAREDIR ${CMAKE_INSTALL_DATADIR}/textrove)
set(TRV_INSTALL_LIBDIR lib/textrove)

file(RELATIVE_PATH TRV_SHARE_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TRV_INSTALL_SHAREDIR})
file(RELATIVE_PATH TRV_LIB_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TRV_INSTALL_LIBDIR})

# The application id: the file names of the desktop entry, the metainfo and
# the icons, and the desktop file name the program gives its windows, so the
# desktop matches a window to its entry and icon. Desktops compare it by
# case, so it is spelt once, here.
set(TRV_APP_ID com.norvane.textrove)

set(TRV_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/src/app/Version.h.in ${TRV_GENERATED_DIR}/app/Version.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/src/app/InstallDirs.h.in ${TRV_GENERATED_DIR}/app/InstallDirs.h
               @ONLY)
