#pragma once

#include "common/Version.h"

#include <QString>

// The program's version and the maker's pages that belong to it: the home page, the download page of a newer
// version, and the version check's reading of the server's reply.

// The program's own version, the product code that the version check sends, and the code of the manual that
// the about box names.
inline const QString kSoftwareVersion = QString::fromLatin1(kProgramVersionText);
inline const QString kVersionProductCode = QStringLiteral("SWQ3210");
inline const QString kDocumentCode = QStringLiteral("MNQ3210");

// The version number in a text such as "VER. 1.204" or "1.000": the part after the first blank, its 1st, 3rd,
// 4th and 5th characters read as one number (1204, 1000). -1 when that part is shorter than five characters
// or its digits are not a number.
int Conv_Version(const QString &Ver_str);

// Whether the version server's reply body names a version newer than this program's. An empty reply and
// "VER. 0.000" (the server knows no version for the product) are not newer.
bool newerVersionInReply(const QString &reply);

// The maker's home page, opened from the main window and the about box.
QString homePageUrl();
// The maker's download page, the target of the links to a newer version.
QString downloadPageUrl();
