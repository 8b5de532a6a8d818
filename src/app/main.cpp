/*
 * Creates the application before its window, then runs the event loop.
 */
#include "ui/TMainFrm.h"
#include "ui/TrvApplication.h"

int main(int argc, char** argv) {
    trv::TrvApplication app(argc, argv);
    trv::TMainFrm window;
    window.show();
    return app.exec();
}
