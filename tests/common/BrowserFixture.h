#pragma once

#include "MessageSeed.h"
#include "store/Store.h"
#include "store/UDataBaseFun.h"

#include <vector>

// Six messages that cover the browser's cases: a thread with two addresses,
// three scripts, quotes and pattern characters, and type tags outside 1-6.
namespace browsertest {

inline const QByteArray kKey = "ZebQul~+?-_:.,846";

inline std::vector<seed::SeedMessage> Messages() {
    return {
        {"+4911", "Hello World", "2013-07-10 07:06:40", "1", 1},
        {"+4999", "see you tomorrow", "2013-07-10 07:07:40", "1", 2},
        {"+7000", "ПРИВЕТ как дела", "2013-07-10 07:08:40", "2", 1},
        {"+3000", "Γειά σου ΚΌΣΜΕ", "2013-07-10 07:09:40", "3", 6},
        {"+5000", "it's \"quoted\" 100% sure_x", "2013-07-10 07:10:40", "4", 0},
        {"+5000", "plain 100 percent", "2013-07-10 07:11:40", "4", 7},
    };
}

// Makes the store at path (prepared and filled) and opens it in store.
inline void MakeStore(trv::Store& store, const QString& path,
                      const std::vector<seed::SeedMessage>& messages = Messages()) {
    trv::OpenWorkingDatabase(store, path);
    trv::PrepareTables(store.connection());
    seed::InsertAll(store.connection(), messages);
}

} // namespace browsertest
