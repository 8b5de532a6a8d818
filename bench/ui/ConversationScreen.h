#pragma once

#include "store/Store.h"
#include "ui/browse/ConversationView.h"

#include <QImage>
#include <cstdio>

// What the conversation benchmarks share: a freshly opened store and a shown
// view, as the window has them before the user asks for a conversation, and
// how a figure is printed against its target.
namespace bench {

struct ConversationScreen {
    ConversationScreen(const QString& path, const QByteArray& key, QString number)
        : store(nullptr, key), number_(std::move(number)) {
        store.open(path);
        view.resize(640, 720);
        view.show();
        image = QImage(view.size(), QImage::Format_ARGB32_Premultiplied);
    }
    void open() { view.open(store.connection(), number_); }
    void paint() { view.render(&image); }

    trv::Store store;
    trv::ConversationView view;
    QImage image;

private:
    QString number_;
};

inline void Report(const char* what, double value, const char* unit, double target) {
    std::printf("%-44s %10.1f %-6s ratio %.2f (limit 1.00)\n", what, value, unit, value / target);
}

} // namespace bench
