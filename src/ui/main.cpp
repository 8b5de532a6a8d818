/*
 * Creates the application, then the main window, and runs the event loop.
 */
#include "app/AppPaths.h"
#include "ui/TMainFrm.h"
#include "ui/TrvApplication.h"

int main(int argc, char** argv) {
    trv::TrvApplication app(argc, argv);
    trv::TMainFrm window(trv::InitAppPaths());
    window.show();
    return app.exec();
}
