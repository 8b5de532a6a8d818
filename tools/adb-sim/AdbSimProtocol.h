#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Talk between the stand-in's command line and its background server on
// 127.0.0.1 at adb's server port (5037, or ANDROID_ADB_SERVER_PORT as adb
// reads it), framed like adb's own: a request is four hex digits of
// length and the text; the answer is "OKAY", or "FAIL" followed by a framed
// reason. Requests:
//   host:version                          is a server there?
//   host:forward:tcp:L;tcp:R;phone:H:P    relay local port L to H:P
//   host:kill                             stop the server
namespace adbsim {

quint16 ServerPort();
inline constexpr char SERVER_HOST[] = "127.0.0.1";
inline constexpr int REQUEST_TIMEOUT_MS = 3000;

QByteArray Frame(const QByteArray& text);

// The length of a frame whose four hex digits lead buffer; -1 when they
// are not there yet or not hex.
int FrameLength(const QByteArray& buffer);

// Sends one request to the server and waits for its answer. True on
// "OKAY"; otherwise false, with the reason (or why no answer came).
bool Request(const QByteArray& text, QString* failure = nullptr);

} // namespace adbsim
