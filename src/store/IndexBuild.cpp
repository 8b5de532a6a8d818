#include "store/IndexBuild.h"

#include "store/SearchIndex.h"
#include "store/SearchIndexBuilder.h"
#include "store/UDataBaseFun.h"

namespace trv {

bool StoreIndexesIncomplete(Connection& connection) {
    // A store without messages has no tables yet, and nothing to build.
    const SearchIndexState search = ReadSearchIndexState(connection);
    return !SmsIndexesComplete(connection) || (search.present && !search.complete);
}

bool BuildStoreIndexes(Connection& connection, const std::atomic<bool>& stop,
                       const std::function<void(int)>& progress) {
    // First the sort indexes a store from an earlier build lacks, which the
    // lists sort by; meanwhile they sort without.
    progress(0);
    while (!stop && CreateMissingSmsIndex(connection)) {
    }
    bool complete = false;
    int shown = 0;
    while (!stop) {
        const SearchIndexState state =
            BuildSearchIndexStep(connection, SearchIndexBuilder::BLOCK_ROWS);
        if (!state.present || state.complete) {
            complete = state.present;
            break;
        }
        if (const int percent = state.percent(); percent != shown) {
            shown = percent;
            progress(percent);
        }
    }
    // The index is complete and in use; merging its parts makes each search
    // read fewer of them.
    while (complete && !stop && MergeSearchIndexStep(connection, SearchIndexBuilder::MERGE_PAGES)) {
    }
    return complete;
}

} // namespace trv
