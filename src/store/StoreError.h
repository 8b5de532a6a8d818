#pragma once

#include "app/Error.h"

namespace trv {

// Raised by the store layer with a message fit to show the user.
class StoreError : public Error {
public:
    using Error::Error;
};

// No key the store was given reads the file: the password is wrong (or the
// file is not a store, or is damaged; the cipher cannot tell these apart).
// A caller may ask for another password; nothing was written to the file.
class WrongPasswordError : public StoreError {
public:
    using StoreError::StoreError;
};

} // namespace trv
