/*
 * Makes an asynchronous network request look like a plain blocking call. A local event loop runs
 * until the reply finishes, while a timer watches for the calling thread being asked to stop;
 * success is judged only afterwards, from the finished reply.
 */
#include "app/HttpGetText.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace trv {
namespace {

constexpr int STOP_POLL_MS = 50;

bool Succeeded(QNetworkReply& reply) {
    if (reply.error() != QNetworkReply::NoError)
        return false;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

} // namespace

QString HttpGetText(const QString& address, int timeoutMs) {
    const QUrl url(address);
    if (!url.isValid() || url.scheme().isEmpty())
        return {};
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer stopPoll;
    // An interruption request wakes no event loop, so it is polled for; abort makes the reply
    // finish, which ends the loop.
    QObject::connect(&stopPoll, &QTimer::timeout, &loop, [&] {
        if (QThread::currentThread()->isInterruptionRequested())
            reply->abort();
    });
    stopPoll.start(STOP_POLL_MS);
    // A quit sent before exec would be lost, and the loop would wait for a signal already gone.
    if (!reply->isFinished())
        loop.exec();
    if (!Succeeded(*reply))
        return {};
    return QString::fromUtf8(reply->readAll());
}

} // namespace trv
