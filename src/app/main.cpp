/*
 * Starts the program. It answers --version on the console; otherwise it creates the application,
 * installs message boxes as the prompt service, picks the program folder and shows the main window
 * until the event loop ends.
 */
#include "app/MainWindow.h"
#include "common/MessageBoxPrompt.h"
#include "common/OrbiterApplication.h"
#include "common/ProgramFolder.h"
#include "common/Prompt.h"
#include "common/Version.h"
#include "common/Workspace.h"

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    // Answered before the application starts, so that it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("orbiter %s\n", kProgramVersionText);
        return 0;
    }
    OrbiterApplication app(argc, argv);
    QCoreApplication::setApplicationName(kApplicationName);
    MessageBoxPrompt messageBoxes;
    setPromptService(&messageBoxes);
    const ProgramFolderChoice folder = chooseProgramFolder(QCoreApplication::applicationDirPath());
    // Set before the main window is built, because its constructor runs the whole start-up,
    // including the language load.
    workspace().shippedLanguagePath = folder.shippedLanguagePath;
    TFOrbitoreFirmWare mainWindow(folder.programFolder);
    mainWindow.show();
    const int result = app.exec();
    // Clears the service before messageBoxes, which it points to, goes out of scope.
    setPromptService(nullptr);
    return result;
}
