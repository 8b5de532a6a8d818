#include "app/WebConfig.h"

#include "app/HttpGetText.h"
#include "app/Settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

namespace trv {
namespace {

struct WebUrls {
    QMutex lock;
    QString help, faq, site;
};

WebUrls& Urls() {
    // Created on first use; C++ makes that initialisation safe when two threads arrive together.
    static WebUrls urls;
    return urls;
}

QString Read(QString WebUrls::*field) {
    QMutexLocker locker(&Urls().lock);
    // The copy is made while the lock is held, so the caller's string is unaffected by a later
    // Publish.
    return Urls().*field;
}

void Publish(QString WebUrls::*field, const QString& value) {
    QMutexLocker locker(&Urls().lock);
    Urls().*field = value;
}

QString Setting(const char* key, const char* fallback) {
    return OpenSettings()->value(QLatin1String(key), QString::fromUtf8(fallback)).toString();
}

} // namespace

QString WebConfigUrl() {
    return Setting(WEB_CONFIG_URL_KEY, DEFAULT_WEB_CONFIG_URL);
}
QString GuidePageUrl() {
    // The built-in guide is written in English and German.
    const char* builtIn = QLocale().language() == QLocale::German ? DEFAULT_GUIDE_PAGE_URL_DE
                                                                  : DEFAULT_GUIDE_PAGE_URL;
    return Setting(GUIDE_PAGE_URL_KEY, builtIn);
}
QString ProductPageUrl() {
    return Setting(PRODUCT_PAGE_URL_KEY, DEFAULT_PRODUCT_PAGE_URL);
}
QString FaqPageUrl() {
    return Setting(FAQ_PAGE_URL_KEY, DEFAULT_FAQ_PAGE_URL);
}

QString HelpUrl() {
    return Read(&WebUrls::help);
}
QString FaqUrl() {
    return Read(&WebUrls::faq);
}
QString SiteUrl() {
    return Read(&WebUrls::site);
}

void ClearWebUrls() {
    // The lock is taken per field, so a concurrent reader may see some addresses cleared and
    // others not yet.
    for (auto field : {&WebUrls::help, &WebUrls::faq, &WebUrls::site})
        Publish(field, {});
}

WebConfigResult ApplyWebConfig(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        return WebConfigResult::Failed;
    if (!document.isObject())
        return WebConfigResult::NotObject;
    const QJsonObject object = document.object();
    const std::pair<const char*, QString WebUrls::*> keys[] = {
        {"helpURL", &WebUrls::help}, {"faqURL", &WebUrls::faq}, {"siteURL", &WebUrls::site}};
    for (const auto& [key, field] : keys) {
        const auto it = object.constFind(QLatin1String(key));
        // A value that is not a string is converted, so the number 5 becomes "5". A key absent
        // from the document publishes nothing, and its address stays as it was.
        if (it != object.constEnd())
            Publish(field, it->isString() ? it->toString() : it->toVariant().toString());
    }
    return WebConfigResult::Read;
}

bool FetchWebConfig() {
    const QString text = HttpGetText(WebConfigUrl());
    if (text.isEmpty())
        return false;
    // Valid JSON that is not an object also counts as done, since fetching it again would be no
    // use to the retry loop.
    return ApplyWebConfig(text.toUtf8()) != WebConfigResult::Failed;
}

QString UrlWithFallback(const QString& address) {
    if (!address.isEmpty()) {
        const QString scheme = QUrl(address).scheme();
        if (scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
            scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
            return address;
    }
    return ProductPageUrl();
}

} // namespace trv
