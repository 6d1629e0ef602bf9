#pragma once

// Ethernet_Update.xml: the instruction file that tells the update tool what to write into the device and
// where. It lies in the program folder, beside the tool, which is given no command-line arguments.

#include "common/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The choices of the update window's option list, by their position in it.
enum class UpdateOption { FirmwareAndConfiguration = 0, Firmware = 1, Configuration = 2 };

// Everything the instruction file is made of.
struct EthernetUpdateRequest
{
    QString deviceAddress; // the four address edits joined by ".", as typed
    UpdateOption option = UpdateOption::FirmwareAndConfiguration;
    bool readBack = true;
    QString programFolder; // the firmware lies in its MASTER folder
    QString projectFolder; // the images lie in its bin folder
};

// The option at a position of the option list; a position outside it counts as the first option.
UpdateOption updateOptionAt(int index);

// The files the operations of the request hand to the tool, in operation order, in the platform's form:
// MASTER/SimQ3210.sim for the firmware, bin/bank1.bin and bin/bank2.bin for the configuration.
QStringList updateOperationFiles(const EthernetUpdateRequest &request);

// The content of Ethernet_Update.xml: UTF-8, no declaration, no indentation.
QByteArray ethernetUpdateXml(const EthernetUpdateRequest &request);

// Writes Ethernet_Update.xml into the program folder, replacing an earlier one whole or not at all.
FileResult writeEthernetUpdateFile(const EthernetUpdateRequest &request);
