#include "app/MainWindow.h"
#include "common/MessageBoxPrompt.h"
#include "common/OrbiterApplication.h"
#include "common/Prompt.h"

int main(int argc, char *argv[])
{
    OrbiterApplication app(argc, argv);
    MessageBoxPrompt messageBoxes;
    setPromptService(&messageBoxes);
    TFOrbitoreFirmWare mainWindow(QCoreApplication::applicationDirPath());
    mainWindow.show();
    const int result = app.exec();
    setPromptService(nullptr);
    return result;
}
