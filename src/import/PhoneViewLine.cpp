#include "import/PhoneViewLine.h"

#include "import/ImportText.h"

namespace trv {

QString PhoneViewLine(PhoneView view) {
    switch (view) {
    case PhoneView::All:
        return ImportText::tr(
            "The companion app read all six folders (it is the default SMS app).");
    case PhoneView::ReceivedSent:
        return ImportText::tr(
            "The companion app could read only received and sent messages; make it the "
            "default SMS app on the phone to read drafts, outbox, failed and queued too.");
    case PhoneView::NotSaid:
        break;
    }
    return {};
}

} // namespace trv
