// The image builder and the MIB writer over one configuration. The input holds ParGen.xml,
// OPC_UA_Server.xml and SNMP_Trap.xml in this order, separated by a line "%%%%"; a file the input does not
// reach, or given as "(none)", is missing. A build gives both images, each decoding with a right checksum, or a message naming
// one of the files and no images; the MIB of the rules is plain ASCII lines, one per object, whose quoted
// texts end on their own line, and END comes last and once.

#include "FuzzTarget.h"
#include "image/ImageBuilder.h"
#include "image/ImageDump.h"
#include "snmp/MibWriter.h"

namespace {

const QString kFiles[] = {QStringLiteral("ParGen.xml"), QStringLiteral("OPC_UA_Server.xml"),
                          QStringLiteral("SNMP_Trap.xml")};
const QByteArray kSeparator = "\n%%%%\n";
const QByteArray kMissing = "(none)";
constexpr int kFixedMibLines = 56; // head, middle, notification header and END

void checkMib(const SnmpMibObjects &objects)
{
    const QByteArray text = mibFileText(objects);
    FUZZ_CHECK(text.endsWith("\r\nEND\r\n"));
    const QList<QByteArray> lines = text.chopped(2).split('\n');
    const qsizetype expected =
        kFixedMibLines + 2 * objects.readDescriptions.size() + objects.writeDescriptions.size();
    FUZZ_CHECK(lines.size() == expected);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const QByteArray content = i + 1 < lines.size() ? line.chopped(1) : line;
        FUZZ_CHECK(i + 1 == lines.size() || line.endsWith('\r'));
        for (const char c : content)
            FUZZ_CHECK(c == '\t' || (c >= 0x20 && c < 0x7F));
        // The contact text of the head is the one quoted text that spans lines.
        FUZZ_CHECK(i < 43 || content.count('"') % 2 == 0);
        FUZZ_CHECK((content == "END") == (i + 1 == lines.size()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray rest = fuzzInput(data, size);
    for (int i = 0; i < 3; ++i) {
        const qsizetype separator = rest.indexOf(kSeparator);
        const QByteArray part = separator < 0 ? rest : rest.left(separator);
        if (part == kMissing)
            removeScratchFile(kFiles[i]);
        else
            writeScratchFile(kFiles[i], part);
        rest = separator < 0 ? kMissing : rest.mid(separator + kSeparator.size());
    }

    const ProjectFiles project = ProjectFiles::inFolder(scratchFolder());
    ImageBuilder builder;
    const FileResult built = builder.build(project);
    SnmpMibObjects objects;
    const FileResult mibRead = Read_SNMP_Objects(project.snmpTrapPath, &objects);
    if (!built.ok) {
        FUZZ_CHECK(!builder.hasImages());
        FUZZ_CHECK(built.error.contains(kFiles[0]) || built.error.contains(kFiles[1]) || built.error.contains(kFiles[2]));
    } else {
        FUZZ_CHECK(builder.parameterBlock().size() == kParameterBlockSize);
        const ImageDump block = dumpImage(builder.parameterBlock());
        FUZZ_CHECK(block.ok && block.checksumOk);
        const ImageDump area = dumpImage(builder.dataArea());
        FUZZ_CHECK(area.ok);
        // What the builder could read, the MIB writer reads too.
        FUZZ_CHECK(mibRead.ok);
    }
    if (mibRead.ok)
        checkMib(objects);
    return 0;
}
