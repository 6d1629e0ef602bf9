// SNMP_Trap.xml: any bytes give at most 256 rules per table or a message naming the file, and the rules
// that were read come back unchanged from the file the program writes for them (a missing attribute is
// written empty).

#include "FuzzTarget.h"
#include "snmp/SnmpTrapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = writeScratchFile(QStringLiteral("SNMP_Trap.xml"), fuzzInput(data, size));
    SnmpRules read;
    const FileResult result = readSnmpTrapFile(path, &read);
    if (!result.ok) {
        FUZZ_CHECK(result.error.contains(QStringLiteral("SNMP_Trap.xml")));
        FUZZ_CHECK(read.read.isEmpty() && read.write.isEmpty());
        return 0;
    }
    FUZZ_CHECK(read.read.size() <= kSnmpRuleRows && read.write.size() <= kSnmpRuleRows);
    const QByteArray written = snmpTrapXml(read);
    writeScratchFile(QStringLiteral("SNMP_Trap.xml"), written);
    SnmpRules back;
    FUZZ_CHECK(readSnmpTrapFile(path, &back).ok);
    FUZZ_CHECK(back.read == read.read && back.write == read.write);
    FUZZ_CHECK(snmpTrapXml(back) == written);
    return 0;
}
