#include "output/ConversationExport.h"

#include "app/PartialFiles.h"
#include "app/UFun.h"
#include "app/WriteFailure.h"
#include "output/ConversationHtml.h"
#include "output/ConversationOrder.h"
#include "output/OutputError.h"
#include "output/OutputText.h"
#include "store/ContactNames.h"
#include "store/MessageRowReader.h"

#include <QFileInfo>
#include <memory>

namespace trv {

QString ExportConversationHtml(Connection& connection, std::vector<qint64> recIds,
                               const QString& person, const QString& fileName) {
    if (const QString problem = FileNameProblem(fileName); !problem.isEmpty())
        throw OutputError(OutputText::tr("Cannot write the export: %1.").arg(problem));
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
    const QByteArray html = ConversationHtml(page);

    PartialFile file(fileName);
    if (!file.openPartial())
        throw OutputError(
            OutputText::tr("Cannot create \"%1\": %2").arg(fileName, file.errorString()));
    file.write(html);
    if (!file.commit())
        throw OutputError(
            OutputText::tr("Cannot write \"%1\": %2")
                .arg(fileName, WriteFailureReason(file, QFileInfo(fileName).absolutePath(),
                                                  qint64(html.size()))));
    return fileName;
}

} // namespace trv
