/*
 * Builds the About box's HTML, first the list of libraries and then the page around it. The
 * versions of Qt and SQLite are asked of the libraries at run time, so they name what is loaded.
 */
#include "ui/AboutText.h"

#include "app/AppConstants.h"
#include "app/Version.h"

#include <QObject>
#include <QtGlobal>
#include <sqlite3.h>

namespace trv {

QString AboutText(const QString& dataFolder) {
    const QString libraries =
        QObject::tr("<li>Qt %1 (LGPL-3.0)</li>"
                    "<li>SQLCipher on SQLite %2 (BSD-3-Clause; SQLite: public domain)</li>"
                    "<li>OpenSSL libcrypto (Apache-2.0)</li>"
                    "<li>QtKeychain (BSD-2-Clause)</li>"
                    "<li>libphonenumber (Apache-2.0)</li>"
                    "<li>libarchive (BSD-2-Clause)</li>")
            .arg(QString::fromLatin1(qVersion()), QString::fromLatin1(sqlite3_libversion()));
    // One arg() call fills all four places in a single pass, so a "%1" within the folder's path
    // stays as it is. The path is escaped because it may hold characters that HTML reads as
    // markup.
    return QObject::tr("<h3>%1 %2</h3>"
                       "<p>Copies the text messages of an Android phone to this computer and "
                       "keeps them in an encrypted store.</p>"
                       "<p>Libraries used:</p><ul>%3</ul>"
                       "<p>Data folder: %4</p>")
        .arg(QString::fromLatin1(APP_TITLE), QLatin1String(APP_VERSION), libraries,
             dataFolder.toHtmlEscaped());
}

} // namespace trv
