#include "common/OrbiterApplication.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <stdexcept>

namespace {

// An object whose event handler fails the way a file or parser error could.
class FailingHandler : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("ParGen.xml: line 3, column 7: unexpected end of file");
        return QObject::event(e);
    }
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void errorInAnEventHandlerReachesTheUser();
};

void TestApplication::errorInAnEventHandlerReachesTheUser()
{
    RecordingPrompt prompt;
    FailingHandler handler;
    QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    QCOMPARE(prompt.lastText(), QString("ParGen.xml: line 3, column 7: unexpected end of file"));

    // The loop goes on: the next event is delivered as usual.
    QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(prompt.messages.size(), 2);
}

int main(int argc, char *argv[])
{
    OrbiterApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
