# The Debian package, made by `cpack -G DEB` (scripts/package). Its run-time
# dependencies are read from the programs by dpkg-shlibdeps, so a library
# another part of the program starts to link appears there by itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME textrove)
set(CPACK_PACKAGE_VENDOR Norvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Norvane <textrove@norvane.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "copy, browse and back up the text messages of an Android phone")
set(CPACK_PACKAGE_DESCRIPTION
    "Norvane Textrove copies the text messages of an Android phone to the
computer, over USB through adb or over Wi-Fi through a companion app on the
phone, keeps them in an encrypted local store, and lets you browse, search,
edit, export, print, back up, restore and write them back to the phone.
.
The command-line tool textrove-cli does the same without a display, for
scripted backups.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://textrove.example.com/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# adb reaches a phone over USB; Qt's own German texts serve its standard dialogs;
# QtKeychain loads libsecret at run time to reach the desktop keyring.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "adb, qt6-translations-l10n, libsecret-1-0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Only the program goes into the package: the test tools install nothing, and
# the build is done before cpack runs (scripts/package).
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
