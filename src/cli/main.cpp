// orbiter-cli: the configurator's image builder and MIB writer for scripts, and a decoder of the images.

#include "common/FileLimits.h"
#include "common/Version.h"
#include "common/Workspace.h"
#include "common/XmlFile.h"
#include "image/ImageBuilder.h"
#include "image/ImageDump.h"
#include "language/StringTable.h"
#include "map/MapText.h"
#include "opcua/OpcUaServerFile.h"
#include "snmp/MibWriter.h"
#include "snmp/SnmpTrapFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char kHelp[] =
    "Usage: orbiter-cli COMMAND ARGUMENTS\n"
    "\n"
    "Commands:\n"
    "  build PROJECT_FOLDER      compile ParGen.xml, OPC_UA_Server.xml and SNMP_Trap.xml of the configuration\n"
    "                            into PROJECT_FOLDER/bin/bank1.bin and bin/bank2.bin, as Update Device does\n"
    "  mib PROJECT_FOLDER FILE   write the SNMP MIB of the configuration's SNMP_Trap.xml to FILE, as the\n"
    "                            SNMP MIB step does (an existing FILE is replaced)\n"
    "  map PROJECT_FOLDER        print the exchange memory map of the configuration: the bytes each enabled\n"
    "                            variable and rule uses, the collisions, the read rules reading a variable,\n"
    "                            and what lies outside the memory\n"
    "  dump FILE                 decode a bank1.bin or bank2.bin into readable fields and verify the checksum\n"
    "  --help                    show this text\n"
    "  --version                 show the program's version\n"
    "\n"
    "Exit status: 0 on success; 1 when the command failed; 2 when the command line is wrong.\n";

void printOut(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

int fail(int status, const QString &message)
{
    std::fprintf(stderr, "orbiter-cli: %s\n", message.toLocal8Bit().constData());
    return status;
}

// Makes the folder the open configuration, so that the commands run the very steps of the program.
FileResult openConfiguration(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return fileFailure(folder, QStringLiteral("no such project folder"));
    Workspace &ws = workspace();
    ws.projectFolder = QDir::cleanPath(info.absoluteFilePath());
    ws.configurationName = info.fileName();
    ws.setProjectFiles();
    return FileResult::success();
}

int build(const QString &folder)
{
    FileResult result = openConfiguration(folder);
    if (result.ok)
        result = Build_Images();
    if (result.ok)
        result = Write_Images();
    if (!result.ok)
        return fail(kExitFailure, result.error);
    const QString bin = QDir::toNativeSeparators(workspace().projectFolder + QStringLiteral("/bin/"));
    printOut(QStringLiteral("Wrote %1bank1.bin (%2 bytes) and %1bank2.bin (%3 bytes)\n")
                 .arg(bin)
                 .arg(imageBuilder().parameterBlock().size())
                 .arg(imageBuilder().dataArea().size()));
    return 0;
}

int mib(const QString &folder, const QString &file)
{
    SnmpMibObjects objects;
    FileResult result = openConfiguration(folder);
    if (result.ok)
        result = Read_SNMP_Objects(workspace().snmpTrapPath, &objects);
    if (result.ok)
        result = Write_MIB_File(file, objects);
    if (!result.ok)
        return fail(kExitFailure, result.error);
    printOut(QStringLiteral("Wrote %1 (%2 read objects, %3 write objects)\n")
                 .arg(QDir::toNativeSeparators(file))
                 .arg(objects.readDescriptions.size())
                 .arg(objects.writeDescriptions.size()));
    return 0;
}

int printMap(const QString &folder)
{
    QList<OpcUaVariable> variables;
    SnmpRules rules;
    FileResult result = openConfiguration(folder);
    if (result.ok)
        result = readOpcUaServerFile(workspace().opcUaServerPath, &variables);
    if (result.ok)
        result = readSnmpTrapFile(workspace().snmpTrapPath, &rules);
    if (!result.ok)
        return fail(kExitFailure, result.error);
    stringTable().fillBuiltInTexts();
    printOut(exchangeMapText(buildExchangeMap(variables, rules)));
    return 0;
}

int dump(const QString &path)
{
    QByteArray bytes;
    const FileResult read = readLimitedFile(path, kImageFileLimit, &bytes);
    if (!read.ok)
        return fail(kExitFailure, read.error);
    const ImageDump result = dumpImage(bytes);
    if (!result.ok)
        return fail(kExitFailure, fileFailure(path, result.error).error);
    printOut(result.text);
    if (!result.checksumOk)
        return fail(kExitFailure, fileFailure(path, QStringLiteral("the checksum is wrong")).error);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return fail(kExitUsage, QStringLiteral("no command given; see orbiter-cli --help"));
    const QString &command = args.constFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (command == QLatin1String("--version") && args.size() == 1) {
        std::printf("orbiter-cli %s\n", kProgramVersionText);
        return 0;
    }
    if (command == QLatin1String("build") && args.size() == 2)
        return build(args.at(1));
    if (command == QLatin1String("mib") && args.size() == 3)
        return mib(args.at(1), args.at(2));
    if (command == QLatin1String("map") && args.size() == 2)
        return printMap(args.at(1));
    if (command == QLatin1String("dump") && args.size() == 2)
        return dump(args.at(1));
    if (command == QLatin1String("build") || command == QLatin1String("mib") || command == QLatin1String("map") ||
        command == QLatin1String("dump"))
        return fail(kExitUsage,
                    QStringLiteral("wrong number of arguments for %1; see orbiter-cli --help").arg(command));
    return fail(kExitUsage, QStringLiteral("unknown command \"%1\"; see orbiter-cli --help").arg(command));
}
