# libphonenumber, as the target PhoneNumber::PhoneNumber. Debian ships no CMake
# configuration for it, so the header and library are found by name. Its
# headers include protobuf's generated message classes, whose inline code
# calls into libprotobuf, so that is linked beside it.
find_path(PHONENUMBER_INCLUDE_DIR phonenumbers/phonenumberutil.h)
find_library(PHONENUMBER_LIBRARY NAMES phonenumber)
find_library(PHONENUMBER_PROTOBUF_LIBRARY NAMES protobuf)
if(NOT PHONENUMBER_INCLUDE_DIR OR NOT PHONENUMBER_LIBRARY OR NOT PHONENUMBER_PROTOBUF_LIBRARY)
  message(FATAL_ERROR "libphonenumber not found (Debian: libphonenumber-dev; run scripts/setup)")
endif()
add_library(PhoneNumber::PhoneNumber INTERFACE IMPORTED)
target_include_directories(PhoneNumber::PhoneNumber SYSTEM INTERFACE ${PHONENUMBER_INCLUDE_DIR})
target_link_libraries(PhoneNumber::PhoneNumber INTERFACE ${PHONENUMBER_LIBRARY}
                      ${PHONENUMBER_PROTOBUF_LIBRARY})
