/*
 * Builds the Ethernet update tool's XML job file. operationsOf turns the chosen option into an
 * ordered list of operations: firmware from the program folder, then two banks from the project
 * folder. ethernetUpdateXml writes a fixed header followed by one Operation element per entry, and
 * updateOperationFiles lists the same files in the same order. The result is saved atomically as
 * Ethernet_Update.xml in the program folder.
 */
#include "update/EthernetUpdateFile.h"

#include "common/XmlFile.h"

#include <QDir>
#include <QXmlStreamWriter>

namespace {

// What tells the three kinds of operation apart; every other element is the same in each.
struct OperationKind
{
    // Appended to the program folder for firmware and to the project folder for the banks.
    QString relativeFile;
    const char *startAddress;
    const char *bankType;
    const char *writeCss;
};

// Each value is written verbatim into its operation's element.
const OperationKind kFirmware{QStringLiteral("/MASTER/SimQ3210.sim"), "0x8000", "1", "1"};
const OperationKind kBank1{QStringLiteral("/bin/bank1.bin"), "0x07000", "2", "0"};
const OperationKind kBank2{QStringLiteral("/bin/bank2.bin"), "0x98000", "2", "0"};

struct Operation
{
    const OperationKind *kind;
    QString file;
};

// Every option except Configuration, FirmwareAndConfiguration included, carries the firmware.
bool includesFirmware(UpdateOption option)
{
    return option != UpdateOption::Configuration;
}

bool includesConfiguration(UpdateOption option)
{
    return option != UpdateOption::Firmware;
}

// The order is always firmware, bank1, bank2. Example: Configuration gives two operations, bank1
// then bank2; Firmware gives one.
QList<Operation> operationsOf(const EthernetUpdateRequest &request)
{
    QList<Operation> operations;
    if (includesFirmware(request.option))
        operations.append({&kFirmware, QDir::toNativeSeparators(request.programFolder + kFirmware.relativeFile)});
    if (includesConfiguration(request.option)) {
        operations.append({&kBank1, QDir::toNativeSeparators(request.projectFolder + kBank1.relativeFile)});
        operations.append({&kBank2, QDir::toNativeSeparators(request.projectFolder + kBank2.relativeFile)});
    }
    return operations;
}

// The QString overload passes the text through xmlStorable. The const char* overload below serves
// the fixed literal texts.
void writeText(QXmlStreamWriter &xml, const char *element, const QString &text)
{
    xml.writeTextElement(QLatin1String(element), xmlStorable(text));
}

void writeText(QXmlStreamWriter &xml, const char *element, const char *text)
{
    xml.writeTextElement(QLatin1String(element), QLatin1String(text));
}

void writeOperation(QXmlStreamWriter &xml, const Operation &operation, bool readBack, bool last)
{
    xml.writeStartElement(QStringLiteral("Operation"));
    writeText(xml, "Ope_Protection_Enabled", "");
    writeText(xml, "Ope_GoToBoot_Before", "0");
    writeText(xml, "Ope_GoToApp_Before", "0");
    writeText(xml, "Ope_IP_Address", "");
    writeText(xml, "Ope_Port", "2008");
    writeText(xml, "Ope_Port_Sec", "2007");
    writeText(xml, "Ope_Erase_Memory", "0");
    writeText(xml, "Ope_FileName", operation.file);
    writeText(xml, "Ope_Start_Address", operation.kind->startAddress);
    writeText(xml, "Ope_Memory_Type", "0");
    writeText(xml, "Ope_Bank_Type", operation.kind->bankType);
    // The same read-back choice applies to every operation of the file.
    writeText(xml, "Ope_Read_Back", readBack ? "1" : "0");
    writeText(xml, "Ope_Write_CSS", operation.kind->writeCss);
    writeText(xml, "Ope_Address_CSS", "0x07A00");
    writeText(xml, "Ope_Command_CSS", "0x02");
    writeText(xml, "Ope_Write_Internal_Data", "0");
    writeText(xml, "Ope_WID_Address", "0x07810");
    writeText(xml, "Ope_WID_Command", "0x02");
    writeText(xml, "Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    // The device returns to its application after the last operation only.
    writeText(xml, "Ope_GoToApp_After", last ? "1" : "0");
    xml.writeEndElement();
}

} // namespace

// Example: index 1 selects Firmware and 2 selects Configuration; 0, -1 or any other index selects
// both.
UpdateOption updateOptionAt(int index)
{
    switch (index) {
    case 1:
        return UpdateOption::Firmware;
    case 2:
        return UpdateOption::Configuration;
    default:
        return UpdateOption::FirmwareAndConfiguration;
    }
}

// Both this list and the written Operations come from operationsOf, so their files and order
// always agree.
QStringList updateOperationFiles(const EthernetUpdateRequest &request)
{
    QStringList files;
    for (const Operation &operation : operationsOf(request))
        files << operation.file;
    return files;
}

QByteArray ethernetUpdateXml(const EthernetUpdateRequest &request)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartElement(QStringLiteral("Ethernet_Update"));
    writeText(xml, "Version", "1000");
    writeText(xml, "Title", "Norvane - SWQ3900 Ethernet Update");
    // The address is written as given, apart from the characters xmlStorable leaves out.
    writeText(xml, "IP_Address_Dev", request.deviceAddress);
    writeText(xml, "Application_Port", "10000");
    writeText(xml, "Boot_Port", "2008");
    writeText(xml, "Boot_Port_Sec", "2007");
    writeText(xml, "Address_Protection", "0x07800");
    xml.writeStartElement(QStringLiteral("Protections"));
    writeText(xml, "Protection", "0x2BB");
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Operations"));
    const QList<Operation> operations = operationsOf(request);
    // Example: with three operations only index 2 gets last, so only the bank2 operation has
    // Ope_GoToApp_After 1.
    for (qsizetype i = 0; i < operations.size(); ++i)
        writeOperation(xml, operations.at(i), request.readBack, i + 1 == operations.size());
    xml.writeEndElement();
    xml.writeEndElement();
    return bytes;
}

FileResult writeEthernetUpdateFile(const EthernetUpdateRequest &request)
{
    // The name and folder are fixed, so each call replaces the previous job file.
    return saveFileAtomically(request.programFolder + QStringLiteral("/Ethernet_Update.xml"),
                              ethernetUpdateXml(request));
}
