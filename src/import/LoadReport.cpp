#include "import/LoadReport.h"

#include "import/ImportReport.h"
#include "import/ImportText.h"
#include "import/PhoneViewLine.h"
#include "store/MessageScope.h"

#include <QCoreApplication>

namespace trv {
namespace {

QString FolderName(qint64 typeTag) {
    if (typeTag >= 1 && typeTag <= FOLDER_COUNT)
        return QCoreApplication::translate("trv::MainTree", FOLDER_NAMES[typeTag - 1]);
    if (typeTag < 0)
        return ImportText::tr("No type");
    return ImportText::tr("Type %1").arg(typeTag);
}

} // namespace

QStringList LoadReport::lines() const {
    QStringList lines;
    if (replaced) {
        lines << ImportText::tr("Replaced the %1 messages kept here with the phone's")
                     .arg(replacedMessages);
    } else {
        lines << ImportText::tr("Added: %1").arg(added);
        lines << ImportText::tr("Already stored: %1").arg(alreadyStored);
        lines << ImportText::tr("Kept here, no longer on the phone: %1").arg(keptNotOnPhone);
        if (changedHere > 0)
            lines << ImportText::tr("Edited or deleted here, left out: %1").arg(changedHere);
    }
    for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
        const LoadFolderFigures& f = it.value();
        if (replaced)
            lines << ImportText::tr("%1: %2").arg(FolderName(it.key())).arg(f.added);
        else
            lines << ImportText::tr("%1: %2 added, %3 already stored, %4 kept")
                         .arg(FolderName(it.key()))
                         .arg(f.added)
                         .arg(f.alreadyStored)
                         .arg(f.keptNotOnPhone);
    }
    if (futureDated > 0)
        lines << ImportText::tr("Dated in the future: %1").arg(futureDated);
    if (undated > 0)
        lines << ImportText::tr("Without a date: %1").arg(undated);
    if (mmsAdded > 0 || overAdb)
        lines << ImportText::tr("MMS added: %1").arg(mmsAdded);
    if (mmsKept > 0)
        lines << ImportText::tr("MMS kept here, the phone sent none: %1").arg(mmsKept);
    lines << attachmentProblemLines(attachmentsUnreadable, refusedAttachments);
    if (!mmsRefusal.isEmpty())
        lines << ImportText::tr("The phone does not let adb read its MMS (%1); its SMS were read.")
                     .arg(mmsRefusal);
    if (overAdb)
        lines << ImportText::tr(
            "Read over adb: Android lets adb read only received and sent messages, SMS and MMS "
            "alike; it hides drafts, outbox, failed and queued ones. To keep those too, load "
            "through the companion app or import a backup file made on the phone.");
    if (const QString view = PhoneViewLine(phoneView); !view.isEmpty())
        lines << view;
    return lines;
}

QString LoadReport::question() const {
    return ImportText::tr("The phone has %1 messages; %2 messages kept here are not on the phone.")
        .arg(phoneMessages)
        .arg(keptNotOnPhone);
}

QString LoadReport::nothingLoadedText() {
    return ImportText::tr("Nothing was loaded; the messages kept here are unchanged.");
}

} // namespace trv
