#pragma once

#include <QByteArray>
#include <QString>

// The help addresses. Four are settings with built-in defaults on the
// maker's site; three more come from the web configuration document, a JSON
// object fetched at start whose keys "helpURL", "faqURL" and "siteURL" (exact
// case) name the help, FAQ and home pages. Those three start empty and are
// published whole under a lock, so a reader sees either nothing or the
// complete address.
namespace trv {

inline constexpr char WEB_CONFIG_URL_KEY[] = "WEB_CONFIG_URL";
inline constexpr char GUIDE_PAGE_URL_KEY[] = "GUIDE_PAGE_URL";
inline constexpr char PRODUCT_PAGE_URL_KEY[] = "PRODUCT_PAGE_URL";
inline constexpr char FAQ_PAGE_URL_KEY[] = "FAQ_PAGE_URL";

inline constexpr char DEFAULT_WEB_CONFIG_URL[] =
    "https://textrove.example.com/config/webconfig.json";
// The guide ships inside the program, so it shows without a network.
inline constexpr char DEFAULT_GUIDE_PAGE_URL[] = "qrc:/guide/guide.html";
inline constexpr char DEFAULT_GUIDE_PAGE_URL_DE[] = "qrc:/guide/guide-de.html";
inline constexpr char DEFAULT_PRODUCT_PAGE_URL[] = "https://textrove.example.com/";
inline constexpr char DEFAULT_FAQ_PAGE_URL[] = "https://textrove.example.com/faq.html";

QString WebConfigUrl();
QString GuidePageUrl();
QString ProductPageUrl();
QString FaqPageUrl();

// The configured addresses; empty until a fetch succeeded.
QString HelpUrl();
QString FaqUrl();
QString SiteUrl();
// Forgets the configured addresses (a new run, or a test).
void ClearWebUrls();

// What a fetched body did.
enum class WebConfigResult {
    Failed,    // not JSON: try again later
    Read,      // a JSON object: its keys were taken
    NotObject, // JSON, but not an object: fetching ends, nothing is set
};

// Reads the document and publishes the keys it holds; a missing key leaves
// its address empty.
WebConfigResult ApplyWebConfig(const QByteArray& body);

// One GET of WebConfigUrl(), then ApplyWebConfig. True when fetching is
// over (the document was read, whatever it held).
bool FetchWebConfig();

// The address itself when it is http or https (any case), otherwise the
// product page.
QString UrlWithFallback(const QString& address);

} // namespace trv
