// ParGen.xml: any bytes give the record or a message naming the file, and a record that was read comes
// back unchanged from the file the program writes for it.

#include "FuzzTarget.h"
#include "parameters/ParGen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = writeScratchFile(QStringLiteral("ParGen.xml"), fuzzInput(data, size));
    Par_Gen read;
    const FileResult result = readParGen(path, &read);
    if (!result.ok) {
        FUZZ_CHECK(result.error.contains(QStringLiteral("ParGen.xml")));
        FUZZ_CHECK(read == Par_Gen());
        return 0;
    }
    QByteArray written;
    FUZZ_CHECK(parGenXml(path, read, &written).ok);
    writeScratchFile(QStringLiteral("ParGen.xml"), written);
    Par_Gen back;
    FUZZ_CHECK(readParGen(path, &back).ok);
    FUZZ_CHECK(back == read);
    QByteArray again;
    FUZZ_CHECK(parGenXml(path, back, &again).ok && again == written);
    return 0;
}
