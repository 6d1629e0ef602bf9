// The settings file Orbiter.xml: any bytes give the settings or the defaults with a message, and settings
// that were read come back unchanged from the file the program writes for them.

#include "FuzzTarget.h"
#include "app/SettingsFile.h"
#include "common/Workspace.h"

namespace {

bool sameSettings(const Workspace &a, const Workspace &b)
{
    return a.configurationName == b.configurationName && a.lastIpAddress == b.lastIpAddress &&
           a.language == b.language && a.enableInternet == b.enableInternet && a.enableUpdate == b.enableUpdate &&
           a.enableJumpFieldTables == b.enableJumpFieldTables && a.doubleClickAutoSize == b.doubleClickAutoSize;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Workspace read;
    const FileResult result =
        readSettingsFile(writeScratchFile(QStringLiteral("Orbiter.xml"), fuzzInput(data, size)), &read);
    if (!result.ok) {
        FUZZ_CHECK(result.error.contains(QStringLiteral("Orbiter.xml")));
        FUZZ_CHECK(sameSettings(read, Workspace()));
        return 0;
    }
    const QByteArray written = settingsFileContent(read);
    Workspace back;
    FUZZ_CHECK(readSettingsFile(writeScratchFile(QStringLiteral("Orbiter.xml"), written), &back).ok);
    FUZZ_CHECK(sameSettings(read, back));
    FUZZ_CHECK(settingsFileContent(back) == written);
    return 0;
}
