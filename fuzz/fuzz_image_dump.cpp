// The image decoder of orbiter-cli dump: any bytes are decoded or refused with a reason, never read out of
// bounds; bytes of neither image size are always refused.

#include "FuzzTarget.h"
#include "image/ImageDump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    const ImageDump dump = dumpImage(bytes);
    const bool imageSize = bytes.size() == kParameterBlockSize ||
                           (bytes.size() >= 2 * kSnmpTableSize + kOpcUaHeaderSize + 1 && bytes.size() <= kImageBufferSize);
    FUZZ_CHECK(imageSize || !dump.ok);
    FUZZ_CHECK(dump.ok ? !dump.text.isEmpty() : !dump.error.isEmpty());
    return 0;
}
