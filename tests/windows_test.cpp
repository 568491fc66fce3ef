// Placeholder until the window it exercises is laid out.
#include <QTest>

class Placeholder : public QObject {
    Q_OBJECT
private slots:
    void nothingYet() { QSKIP("not laid out yet"); }
};

QTEST_MAIN(Placeholder)
#include "windows_test.moc"
