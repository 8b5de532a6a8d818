#include "link/PhoneWatch.h"

#include <QSet>

namespace trv {

QList<WatchEvent> PhoneWatch::update(const QList<AdbDevice>& devices) {
    QList<WatchEvent> events;
    QSet<QString> listed;
    for (const AdbDevice& device : devices) {
        if (!wanted_.isEmpty() && device.serial != wanted_)
            continue;
        listed.insert(device.serial);
        Seen& seen = seen_[device.serial];
        if (device.state == QLatin1String("device")) {
            if (!seen.loaded) {
                seen.loaded = true;
                events.append({WatchEvent::Kind::Ready, device.serial, device.state, device.model});
            }
        } else if (!seen.loaded && seen.toldState != device.state) {
            // Once a state: "authorizing" after "unauthorized" is news, the
            // same word again is not.
            seen.toldState = device.state;
            events.append({WatchEvent::Kind::Blocked, device.serial, device.state, device.model});
        }
    }
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (listed.contains(it.key())) {
            ++it;
            continue;
        }
        events.append({WatchEvent::Kind::Gone, it.key(), {}, {}});
        it = seen_.erase(it);
    }
    return events;
}

} // namespace trv
