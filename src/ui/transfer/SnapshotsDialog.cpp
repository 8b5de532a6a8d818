#include "ui/transfer/SnapshotsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace trv {
namespace {

constexpr qint64 GB = qint64(1024) * 1024 * 1024;
constexpr int MAX_GB = 1024;

} // namespace

SnapshotsDialog::SnapshotsDialog(const QList<SnapshotEntry>& entries, qint64 maxBytes,
                                 QWidget* parent)
    : QDialog(parent), entries_(entries), list_(new QTreeWidget(this)),
      restore_(new QPushButton(tr("Restore"), this)), limit_(new QSpinBox(this)) {
    setObjectName(QStringLiteral("SnapshotsDialog"));
    setWindowTitle(tr("Snapshots"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Copies of the messages kept here, taken before a load, an "
                                "import, a restore or an undo replaced or added to them."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    list_->setColumnCount(3);
    list_->setHeaderLabels({tr("Taken"), tr("Messages"), tr("Replaced by")});
    list_->setRootIsDecorated(false);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const QLocale locale;
    for (const SnapshotEntry& entry : entries_) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, locale.toString(entry.taken.toLocalTime(), QLocale::ShortFormat));
        item->setText(1, entry.messages < 0 ? tr("unknown") : locale.toString(entry.messages));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, SnapshotReasonText(entry.reason));
    }
    if (entries_.isEmpty()) {
        auto* none = new QTreeWidgetItem(list_, {tr("No snapshots are kept yet.")});
        none->setFlags(Qt::NoItemFlags);
    }
    layout->addWidget(list_, 1);

    auto* form = new QFormLayout;
    limit_->setRange(1, MAX_GB);
    limit_->setSuffix(tr(" GB"));
    limit_->setValue(int(qBound(qint64(1), (maxBytes + GB / 2) / GB, qint64(MAX_GB))));
    form->addRow(tr("Room for snapshots at most:"), limit_);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(restore_, QDialogButtonBox::AcceptRole);
    restore_->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this] { restore_->setEnabled(chosen() != nullptr); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (chosen())
            accept();
    });
    layout->addWidget(buttons);
    resize(520, 360);
}

const SnapshotEntry* SnapshotsDialog::chosen() const {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    return row >= 0 && row < entries_.size() ? &entries_[row] : nullptr;
}

void SnapshotsDialog::choose(int row) {
    list_->setCurrentItem(list_->topLevelItem(row));
}

qint64 SnapshotsDialog::maxBytes() const {
    return limit_->value() * GB;
}

} // namespace trv
