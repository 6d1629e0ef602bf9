// A stand-in for the maker's update tool, for the tests. Like the real tool it takes no arguments and reads
// Ethernet_Update.xml from its own folder. Instead of writing a device it checks the file: every element
// it needs is there, every file an operation names exists, and bank1.bin (the operation at 0x07000) is a
// 2048-byte parameter block whose last four bytes hold the little-endian sum of the others. Then it writes
// Ethernet_Update.report beside itself, one line per operation it would perform, and exits 0. Anything wrong
// is one line on the standard error stream and a non-zero exit code, and no report:
//   1 Ethernet_Update.xml missing, not well-formed or lacking an element
//   2 a named file missing
//   3 bank1.bin of the wrong size or with a wrong checksum
//   4 held for longer than a minute
// While Ethernet_Update.hold exists beside it, it waits before doing anything, so a test can keep it running.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QXmlStreamReader>
#include <QtEndian>

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kExitBadFile = 1;
constexpr int kExitMissingFile = 2;
constexpr int kExitBadParameterBlock = 3;
constexpr int kExitHeldTooLong = 4;
constexpr int kHoldLimitMs = 60000;
constexpr qsizetype kParameterBlockSize = 2048;

using Elements = std::map<QString, QString>;

struct Instructions
{
    Elements device;
    std::vector<Elements> operations;
};

int fail(int code, const QString &message)
{
    std::fprintf(stderr, "Ethernet_Update: %s\n", qPrintable(message));
    return code;
}

// Reads the leaf elements below the element the reader stands on into elements, up to its end tag.
void readLeaves(QXmlStreamReader &xml, Elements *elements)
{
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        (*elements)[name] = xml.readElementText(QXmlStreamReader::SkipChildElements);
    }
}

bool readInstructions(const QString &path, Instructions *instructions, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Ethernet_Update")) {
        *error = path + QStringLiteral(": no Ethernet_Update element");
        return false;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Operations")) {
            while (xml.readNextStartElement()) {
                Elements operation;
                readLeaves(xml, &operation);
                instructions->operations.push_back(operation);
            }
        } else if (xml.name() == QLatin1String("Protections")) {
            readLeaves(xml, &instructions->device);
        } else {
            const QString name = xml.name().toString();
            instructions->device[name] = xml.readElementText(QXmlStreamReader::SkipChildElements);
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1: line %2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

QString missingElement(const Elements &elements, const QStringList &names)
{
    for (const QString &name : names) {
        if (elements.find(name) == elements.end())
            return name;
    }
    return {};
}

bool parameterBlockIsValid(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QByteArray block = file.readAll();
    if (block.size() != kParameterBlockSize) {
        *error = QStringLiteral("%1: %2 bytes instead of %3").arg(path).arg(block.size()).arg(kParameterBlockSize);
        return false;
    }
    quint32 sum = 0;
    for (qsizetype i = 0; i < kParameterBlockSize - 4; ++i)
        sum += quint8(block.at(i));
    const quint32 stored = qFromLittleEndian<quint32>(block.constData() + kParameterBlockSize - 4);
    if (sum != stored) {
        *error = QStringLiteral("%1: checksum %2 stored, %3 computed").arg(path).arg(stored).arg(sum);
        return false;
    }
    return true;
}

// Waits while the hold file exists; false when it stayed longer than the limit.
bool waitWhileHeld(const QString &holdFile)
{
    QElapsedTimer held;
    held.start();
    while (QFileInfo::exists(holdFile)) {
        if (held.elapsed() > kHoldLimitMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString reportPath = folder.filePath(QStringLiteral("Ethernet_Update.report"));
    // A report of an earlier run must never pass for one of this run.
    QFile::remove(reportPath);
    if (!waitWhileHeld(folder.filePath(QStringLiteral("Ethernet_Update.hold"))))
        return fail(kExitHeldTooLong, QStringLiteral("held for more than a minute"));

    Instructions instructions;
    QString error;
    if (!readInstructions(folder.filePath(QStringLiteral("Ethernet_Update.xml")), &instructions, &error))
        return fail(kExitBadFile, error);
    const QString missingDevice =
        missingElement(instructions.device, {"Version", "Title", "IP_Address_Dev", "Application_Port", "Boot_Port",
                                             "Boot_Port_Sec", "Address_Protection", "Protection"});
    if (!missingDevice.isEmpty())
        return fail(kExitBadFile, QStringLiteral("no %1 element").arg(missingDevice));
    if (instructions.operations.empty())
        return fail(kExitBadFile, QStringLiteral("no Operation element"));

    QStringList report;
    report << QStringLiteral("device %1, boot port %2")
                  .arg(instructions.device["IP_Address_Dev"], instructions.device["Boot_Port"]);
    for (const Elements &operation : instructions.operations) {
        const QString missing = missingElement(operation, {"Ope_FileName", "Ope_Start_Address", "Ope_Bank_Type",
                                                           "Ope_Read_Back", "Ope_Write_CSS", "Ope_GoToApp_After"});
        if (!missing.isEmpty())
            return fail(kExitBadFile, QStringLiteral("an Operation without %1").arg(missing));
        const QString file = operation.at("Ope_FileName");
        const QFileInfo info(file);
        if (!info.isFile())
            return fail(kExitMissingFile, file + QStringLiteral(": no such file"));
        if (operation.at("Ope_Start_Address") == QLatin1String("0x07000") && !parameterBlockIsValid(file, &error))
            return fail(kExitBadParameterBlock, error);
        report << QStringLiteral("write %1 (%2 bytes) at %3, bank type %4, read back %5, write CSS %6, "
                                 "go to application after %7")
                      .arg(file, QString::number(info.size()), operation.at("Ope_Start_Address"),
                           operation.at("Ope_Bank_Type"), operation.at("Ope_Read_Back"), operation.at("Ope_Write_CSS"),
                           operation.at("Ope_GoToApp_After"));
    }

    QSaveFile out(reportPath);
    if (!out.open(QIODevice::WriteOnly))
        return fail(kExitBadFile, reportPath + QStringLiteral(": ") + out.errorString());
    out.write((report.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!out.commit())
        return fail(kExitBadFile, reportPath + QStringLiteral(": ") + out.errorString());
    return 0;
}
