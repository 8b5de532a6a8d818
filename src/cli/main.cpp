/*
 * Builds the kind of Qt application the arguments call for, runs the command on the standard
 * streams and returns its status.
 */
#include "app/Translations.h"
#include "cli/CliCommands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

namespace {

// The printed report needs a platform plugin even when nothing is shown;
// without a display the offscreen one serves.
void UseOffscreenWithoutDisplay() {
    // This has to run before QGuiApplication is constructed, which is when the platform plugin is
    // loaded. A platform the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    QStringList words;
    // Taken from argv because QCoreApplication::arguments() needs an application object, and its
    // type is still being chosen.
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    if (!trv::cli::NeedsGui(words))
        return std::make_unique<QCoreApplication>(argc, argv);
    UseOffscreenWithoutDisplay();
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    const auto app = MakeApplication(argc, argv);
    trv::InstallTranslations(*app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = trv::cli::RunCli(QCoreApplication::arguments().mid(1), {out, err});
    out.flush();
    err.flush();
    return status;
}
