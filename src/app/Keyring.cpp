#include "app/Keyring.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <qt6keychain/keychain.h>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <QDBusConnection>
#define TRV_KEYRING_ON_SESSION_BUS 1
#endif

namespace trv {
namespace {

Keyring::Status StatusOf(QKeychain::Error error) {
    switch (error) {
    case QKeychain::NoError:
        return Keyring::Status::Done;
    case QKeychain::EntryNotFound:
        return Keyring::Status::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Keyring::Status::Unavailable;
    default:
        return Keyring::Status::Failed;
    }
}

class DesktopKeyringImpl : public Keyring {
public:
    Reply read(const QString& storePath) override {
        QKeychain::ReadPasswordJob job{QString::fromLatin1(KEYRING_SERVICE)};
        Reply reply = run(job, storePath);
        if (reply.status == Status::Done)
            reply.password = job.binaryData();
        return reply;
    }

    Reply write(const QString& storePath, const QByteArray& password) override {
        QKeychain::WritePasswordJob job{QString::fromLatin1(KEYRING_SERVICE)};
        job.setBinaryData(password);
        return run(job, storePath);
    }

    Reply remove(const QString& storePath) override {
        QKeychain::DeletePasswordJob job{QString::fromLatin1(KEYRING_SERVICE)};
        Reply reply = run(job, storePath);
        if (reply.status == Status::NotFound)
            reply.status = Status::Done;
        return reply;
    }

private:
    // Runs the job to its end in a local event loop: the keyring answers
    // over D-Bus, asynchronously.
    static Reply run(QKeychain::Job& job, const QString& storePath) {
        if (!QCoreApplication::instance() ||
            QThread::currentThread() != QCoreApplication::instance()->thread())
            return {Status::Unavailable, {}, QStringLiteral("no application to ask it from")};
#ifdef TRV_KEYRING_ON_SESSION_BUS
        // Without a session bus (a console login, a service) there is no
        // keyring to reach; say so rather than pass on D-Bus's own words.
        if (!QDBusConnection::sessionBus().isConnected())
            return {Status::Unavailable, {}, QStringLiteral("there is no session bus")};
#endif
        job.setAutoDelete(false);
        // Never the plain-text settings file in place of the keyring.
        job.setInsecureFallback(false);
        job.setKey(KeyringEntryName(storePath));
        QEventLoop loop;
        bool finished = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        job.start();
        // A backend may answer at once, before the loop runs.
        // Clicks and keys wait: no command may run while the store's
        // password is still being looked up.
        if (!finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        Reply reply;
        reply.status = StatusOf(job.error());
        if (reply.status == Status::Unavailable || reply.status == Status::Failed)
            reply.reason = job.errorString();
        return reply;
    }
};

} // namespace

QString KeyringEntryName(const QString& storePath) {
    return QFileInfo(storePath).absoluteFilePath();
}

std::unique_ptr<Keyring> DesktopKeyring() {
    return std::make_unique<DesktopKeyringImpl>();
}

} // namespace trv
