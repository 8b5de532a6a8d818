/*
 * Shows the guide page in a resizable dialog, with a Close button below it.
 */
#include "ui/GuideDialog.h"

#include "app/WebConfig.h"
#include "ui/GuideBrowser.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace trv {

GuideDialog::GuideDialog(QWidget* parent) : QDialog(parent), browser_(new GuideBrowser(this)) {
    setWindowTitle(tr("How to use"));
    browser_->setAccessibleName(tr("Guide"));
    // GuideBrowser turns its scroll bars off; a page taller than the dialog needs this one.
    browser_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    browser_->setSource(QUrl(GuidePageUrl()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(720, 540);
}

} // namespace trv
