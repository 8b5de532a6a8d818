/*
 * Makes a private OpenSSL library context the calling thread's default and puts the former one
 * back on destruction. The default is set per thread, so an object must be destroyed on the thread
 * that made it.
 */
#include "store/ThreadCryptoContext.h"

#include <openssl/opensslv.h>

#if OPENSSL_VERSION_NUMBER >= 0x30000000L
#include <openssl/crypto.h>
#endif

namespace trv {

#if OPENSSL_VERSION_NUMBER >= 0x30000000L

struct ThreadCryptoContext::Context {
    OSSL_LIB_CTX* own = nullptr;
    OSSL_LIB_CTX* previous = nullptr;
};

ThreadCryptoContext::ThreadCryptoContext() {
    OSSL_LIB_CTX* own = OSSL_LIB_CTX_new();
    if (!own)
        return; // the shared context serves, only slower
    context_ = std::make_unique<Context>();
    context_->own = own;
    context_->previous = OSSL_LIB_CTX_set0_default(own);
}

ThreadCryptoContext::~ThreadCryptoContext() {
    if (!context_)
        return;
    // The former context goes back first, so the thread's default never points to a freed one.
    OSSL_LIB_CTX_set0_default(context_->previous);
    OSSL_LIB_CTX_free(context_->own);
}

#else

// The type must be complete where the destructor is defined, because unique_ptr deletes it there.
struct ThreadCryptoContext::Context {};
ThreadCryptoContext::ThreadCryptoContext() = default;
ThreadCryptoContext::~ThreadCryptoContext() = default;

#endif

} // namespace trv
