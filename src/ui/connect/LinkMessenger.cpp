#include "ui/connect/LinkMessenger.h"

#include "app/AppConstants.h"
#include "link/LinkMessages.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace trv {

void ShowPlainMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(APP_TITLE), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

bool AskYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(APP_TITLE), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace trv
