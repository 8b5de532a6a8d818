# SQLCipher, through its C API. Debian ships it with a pkg-config file; on
# other systems point SQLCIPHER_INCLUDE_DIR / SQLCIPHER_LIBRARY at a build.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(PC_SQLCIPHER QUIET sqlcipher)
endif()
find_path(SQLCIPHER_INCLUDE_DIR sqlite3.h
  HINTS ${PC_SQLCIPHER_INCLUDE_DIRS} PATH_SUFFIXES sqlcipher)
find_library(SQLCIPHER_LIBRARY NAMES sqlcipher HINTS ${PC_SQLCIPHER_LIBRARY_DIRS})
if(NOT SQLCIPHER_INCLUDE_DIR OR NOT SQLCIPHER_LIBRARY)
  message(FATAL_ERROR "SQLCipher not found (Debian: apt-get install libsqlcipher-dev)")
endif()
add_library(SQLCipher::SQLCipher UNKNOWN IMPORTED)
set_target_properties(SQLCipher::SQLCipher PROPERTIES
  IMPORTED_LOCATION ${SQLCIPHER_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${SQLCIPHER_INCLUDE_DIR}
  # sqlite3_key and the other codec calls are declared only with this.
  INTERFACE_COMPILE_DEFINITIONS SQLITE_HAS_CODEC)
