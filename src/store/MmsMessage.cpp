#include "store/MmsMessage.h"

#include <algorithm>

namespace trv {

bool isTextPart(const MmsPart& part) {
    return part.contentType.startsWith(QLatin1String("text/plain"), Qt::CaseInsensitive);
}

bool isLayoutPart(const MmsPart& part) {
    return part.seq == -1 ||
           part.contentType.startsWith(QLatin1String("application/smil"), Qt::CaseInsensitive);
}

bool isPicturePart(const MmsPart& part) {
    return part.contentType.startsWith(QLatin1String("image/"), Qt::CaseInsensitive) &&
           !part.contentType.contains(QLatin1String("svg"), Qt::CaseInsensitive) &&
           !part.unreadable && part.size > 0;
}

qint32 attachmentCount(const std::vector<MmsPart>& parts) {
    return qint32(std::count_if(parts.begin(), parts.end(), [](const MmsPart& part) {
        return !isTextPart(part) && !isLayoutPart(part);
    }));
}

} // namespace trv
