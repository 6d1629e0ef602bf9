// orbiter-cli: the configurator's image builder and MIB writer for scripts, and a decoder of the images.

#include "check/ConfigurationCheck.h"
#include "common/FileLimits.h"
#include "common/Version.h"
#include "common/Workspace.h"
#include "common/XmlFile.h"
#include "csv/ProjectTableCsv.h"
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

// The exit statuses listed at the end of kHelp: 1 for a failed command, 2 for a wrong command
// line.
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
    "  export PROJECT_FOLDER TABLE FILE\n"
    "                            write a table of the configuration to FILE as CSV (an existing FILE is\n"
    "                            replaced); TABLE is variables, read-rules or write-rules\n"
    "  import PROJECT_FOLDER TABLE FILE\n"
    "                            replace a table of the configuration with the rows of the CSV file FILE\n"
    "                            (comma or semicolon separated, header row of attribute names); nothing is\n"
    "                            written unless every line can be taken, and each line that cannot is listed\n"
    "                            as FILE:LINE: reason\n"
    "  map PROJECT_FOLDER        print the exchange memory map of the configuration: the bytes each enabled\n"
    "                            variable and rule uses, the collisions, the read rules reading a variable,\n"
    "                            and what lies outside the memory\n"
    "  dump FILE                 decode a bank1.bin or bank2.bin into readable fields and verify the checksum\n"
    "  check PROJECT_FOLDER      list every problem of the configuration, one line each:\n"
    "                            FILE:ROW:ATTRIBUTE: error|warning: TEXT (exit status 1 when there is an error)\n"
    "  --help                    show this text\n"
    "  --version                 show the program's version\n"
    "\n"
    "Exit status: 0 on success; 1 when the command failed; 2 when the command line is wrong.\n";

