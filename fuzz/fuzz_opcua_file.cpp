// OPC_UA_Server.xml: any bytes give at most 250 variables or a message naming the file, and the variables
// that were read come back unchanged from the file the program writes for them (a missing attribute is
// written empty).

#include "FuzzTarget.h"
#include "opcua/OpcUaServerFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = writeScratchFile(QStringLiteral("OPC_UA_Server.xml"), fuzzInput(data, size));
    QList<OpcUaVariable> read;
    const FileResult result = readOpcUaServerFile(path, &read);
    if (!result.ok) {
        FUZZ_CHECK(result.error.contains(QStringLiteral("OPC_UA_Server.xml")));
        FUZZ_CHECK(read.isEmpty());
        return 0;
    }
    FUZZ_CHECK(read.size() <= kOpcUaRowCount);
    const QByteArray written = opcUaServerXml(read);
    writeScratchFile(QStringLiteral("OPC_UA_Server.xml"), written);
    QList<OpcUaVariable> back;
    FUZZ_CHECK(readOpcUaServerFile(path, &back).ok);
    FUZZ_CHECK(back == read);
    FUZZ_CHECK(opcUaServerXml(back) == written);
    return 0;
}
