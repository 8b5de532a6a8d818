#include "ui/GuideDialog.h"

#include "app/WebConfig.h"
#include "ui/GuideBrowser.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace trv {

GuideDialog::GuideDialog(QWidget* parent, const QUrl& page, const QString& title)
    : QDialog(parent), browser_(new GuideBrowser(this)) {
    setWindowTitle(title.isEmpty() ? tr("How to use") : title);
    browser_->setAccessibleName(tr("Guide"));
    browser_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    browser_->setSource(page.isEmpty() ? QUrl(GuidePageUrl()) : page);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(720, 540);
}

} // namespace trv
