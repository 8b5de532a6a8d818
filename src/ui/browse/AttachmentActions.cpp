#include "ui/browse/AttachmentActions.h"

#include "output/AttachmentExport.h"
#include "store/MmsReader.h"
#include "store/MmsWriter.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "ui/UiPrompts.h"
#include "ui/browse/ConversationModel.h"
#include "ui/browse/ConversationView.h"
#include "ui/browse/MainQueryModel.h"
#include "ui/browse/MessageBrowser.h"
#include "ui_TMainFrm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>

namespace trv {
namespace {

// A name the desktop opens as a picture: the part's own name made safe,
// and when its ending names no picture format, the format its bytes are in.
QString PictureFileName(const QString& safeName, const QByteArray& format) {
    const QString suffix = QFileInfo(safeName).suffix().toLower();
    const QList<QByteArray> known = QImageReader::supportedImageFormats();
    if (!suffix.isEmpty() && !suffix.startsWith(QLatin1String("svg")) &&
        known.contains(suffix.toLatin1()))
        return safeName;
    return safeName + QLatin1Char('.') + QString::fromLatin1(format);
}

// The first name in dir not taken: "a.jpg", "a (2).jpg", ...
QString FreeName(const QDir& dir, const QString& name) {
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = name;
    for (int n = 2; QFileInfo::exists(dir.filePath(candidate)); ++n)
        candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
    return dir.filePath(candidate);
}

} // namespace

AttachmentActions::AttachmentActions(Store& store, UiPrompts& prompts, QWidget* window)
    : QObject(window), store_(store), prompts_(prompts), window_(window),
      save_(new QAction(tr("Save Attachment\u2026"), this)) {
    save_->setObjectName(QStringLiteral("SaveAttachment1"));
    connect(save_, &QAction::triggered, this, [this] {
        if (const qint64 recId = currentRecId(); recId > 0)
            saveAttachmentsOf(recId);
        else
            Q_EMIT status(tr("No message is chosen."));
    });
}

AttachmentActions::~AttachmentActions() = default;

AttachmentActions* AttachmentActions::forBrowser(Ui::TMainFrm& form, Store& store,
                                                 UiPrompts& prompts, MainQueryModel& list,
                                                 MessageBrowser& browser) {
    auto* actions = new AttachmentActions(store, prompts, &browser);
    actions->attachTo(form, list);
    connect(actions, &AttachmentActions::status, &browser, &MessageBrowser::status);
    return actions;
}

void AttachmentActions::attachTo(Ui::TMainFrm& form, MainQueryModel& list) {
    stack_ = form.ListStack;
    conversation_ = form.ConversationList;
    grid_ = form.MainDbGrid;
    list_ = &list;
    form.MainDbGrid->addAction(save_);
    connect(form.ConversationList, &ConversationView::pictureActivated, this,
            [this](qint64, const MmsPart& part) { openPicture(part); });
    connect(form.ConversationList, &ConversationView::saveAttachmentRequested, this,
            [this](qint64, const MmsPart& part) { saveAttachment(part); });
    // The detail view keeps its own menu (copy, select all) and adds this.
    QTextEdit* detail = form.smsMemo;
    detail->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(detail, &QWidget::customContextMenuRequested, this, [this, detail](const QPoint& at) {
        std::unique_ptr<QMenu> menu(detail->createStandardContextMenu());
        menu->addSeparator();
        menu->addAction(save_);
        menu->exec(detail->mapToGlobal(at));
    });
}

qint64 AttachmentActions::currentRecId() const {
    if (stack_ && conversation_ && stack_->currentWidget() == conversation_) {
        const MessageRow* row =
            conversation_->conversation()->message(conversation_->currentIndex().row());
        return row ? row->recId : 0;
    }
    if (!grid_ || !list_ || !grid_->currentIndex().isValid())
        return 0;
    const MessageRow* row = list_->message(grid_->currentIndex().row());
    return row ? row->recId : 0;
}

QString AttachmentActions::privateFolder() const {
    return folder_ && folder_->isValid() ? folder_->path() : QString();
}

QString AttachmentActions::writePrivateCopy(const MmsPart& part) {
    if (!folder_) {
        // The runtime folder is the user's alone and is emptied at logout;
        // the folder made in it is 0700 whichever is used.
        QString under = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (under.isEmpty())
            under = QDir::tempPath();
        folder_ = std::make_unique<QTemporaryDir>(under + QStringLiteral("/textrove-XXXXXX"));
    }
    if (!folder_->isValid())
        throw StoreError(
            tr("No private folder could be made for the picture: %1").arg(folder_->errorString()));
    const QDir dir(folder_->path());
    const QString draft = FreeName(dir, QStringLiteral("picture.part"));
    {
        QFile out(draft);
        if (!out.open(QIODevice::WriteOnly))
            throw StoreError(out.errorString());
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        MmsReader(store_.connection()).copyBytes(part.partId, out);
    }
    // What the bytes are, not what the part claims: a drawing that can
    // carry scripts, or anything that is no picture, is not opened.
    const QByteArray format = QImageReader::imageFormat(draft).toLower();
    if (format.isEmpty() || format.startsWith("svg")) {
        QFile::remove(draft);
        return {};
    }
    const QString path =
        FreeName(dir, PictureFileName(safeFileName(partDisplayName(part)), format));
    if (!QFile::rename(draft, path)) {
        QFile::remove(draft);
        throw StoreError(tr("The picture could not be written to %1.").arg(dir.path()));
    }
    return path;
}

bool AttachmentActions::openPicture(const MmsPart& part) {
    const QString name = partDisplayName(part);
    if (!store_.isOpen() || !isPicturePart(part)) {
        Q_EMIT status(tr("%1 is not a picture this program shows.").arg(name));
        return false;
    }
    QString path;
    try {
        path = writePrivateCopy(part);
    } catch (const StoreError& error) {
        Q_EMIT status(tr("%1 could not be opened: %2").arg(name, error.message()));
        return false;
    }
    if (path.isEmpty()) {
        Q_EMIT status(tr("%1 is not a picture this program shows.").arg(name));
        return false;
    }
    if (!prompts_.openUrl || !prompts_.openUrl(QUrl::fromLocalFile(path))) {
        Q_EMIT status(tr("No program could open %1.").arg(name));
        return false;
    }
    return true;
}

bool AttachmentActions::saveAttachment(const MmsPart& part) {
    const QString name = partDisplayName(part);
    if (part.unreadable) {
        Q_EMIT status(
            tr("%1 could not be read from the phone: there is nothing to save.").arg(name));
        return false;
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(safeFileName(name));
    const QString path =
        prompts_.attachmentSaveName ? prompts_.attachmentSaveName(window_, suggested) : QString();
    if (path.isEmpty())
        return false;
    QSaveFile out(path);
    try {
        if (!store_.isOpen())
            throw StoreError(tr("No store is open."));
        if (!out.open(QIODevice::WriteOnly))
            throw StoreError(out.errorString());
        if (isTextPart(part))
            out.write(part.text.toUtf8());
        else
            MmsReader(store_.connection()).copyBytes(part.partId, out);
        if (!out.commit())
            throw StoreError(out.errorString());
    } catch (const StoreError& error) {
        out.cancelWriting();
        Q_EMIT status(tr("%1 was not saved: %2").arg(name, error.message()));
        return false;
    }
    Q_EMIT status(tr("%1 saved as %2.").arg(name, QDir::toNativeSeparators(path)));
    return true;
}

void AttachmentActions::saveAttachmentsOf(qint64 recId) {
    std::vector<MmsPart> attachments;
    try {
        if (store_.isOpen())
            for (MmsPart& part : MmsReader(store_.connection()).parts(recId))
                if (!isTextPart(part) && !isLayoutPart(part))
                    attachments.push_back(std::move(part));
    } catch (const StoreError& error) {
        Q_EMIT status(tr("The attachments could not be read: %1").arg(error.message()));
        return;
    }
    if (attachments.empty()) {
        Q_EMIT status(tr("The message has no attachments."));
        return;
    }
    for (const MmsPart& part : attachments)
        if (!saveAttachment(part) && !part.unreadable)
            return;
}

} // namespace trv
