/*
 * Writes the main window's state to the settings and reads it back. Each function opens the
 * settings for itself, so nothing is kept in memory between calls and a writer and its reader meet
 * only in the key constants. The readers check what they find and fall back to the caller's
 * defaults, the default order or the documents folder.
 */
#include "ui/WindowSettings.h"

#include "app/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QSplitter>
#include <QStandardPaths>

namespace trv::WindowSettings {
namespace {

constexpr char GEOMETRY[] = "Window/Geometry";
constexpr char MAIN_SPLITTER[] = "Window/MainSplitter";
constexpr char DETAIL_SPLITTER[] = "Window/DetailSplitter";
constexpr char COLUMNS[] = "Window/Columns";
constexpr char SORT_COLUMN[] = "Window/SortColumn";
constexpr char SORT_DESCENDING[] = "Window/SortDescending";
constexpr char NODE_KIND[] = "Window/NodeKind";
constexpr char NODE_KEY[] = "Window/NodeKey";
constexpr char FOLDER_PREFIX[] = "Window/LastFolder/";

QString Key(const char* name) {
    return QLatin1String(name);
}

} // namespace

void SaveLayout(const QMainWindow& window, const QSplitter& main, const QSplitter& detail,
                const QHeaderView& columns) {
    auto settings = OpenSettings();
    settings->setValue(Key(GEOMETRY), window.saveGeometry());
    settings->setValue(Key(MAIN_SPLITTER), main.saveState());
    settings->setValue(Key(DETAIL_SPLITTER), detail.saveState());
    settings->setValue(Key(COLUMNS), columns.saveState());
}

bool RestoreLayout(QMainWindow& window, QSplitter& main, QSplitter& detail, QHeaderView& columns) {
    auto settings = OpenSettings();
    // The geometry key stands for the whole layout, since SaveLayout writes all four values
    // together. Without it nothing is touched and the caller's layout stays.
    if (!settings->contains(Key(GEOMETRY)))
        return false;
    // A state that does not fit (another version) is ignored part by part.
    window.restoreGeometry(settings->value(Key(GEOMETRY)).toByteArray());
    main.restoreState(settings->value(Key(MAIN_SPLITTER)).toByteArray());
    detail.restoreState(settings->value(Key(DETAIL_SPLITTER)).toByteArray());
    columns.restoreState(settings->value(Key(COLUMNS)).toByteArray());
    return true;
}

void SaveSortOrder(const MessageOrder& order) {
    auto settings = OpenSettings();
    settings->setValue(Key(SORT_COLUMN), int(order.column));
    settings->setValue(Key(SORT_DESCENDING), order.descending);
}

MessageOrder SortOrder() {
    auto settings = OpenSettings();
    const int column = settings->value(Key(SORT_COLUMN)).toInt();
    // The number is checked before the cast, so a stale or edited value outside the enum's range
    // gives the default order. RecId itself also takes this way out.
    if (column <= int(MessageOrder::Column::RecId) || column > int(MessageOrder::Column::Status))
        return {};
    return {MessageOrder::Column(column), settings->value(Key(SORT_DESCENDING)).toBool()};
}

void SaveSelectedNode(qint32 kind, const QString& key) {
    auto settings = OpenSettings();
    settings->setValue(Key(NODE_KIND), kind);
    settings->setValue(Key(NODE_KEY), key);
}

bool SelectedNode(qint32& kind, QString& key) {
    auto settings = OpenSettings();
    // Kind and key are saved together, so the kind alone tells whether there is a node; on false
    // both arguments keep their values.
    if (!settings->contains(Key(NODE_KIND)))
        return false;
    kind = settings->value(Key(NODE_KIND)).toInt();
    key = settings->value(Key(NODE_KEY)).toString();
    return true;
}

QString LastFolder(const QString& dialog) {
    // Each dialog has a key of its own: the name "Import" would give "Window/LastFolder/Import".
    const QString saved = OpenSettings()->value(Key(FOLDER_PREFIX) + dialog).toString();
    // A folder deleted or unmounted since the last run is passed over.
    if (!saved.isEmpty() && QFileInfo(saved).isDir())
        return saved;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void SetLastFolder(const QString& dialog, const QString& chosenFile) {
    // An empty name means a cancelled dialog, which must not overwrite the remembered folder.
    if (chosenFile.isEmpty())
        return;
    // Keeps the folder without the file name: "/data/out/a.csv" is stored as "/data/out".
    OpenSettings()->setValue(Key(FOLDER_PREFIX) + dialog, QFileInfo(chosenFile).absolutePath());
}

} // namespace trv::WindowSettings
