#pragma once

#include <memory>

namespace trv {

// Gives the thread that makes it a library context of its own in the
// encryption library, for as long as it lives. The engine decrypts every
// page through that library, which looks its algorithms up in the thread's
// context on each page; two threads sharing one context spend much of a
// parallel read contending for its locks and counters. Same algorithms,
// same store format: only the lookups are the thread's own. Does nothing
// where the library has no such contexts. Make it before the thread opens
// its connection and let it go after the connection has closed.
class ThreadCryptoContext {
public:
    ThreadCryptoContext();
    ~ThreadCryptoContext();
    ThreadCryptoContext(const ThreadCryptoContext&) = delete;
    ThreadCryptoContext& operator=(const ThreadCryptoContext&) = delete;

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

} // namespace trv
