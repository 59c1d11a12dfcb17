// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and the screen set: ten windows, created once, hidden, in order.
#include "app/ScreenSet.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Aider.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QApplication>
#include <QPointer>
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
    // One row a window, in the order the windows are made.
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Grandipeti") << 1 << "TGrandipeti"
                                << "Grandipeti";
    QTest::newRow("OKBottomDlg1") << 2 << "TOKBottomDlg1"
                                  << "AIDE";
    QTest::newRow("OKBottomDlg") << 3 << "TOKBottomDlg"
                                 << "Grandipeti";
    QTest::newRow("Form2") << 4 << "TForm2"
                           << "Grandipeti";
    QTest::newRow("Form1") << 5 << "TForm1"
                           << "Grandipeti";
    QTest::newRow("Form111") << 6 << "TForm111"
                             << "Grandipeti";
    QTest::newRow("OKBottomDlg2") << 7 << "TOKBottomDlg2"
                                  << "Grandipeti";
    QTest::newRow("OKBottomDlg3") << 8 << "TOKBottomDlg3"
                                  << "Grandipeti";
    QTest::newRow("Form1111") << 9 << "TForm1111"
                              << "Grandipeti";
    QTest::newRow("OKBottomDlg4") << 10 << "TOKBottomDlg4"
                                  << "Dialogue";
}

void TestStartup::screenSetInOrder()
{
    QFETCH(int, place);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    const QString instance = QString::fromLatin1(QTest::currentDataTag());
    // The screen set holds its windows in the order it made them.
    const QList<tk::Form*> made = m_fixture->screens()->windows();
    QCOMPARE(made.size(), 10);
    tk::Form* window = made.at(place - 1);
    QCOMPARE(window->objectName(), instance);
    QWidgetList found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == instance)
            found << w;
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first(), static_cast<QWidget*>(window));
    QCOMPARE(QString::fromLatin1(window->metaObject()->className()), className);
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY(window->isHidden());
    // The stored icon loads, and the window carries it.
    const QImage stored(QStringLiteral(":/assets/grandipeti.ico"));
    QCOMPARE(stored.size(), QSize(32, 32));
    QCOMPARE(window->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
             stored.convertToFormat(QImage::Format_ARGB32));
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
        const QPointer<tk::Form> kept(form);
        showAndActivate(form);
        QVERIFY(form->isVisible());
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Hidden, not destroyed: the same window is there to show again.
        QVERIFY(kept);
        QVERIFY(form->isHidden());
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
