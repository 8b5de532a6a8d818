#include "output/ConversationExport.h"

#include "app/PartialFiles.h"
#include "app/UFun.h"
#include "app/WriteFailure.h"
#include "output/ConversationHtml.h"
#include "output/ConversationOrder.h"
#include "output/ConversationPdf.h"
#include "output/OutputError.h"
#include "output/OutputText.h"
#include "output/PageFolder.h"
#include "store/ContactNames.h"
#include "store/MessageRowReader.h"
#include "store/MmsReader.h"

#include <QFileInfo>
#include <memory>

namespace trv {

ConversationPage ReadConversation(Connection& connection, std::vector<qint64> recIds,
                                  const QString& person) {
    ConversationPage page;
    page.person = person;
    {
        MessageRowReader reader(connection, std::move(recIds), MessageRowReader::Fields::Output);
        MessageRow row;
        while (reader.next(row))
            page.messages.push_back(row);
    }
    // One person's threads interleave by date; undated messages go last.
    SortConversation(page.messages);
    auto names = std::make_shared<ContactNameBook>(ReadContactNames(connection));
    page.caption = [names](const QString& address) { return names->caption(address); };
    auto mms = std::make_shared<MmsReader>(connection);
    page.attachments = [mms](qint64 recId) {
        std::vector<MmsPart> parts = mms->parts(recId);
        std::erase_if(parts,
                      [](const MmsPart& part) { return isTextPart(part) || isLayoutPart(part); });
        return parts;
    };
    page.copyPart = [mms](qint64 partId, QIODevice& out) { mms->copyBytes(partId, out); };
    return page;
}

QString ExportConversation(Connection& connection, std::vector<qint64> recIds,
                           const QString& person, const QString& fileName, ConversationForm form) {
    if (const QString problem = FileNameProblem(fileName); !problem.isEmpty())
        throw OutputError(OutputText::tr("Cannot write the export: %1.").arg(problem));
    const ConversationPage page = ReadConversation(connection, std::move(recIds), person);
    PartialFile file(fileName);
    if (!file.openPartial())
        throw OutputError(
            OutputText::tr("Cannot create \"%1\": %2").arg(fileName, file.errorString()));
    PageFolder folder(fileName);
    try {
        if (form == ConversationForm::Pdf)
            WriteConversationPdf(page, file);
        else
            WriteConversationHtml(page, file,
                                  form == ConversationForm::HtmlFolder ? &folder : nullptr);
        const qint64 written = file.pos();
        if (!file.commit())
            throw OutputError(
                OutputText::tr("Cannot write \"%1\": %2")
                    .arg(fileName, WriteFailureReason(file, QFileInfo(fileName).absolutePath(),
                                                      written, true)));
    } catch (...) {
        folder.discard();
        throw;
    }
    return fileName;
}

} // namespace trv
