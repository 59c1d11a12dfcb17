// Start-up and the screen set: ten windows, created once, hidden, in order.
#include "app/ScreenSet.h"
#include "frame/Bravo1.h"
#include "frame/Bravo2.h"
#include "frame/Bravo3.h"
#include "frame/Bravo4.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Aider.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

using namespace testing;

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<ScreenSetFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void screenSetInOrder_data();
    void screenSetInOrder();
    void mainMenuIsTheMainForm();
    void closingAWindowOnlyHidesIt();
    void closingTheMainMenuEndsTheProgram();

private:
    std::unique_ptr<ScreenSetFixture> m_fixture;
};

void TestStartup::screenSetInOrder_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Grandipeti") << "TGrandipeti"
                                << "Grandipeti";
    QTest::newRow("OKBottomDlg1") << "TOKBottomDlg1"
                                  << "AIDE";
    QTest::newRow("OKBottomDlg") << "TOKBottomDlg"
                                 << "Grandipeti";
    QTest::newRow("Form2") << "TForm2"
                           << "Grandipeti";
    QTest::newRow("Form1") << "TForm1"
                           << "Grandipeti";
    QTest::newRow("Form111") << "TForm111"
                             << "Grandipeti";
    QTest::newRow("OKBottomDlg2") << "TOKBottomDlg2"
                                  << "Grandipeti";
    QTest::newRow("OKBottomDlg3") << "TOKBottomDlg3"
                                  << "Grandipeti";
    QTest::newRow("Form1111") << "TForm1111"
                              << "Grandipeti";
    QTest::newRow("OKBottomDlg4") << "TOKBottomDlg4"
                                  << "Dialogue";
}

void TestStartup::screenSetInOrder()
{
    QFETCH(QString, className);
    QFETCH(QString, caption);
    const QString instance = QString::fromLatin1(QTest::currentDataTag());
    QWidgetList found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == instance)
            found << w;
    QCOMPARE(found.size(), 1);
    QWidget* window = found.first();
    QCOMPARE(QString::fromLatin1(window->metaObject()->className()), className);
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY(window->isHidden());
    QVERIFY(!window->windowIcon().isNull() || QIcon(QStringLiteral(":/assets/star.png")).isNull());
}

void TestStartup::mainMenuIsTheMainForm()
{
    QCOMPARE(tk::Form::mainForm(), static_cast<tk::Form*>(Grandipeti));
    QVERIFY(Grandipeti->windowState() & Qt::WindowMaximized);
    int forms = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        forms += qobject_cast<tk::Form*>(w) != nullptr;
    QCOMPARE(forms, 10);
}

void TestStartup::closingAWindowOnlyHidesIt()
{
    showAndActivate(Grandipeti);
    for (tk::Form* form : {static_cast<tk::Form*>(Form1), static_cast<tk::Form*>(Form2),
                           static_cast<tk::Form*>(Form111), static_cast<tk::Form*>(Form1111),
                           static_cast<tk::Form*>(OKBottomDlg1)}) {
        tk::Form* before = form;
        showAndActivate(form);
        QVERIFY(form->isVisible());
        form->close();
        QVERIFY(form->isHidden());
        QCOMPARE(form, before);
        QVERIFY(Grandipeti->isVisible());
    }
}

void TestStartup::closingTheMainMenuEndsTheProgram()
{
    showAndActivate(Grandipeti);
    showAndActivate(Form1);
    showAndActivate(OKBottomDlg1);
    QTimer::singleShot(0, Grandipeti, [] { Grandipeti->close(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