// Converted to the local 8-bit encoding, with no newline added; callers end their own lines.
void printOut(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

// Prints to stderr with the program's prefix, then returns status, so a command can end with
// return fail(...).
int fail(int status, const QString &message)
{
    std::fprintf(stderr, "orbiter-cli: %s\n", message.toLocal8Bit().constData());
    return status;
}

// Makes the folder the open configuration, so that the commands run the very steps of the program.
FileResult openConfiguration(const QString &folder)
{
    // The folder's last path component becomes the configuration name, and the paths of the
    // project files are derived from the cleaned absolute folder. The commands then read them from
    // workspace().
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
    // Each step runs only when the previous one succeeded, so the first failure's text is the one
    // printed.
    FileResult result = openConfiguration(folder);
    if (result.ok)
        result = Build_Images();
    if (result.ok)
        result = Write_Images();
    if (!result.ok)
        return fail(kExitFailure, result.error);
    // The sizes come from the global image builder, which Build_Images filled.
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
    // The objects are filled from SNMP_Trap.xml and only written out when reading succeeded; the
    // counts printed are those of the read and write descriptions.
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

int exportTable(const QString &folder, CsvTable table, const QString &file)
{
    QByteArray csv;
    FileResult result = openConfiguration(folder);
    if (result.ok)
        result = projectTableCsv(workspace().projectFolder, table, &csv);
    // The CSV is saved only when the table was turned into text without error.
    if (result.ok)
        result = saveFileAtomically(file, csv);
    if (!result.ok)
        return fail(kExitFailure, result.error);
    printOut(QStringLiteral("Wrote %1\n").arg(QDir::toNativeSeparators(file)));
    return 0;
}

int importTable(const QString &folder, CsvTable table, const QString &file)
{
    const FileResult opened = openConfiguration(folder);
    if (!opened.ok)
        return fail(kExitFailure, opened.error);
    // The refusal lines are printed first, so a script sees every refused line before the summary.
    // They are checked before the result because no row is written while any line is refused.
    const ProjectImport outcome = importProjectTable(workspace().projectFolder, table, file);
    for (const QString &line : csvRefusalLines(file, outcome.refusals))
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    if (!outcome.refusals.isEmpty())
        return fail(kExitFailure,
                    QStringLiteral("nothing was imported: %1 lines cannot be taken").arg(outcome.refusals.size()));
    if (!outcome.result.ok)
        return fail(kExitFailure, outcome.result.error);
    printOut(QStringLiteral("Wrote %1 rows into %2\n")
                 .arg(outcome.rows)
                 .arg(QDir::toNativeSeparators(projectFileOfTable(workspace().projectFolder, table))));
    return 0;
}

int exchangeTable(const QStringList &args)
{
    CsvTable table = CsvTable::Variables;
    // args holds the command, the folder, the table and the file, in that order. An unknown table
    // name is a usage error (status 2), not a failed command.
    if (!csvTableNamed(args.at(2), &table))
        return fail(
            kExitUsage,
            QStringLiteral("unknown table \"%1\"; TABLE is variables, read-rules or write-rules").arg(args.at(2)));
    if (args.constFirst() == QLatin1String("export"))
        return exportTable(args.at(1), table, args.at(3));
    return importTable(args.at(1), table, args.at(3));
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
    // exchangeMapText takes its texts from the string table, which is filled with the built-in
    // texts before the map is turned into text.
    stringTable().fillBuiltInTexts();
    printOut(exchangeMapText(buildExchangeMap(variables, rules)));
    return 0;
}

int dump(const QString &path)
{
    QByteArray bytes;
    // The read is limited to kImageFileLimit bytes.
    const FileResult read = readLimitedFile(path, kImageFileLimit, &bytes);
    if (!read.ok)
        return fail(kExitFailure, read.error);
    const ImageDump result = dumpImage(bytes);
    if (!result.ok)
        return fail(kExitFailure, fileFailure(path, result.error).error);
    printOut(result.text);
    // The decoded text is printed even when the checksum is wrong; only the exit status and the
    // message on stderr tell the difference.
    if (!result.checksumOk)
        return fail(kExitFailure, fileFailure(path, QStringLiteral("the checksum is wrong")).error);
    return 0;
}

int check(const QString &folder)
{
    const FileResult opened = openConfiguration(folder);
    if (!opened.ok)
        return fail(kExitFailure, opened.error);
    // Taken after openConfiguration, so the paths are those of the folder just opened.
    const ProjectFiles files = ProjectFiles::ofWorkspace();
    // A mistyped folder must not pass as a clean configuration.
    if (!QFileInfo::exists(files.parGenPath) && !QFileInfo::exists(files.opcUaServerPath) &&
        !QFileInfo::exists(files.snmpTrapPath)) {
        return fail(kExitFailure,
                    fileFailure(folder, QStringLiteral("holds none of ParGen.xml, OPC_UA_Server.xml and SNMP_Trap.xml; "
                                                       "there is no configuration to check"))
                        .error);
    }
    // The check's texts are those of the windows, in English.
    stringTable().fillBuiltInTexts();
    // A missing file among the three is left to the checker, which reports what it cannot read.
    const QList<ConfigurationProblem> problems = checkConfiguration(files);
    for (const ConfigurationProblem &problem : problems)
        printOut(problem.line() + QLatin1Char('\n'));
    // Warnings alone still exit with 0.
    return hasErrors(problems) ? kExitFailure : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Drops the program name, so args.at(0) is the command.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return fail(kExitUsage, QStringLiteral("no command given; see orbiter-cli --help"));
    const QString &command = args.constFirst();
    // Only the first argument is looked at, so help is shown even when more arguments follow.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    // Each command is taken only with its exact argument count. A known command with another count
    // falls through to the wrong-count message below.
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
    const bool exchange = command == QLatin1String("export") || command == QLatin1String("import");
    if (exchange && args.size() == 4)
        return exchangeTable(args);
    if (command == QLatin1String("check") && args.size() == 2)
        return check(args.at(1));
    // A known command reaching this point had the wrong number of arguments; anything else is an
    // unknown command. Both are usage errors.
    if (command == QLatin1String("build") || command == QLatin1String("mib") || command == QLatin1String("map") ||
        command == QLatin1String("dump") || command == QLatin1String("check") || exchange)
        return fail(kExitUsage,
                    QStringLiteral("wrong number of arguments for %1; see orbiter-cli --help").arg(command));
    return fail(kExitUsage, QStringLiteral("unknown command \"%1\"; see orbiter-cli --help").arg(command));
}
