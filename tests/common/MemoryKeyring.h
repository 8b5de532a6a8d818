#pragma once

#include "app/Keyring.h"

#include <QHash>

// A keyring in memory, for tests of what the window and the tool do with
// one; the real one is tested against a Secret Service in test_store_keyring.
class MemoryKeyring : public trv::Keyring {
public:
    Reply read(const QString& storePath) override {
        if (!answers)
            return {Status::Unavailable, {}, QStringLiteral("no Secret Service on the bus")};
        const auto found = entries.constFind(trv::KeyringEntryName(storePath));
        if (found == entries.cend())
            return {Status::NotFound, {}, {}};
        return {Status::Done, *found, {}};
    }
    Reply write(const QString& storePath, const QByteArray& password) override {
        entries.insert(trv::KeyringEntryName(storePath), password);
        return {Status::Done, {}, {}};
    }
    Reply remove(const QString& storePath) override {
        entries.remove(trv::KeyringEntryName(storePath));
        return {Status::Done, {}, {}};
    }

    QHash<QString, QByteArray> entries;
    bool answers = true; // false: read() finds no keyring to ask
};
