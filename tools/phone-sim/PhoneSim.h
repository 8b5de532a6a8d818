#pragma once

#include "PhoneSimOptions.h"

#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <atomic>
#include <memory>
#include <thread>

class QTcpSocket;

namespace trv::phonesim {

// The companion app's stand-in: serves one client after another on its own
// thread, answering the status, download and upload commands, keeping every
// upload, and misbehaving as its options ask. Everything here may be called
// from any thread.
class PhoneSim {
public:
    explicit PhoneSim(PhoneSimOptions options);
    ~PhoneSim();
    PhoneSim(const PhoneSim&) = delete;
    PhoneSim& operator=(const PhoneSim&) = delete;

    // Listens and starts serving; false (with error()) when it cannot listen.
    bool start();
    void stop();
    quint16 port() const { return port_; }
    QString error() const;

    // Takes effect from the next accepted connection.
    void setOptions(const PhoneSimOptions& options);

    // Every command line received so far, in order.
    QStringList commands() const;
    void clearCommands();
    // The uploads received so far, and the last one's bytes.
    int uploadCount() const;
    QByteArray lastUpload() const;
    QStringList uploadFiles() const;

private:
    void run(std::shared_ptr<std::atomic<int>> ready);
    void serve(QTcpSocket& socket);
    bool handle(QTcpSocket& socket, const QString& command, const PhoneSimOptions& options,
                int& chunkIndex);
    void keepUpload(const QByteArray& bytes, const PhoneSimOptions& options);
    PhoneSimOptions currentOptions() const;

    mutable QMutex mutex_;
    PhoneSimOptions options_;
    QStringList commands_;
    QStringList uploadFiles_;
    QByteArray lastUpload_;
    int uploadCount_ = 0;
    QString error_;

    std::atomic<bool> stopping_{false};
    std::atomic<quint16> port_{0};
    std::thread thread_;
};

} // namespace trv::phonesim
