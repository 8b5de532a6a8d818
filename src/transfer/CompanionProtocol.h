#pragma once

#include <QLatin1StringView>

// The companion app's line protocol. The program always speaks first, one
// command at a time, and waits for each reply:
//
//   "GetStatue"                 -> "OK"                     the companion is ready
//   "GetSms|1"                  -> "GetSms|<size>"          the document's size in bytes
//   "GetStream|<offset>|<len>"  -> <len> raw bytes          that slice of the document
//   "SetSms|<n>"                -> "SetSms|OK", then the program sends <n> raw
//                                  bytes and reads "SetSms|OK" once more
//
// Commands end in CR LF and are 7-bit ASCII; a reply is the bytes up to LF
// (one CR before it dropped), at most 16384 of them. Replies match exactly,
// case included: "OK" as the whole line, the others by their bar-separated
// fields, of which there must be at least two (more do not matter). Numbers
// are plain decimal; the size is a 32-bit signed number. Raw bytes carry no
// framing, only the count agreed beforehand. There is no checksum and no
// closing command: the connection stays open between exchanges.
namespace trv {

inline constexpr QLatin1StringView CMD_STATUS("GetStatue");
inline constexpr QLatin1StringView CMD_GET_SMS("GetSms");
inline constexpr QLatin1StringView CMD_GET_STREAM("GetStream");
inline constexpr QLatin1StringView CMD_SET_SMS("SetSms");
inline constexpr QLatin1StringView REPLY_OK("OK");
// The companion app's refusals, in a field after the command's name:
//   "GetSms|0|READ_SMS not granted"   the app may not read messages
//   "SetSms|REFUSED|<reason>"         the upload was not written (the final
//                                     reply, or the first for a size too large)
inline constexpr QLatin1StringView REPLY_REFUSED("REFUSED");
inline constexpr QLatin1StringView READ_REFUSED_PREFIX("READ_SMS");
inline constexpr QLatin1StringView
    REFUSED_NOT_DEFAULT_SMS_APP("the companion app is not the default SMS app");
inline constexpr char REPLY_SEPARATOR = '|';

// The download asks for the whole document ("GetSms|1").
inline constexpr int GET_SMS_ARGUMENT = 1;

// The most one "GetStream" asks for; it equals the client's receive buffer.
inline constexpr int MAX_CHUNK_SIZE = 32768;

// The pause after every downloaded chunk: it paces the phone, which builds
// the slices as they are asked for.
inline constexpr int CHUNK_PAUSE_MS = 100;

// How one exchange ended when it raised no error.
enum class ExchangeResult {
    Completed,       // download: the whole document is in the file; upload: "SetSms|OK" came back
    Cancelled,       // the cancel request stopped it; a download leaves a partial file
    NotConnected,    // the client was not connected; nothing was sent
    UnexpectedReply, // the companion's reply did not match; a download makes no file
    EmptyDocument,   // download: the size was 0; upload: nothing to send
};

} // namespace trv
