// The language file loader: any bytes load without a crash, the table keeps its 4200 entries and no entry
// holds a line break.

#include "FuzzTarget.h"
#include "language/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = writeScratchFile(QStringLiteral("Fuzz.lng"), fuzzInput(data, size));
    StringTable table;
    table.fillBuiltInTexts();
    FUZZ_CHECK(table.loadLanguageFile(path).ok);
    FUZZ_CHECK(table.size() == StringTable::kEntryCount);
    for (int i = 0; i < StringTable::kEntryCount; ++i) {
        const QString entry = table.entry(i);
        FUZZ_CHECK(!entry.contains(QLatin1Char('\n')) && !entry.contains(QLatin1Char('\r')));
    }
    return 0;
}
