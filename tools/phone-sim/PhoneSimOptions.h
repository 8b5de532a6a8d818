#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace trv::phonesim {

inline constexpr quint16 DEFAULT_PORT = 10086;
inline constexpr char DEFAULT_HOST[] = "127.0.0.1";
// The longest reply line the program takes; an over-long reply exceeds it.
inline constexpr int CLIENT_LINE_LIMIT = 16384;

// The steps of the companion's side, as named for misbehaviour.
inline constexpr char STEP_STATUS[] = "GetStatue";
inline constexpr char STEP_SIZE[] = "GetSms";
inline constexpr char STEP_CHUNK[] = "GetStream";
inline constexpr char STEP_ANNOUNCE[] = "SetSms";     // the reply before the upload's bytes
inline constexpr char STEP_UPLOADED[] = "SetSmsDone"; // the reply after them

// What follows a confirmation sent before the upload (a phone that says it
// has everything before it has anything).
enum class EarlyConfirm {
    No,    // the proper order
    Close, // closes the connection
    Reset, // resets it (RST)
    Idle,  // keeps it open and reads nothing more
};

// What the stand-in serves and how it misbehaves. Every connection takes the
// options as they are when it is accepted.
struct PhoneSimOptions {
    QString host = QLatin1String(DEFAULT_HOST);
    quint16 port = DEFAULT_PORT; // 0: any free port (see PhoneSim::port())
    QByteArray document;         // the bytes "GetSms|1" announces and "GetStream" serves
    QString uploadDir;           // where uploads are kept as files; empty: memory only
    bool crLfReplies = false;    // end reply lines with CR LF instead of LF

    // Misbehaviour, by step name (STEP_*):
    QString silentAt;              // this step's reply never comes; the connection stays open
    QHash<QString, QString> reply; // the step answers with this line instead
    QString overlongAt;            // this step answers with a line over CLIENT_LINE_LIMIT
    int closeInChunk = -1;         // this "GetStream" (0 = first) sends half, then closes
    int trickleMs = 0;             // > 0: replies and chunks leave a few bytes at a time,
    int trickleBytes = 64;         //      this many every trickleMs
    QByteArray chunkExtra;         // sent right after every "GetStream" reply, unasked
    QString dripAt;                // this step answers one byte every dripMs, never a line end
    int dripMs = 2000;
    // The announce's "SetSms|OK" comes with the final one in the same write,
    // before any byte of the upload; then the stand-in does this:
    EarlyConfirm earlyConfirm = EarlyConfirm::No;
};

} // namespace trv::phonesim
