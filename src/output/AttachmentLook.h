#pragma once

#include "store/MmsMessage.h"

#include <QByteArrayView>
#include <QString>

namespace trv {

// How a conversation's page and PDF show an MMS attachment: a raster
// picture as the picture, anything else (an SVG or HTML part among them, so
// nothing in a message runs as a document) as a chip with its name and size.

// The MIME type of the raster picture the bytes hold (PNG, JPEG, GIF, WebP
// or BMP), told from the bytes themselves; empty for anything else,
// whatever the part's content type claims.
QString pictureMimeType(QByteArrayView bytes);

// True when the part is worth reading as a picture: its content type is an
// image's, and not SVG (a document that can run scripts).
bool mayBePicture(const MmsPart& part);

// The chip's text: the part's name and its size, or that its bytes could
// not be read.
QString attachmentChipText(const MmsPart& part);

} // namespace trv
