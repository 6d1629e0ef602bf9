#include <QtTest>
class TestParametersWindow : public QObject { Q_OBJECT };
QTEST_MAIN(TestParametersWindow)
#include "tst_parameters_window.moc"
