#pragma once

#include "common/FileLimits.h"
#include "image/ImageLayout.h"

#include <QByteArray>
#include <QString>

// Readable text of a device image, so that an engineer can see what the converter will get.
struct ImageDump
{
    bool ok = false;        // the bytes are a parameter block or a data area and could be decoded
    QString text;           // the decoded fields, one per line
    QString error;          // why the bytes could not be decoded
    bool checksumOk = true; // a parameter block whose stored checksum is not the sum of its bytes is false
};

// An image file is read only up to the size of the larger image, the data area at its largest.
inline constexpr FileLimit kImageFileLimit{kImageBufferSize, "a device image"};

// Decodes a parameter block (bank1.bin, exactly 2048 bytes) or a data area (bank2.bin, at least 24593
// bytes), told apart by their size.
ImageDump dumpImage(const QByteArray &bytes);
