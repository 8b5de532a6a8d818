#include "import/MessageDocumentReader.h"

#include "document/SmsImport.h"
#include "document/SyncSmsObj.h"

namespace trv {

void HandOnRecord(SyncSmsObj& record, ImportedMessage& message, const ImportSink& sink) {
    message = {};
    if (!ParseDate(record.dateOrgStr, 1, message.dateMs))
        return sink.refused(RefusedNoDate());
    if (!ParseFolder(record.typeTag, message.folder))
        return sink.refused(RefusedFolder());
    message.address = std::move(record.address);
    message.body = std::move(record.body);
    message.read = std::move(record.read);
    message.seen = std::move(record.seen);
    message.status = std::move(record.status);
    message.locked = std::move(record.locked);
    message.protocol = std::move(record.protocol);
    message.errorCode = std::move(record.errorCode);
    message.replyPathPresent = std::move(record.replyPathPresent);
    sink.message(message);
}

ReadTally ReadMessageDocument(QIODevice& device, const ImportSink& sink) {
    ImportedMessage message;
    const auto take = [&](SyncSmsObj& record) { HandOnRecord(record, message, sink); };
    return {ReadSmsDocument(device, {take, {}}).repairs};
}

} // namespace trv
