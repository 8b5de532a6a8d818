# SQLCipher, through its C API, as the target SQLCipher::SQLCipher.
#
# By default the pinned SQLCipher 4 amalgamation (cmake/sqlcipher.pin, fetched
# by scripts/setup into .cache/npm/) is built here as a static library, once
# per build folder. TEXTROVE_SYSTEM_SQLCIPHER=ON uses an installed SQLCipher
# instead; it must be 4.5 or later and have FTS5.
option(TEXTROVE_SYSTEM_SQLCIPHER "Use an installed SQLCipher (4.5 or later, with FTS5)" OFF)

find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(Threads REQUIRED)

if(TEXTROVE_SYSTEM_SQLCIPHER)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(PC_SQLCIPHER QUIET sqlcipher)
  endif()
  find_path(SQLCIPHER_INCLUDE_DIR sqlite3.h
    HINTS ${PC_SQLCIPHER_INCLUDE_DIRS} PATH_SUFFIXES sqlcipher)
  find_library(SQLCIPHER_LIBRARY NAMES sqlcipher HINTS ${PC_SQLCIPHER_LIBRARY_DIRS})
  if(NOT SQLCIPHER_INCLUDE_DIR OR NOT SQLCIPHER_LIBRARY)
    message(FATAL_ERROR "TEXTROVE_SYSTEM_SQLCIPHER: no SQLCipher found")
  endif()
  # The version and FTS5 show only at run time: ask the library itself.
  include(CheckCSourceRuns)
  set(CMAKE_REQUIRED_INCLUDES ${SQLCIPHER_INCLUDE_DIR})
  set(CMAKE_REQUIRED_LIBRARIES ${SQLCIPHER_LIBRARY})
  set(CMAKE_REQUIRED_DEFINITIONS -DSQLITE_HAS_CODEC)
  check_c_source_runs([[
    #include <sqlite3.h>
    #include <stdlib.h>
    static int major, minor;
    static int version(void* u, int n, char** v, char** c) {
      (void)u; (void)n; (void)c;
      major = atoi(v[0]);
      for (const char* p = v[0]; *p; ++p) if (*p == '.') { minor = atoi(p + 1); break; }
      return 0;
    }
    int main(void) {
      sqlite3* db;
      if (sqlite3_open(":memory:", &db) != SQLITE_OK) return 1;
      if (sqlite3_exec(db, "PRAGMA cipher_version", version, 0, 0) != SQLITE_OK) return 2;
      if (major < 4 || (major == 4 && minor < 5)) return 3;
      if (sqlite3_exec(db, "create virtual table t using fts5(a, tokenize='trigram')", 0, 0, 0))
        return 4;
      return 0;
    }]] TEXTROVE_SYSTEM_SQLCIPHER_FIT)
  unset(CMAKE_REQUIRED_INCLUDES)
  unset(CMAKE_REQUIRED_LIBRARIES)
  unset(CMAKE_REQUIRED_DEFINITIONS)
  if(NOT TEXTROVE_SYSTEM_SQLCIPHER_FIT)
    message(FATAL_ERROR "The installed SQLCipher (${SQLCIPHER_LIBRARY}) is older than 4.5 or "
                        "lacks FTS5 with the trigram tokenizer")
  endif()
  add_library(SQLCipher::SQLCipher UNKNOWN IMPORTED)
  set_target_properties(SQLCipher::SQLCipher PROPERTIES
    IMPORTED_LOCATION ${SQLCIPHER_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${SQLCIPHER_INCLUDE_DIR}
    # sqlite3_key and the other codec calls are declared only with this.
    INTERFACE_COMPILE_DEFINITIONS SQLITE_HAS_CODEC)
  return()
endif()

file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/sqlcipher.pin SQLCIPHER_PIN REGEX "^[a-z0-9]+=")
foreach(line IN LISTS SQLCIPHER_PIN)
  string(REGEX MATCH "^([a-z0-9]+)=(.*)$" _ "${line}")
  set(SQLCIPHER_PIN_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
set(SQLCIPHER_TARBALL ${CMAKE_SOURCE_DIR}/.cache/npm/${SQLCIPHER_PIN_tarball})
if(NOT EXISTS ${SQLCIPHER_TARBALL})
  message(FATAL_ERROR "${SQLCIPHER_TARBALL} is missing: run scripts/fetch-sqlcipher "
                      "(scripts/setup does), or configure with -DTEXTROVE_SYSTEM_SQLCIPHER=ON")
endif()
file(SHA256 ${SQLCIPHER_TARBALL} SQLCIPHER_TARBALL_SHA256)
if(NOT SQLCIPHER_TARBALL_SHA256 STREQUAL SQLCIPHER_PIN_sha256)
  message(FATAL_ERROR "${SQLCIPHER_TARBALL} has SHA-256 ${SQLCIPHER_TARBALL_SHA256}, not the "
                      "pinned ${SQLCIPHER_PIN_sha256}: refused")
endif()

# Unpacked into the build folder once per tarball; a stamp names the hash.
set(SQLCIPHER_UNPACKED ${CMAKE_BINARY_DIR}/_deps/sqlcipher)
set(SQLCIPHER_SOURCE_DIR ${SQLCIPHER_UNPACKED}/package/deps/sqlcipher-amalgamation)
set(SQLCIPHER_STAMP ${SQLCIPHER_UNPACKED}/unpacked.sha256)
set(SQLCIPHER_UNPACKED_HASH "")
if(EXISTS ${SQLCIPHER_STAMP})
  file(READ ${SQLCIPHER_STAMP} SQLCIPHER_UNPACKED_HASH)
endif()
if(NOT SQLCIPHER_UNPACKED_HASH STREQUAL SQLCIPHER_PIN_sha256)
  file(REMOVE_RECURSE ${SQLCIPHER_UNPACKED})
  file(ARCHIVE_EXTRACT INPUT ${SQLCIPHER_TARBALL} DESTINATION ${SQLCIPHER_UNPACKED}
       PATTERNS package/deps/sqlcipher-amalgamation package/LICENSE)
  file(WRITE ${SQLCIPHER_STAMP} ${SQLCIPHER_PIN_sha256})
endif()
file(READ ${SQLCIPHER_SOURCE_DIR}/VERSION.txt SQLCIPHER_SQLITE_VERSION)
string(STRIP "${SQLCIPHER_SQLITE_VERSION}" SQLCIPHER_SQLITE_VERSION)
message(STATUS "SQLCipher amalgamation from ${SQLCIPHER_PIN_package}@${SQLCIPHER_PIN_version} "
               "(SQLite ${SQLCIPHER_SQLITE_VERSION})")

add_library(sqlcipher_amalgamation STATIC ${SQLCIPHER_SOURCE_DIR}/sqlite3.c)
target_include_directories(sqlcipher_amalgamation SYSTEM PUBLIC ${SQLCIPHER_SOURCE_DIR})
target_compile_definitions(sqlcipher_amalgamation
  PUBLIC SQLITE_HAS_CODEC
  PRIVATE
    SQLCIPHER_CRYPTO_OPENSSL
    SQLITE_ENABLE_FTS5
    SQLITE_THREADSAFE=1
    SQLITE_TEMP_STORE=2
    HAVE_STDINT_H
    HAVE_USLEEP
    SQLITE_EXTRA_INIT=sqlcipher_extra_init
    SQLITE_EXTRA_SHUTDOWN=sqlcipher_extra_shutdown)
# Third-party code: its warnings are not ours to fix.
target_compile_options(sqlcipher_amalgamation PRIVATE $<IF:$<C_COMPILER_ID:MSVC>,/w,-w>)
set_target_properties(sqlcipher_amalgamation PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(sqlcipher_amalgamation PUBLIC OpenSSL::Crypto Threads::Threads
                      ${CMAKE_DL_LIBS} $<$<NOT:$<PLATFORM_ID:Windows>>:m>)
add_library(SQLCipher::SQLCipher ALIAS sqlcipher_amalgamation)
