// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and the screen set: ten windows, created once, hidden, in order.
#include "app/Pegra1.h"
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
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace testing;

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<ScreenSetFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // First: it reads what the whole process has loaded.
    void picturesReadWithoutImagePlugins();
    void screenSetInOrder_data();
    void screenSetInOrder();
    void mainMenuIsTheMainForm();
    void closingAWindowOnlyHidesIt();
    void closingTheMainMenuEndsTheProgram();
    void othersMadeAfterTheMenusFirstPaint();
    void anEntryBeforeTheOthersAreMade_data();
    void anEntryBeforeTheOthersAreMade();
    void endedBeforeTheOthersAreMade();

private:
    std::unique_ptr<ScreenSetFixture> m_fixture;
};

void TestStartup::picturesReadWithoutImagePlugins()
{
    // The stored pictures, the icon, the background and the folder's
    // bitmaps are all read by Qt's own decoders: loading Qt's image plugins
    // to ask each of them first is a large part of a start-up's work.
    // A bitmap of two by two pixels, written byte by byte (Qt's writers
    // would load the plugins themselves).
    QByteArray bitmap = QByteArrayLiteral("BM");
    const auto put32 = [&bitmap](quint32 value) {
        for (int i = 0; i < 4; ++i)
            bitmap.append(char((value >> (8 * i)) & 0xFF));
    };
    put32(54 + 16);
    put32(0);
    put32(54);
    put32(40);
    put32(2);
    put32(2);
    put32(1 | (24 << 16)); // one plane, 24 bits
    for (int i = 0; i < 6; ++i)
        put32(0);
    bitmap.append(QByteArray(16, '\x40'));
    m_fixture->writeFile(QStringLiteral("Grandioui.bmp"), bitmap);
    showAndActivate(Grandipeti);
    showAndActivate(Form1);
    QVERIFY(!Form1->Image1->picture().isNull());
    Grandipeti->Image1->loadFromFile(QStringLiteral("Grandioui.bmp"));
    QVERIFY(!Grandipeti->Image1->picture().isNull());
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QByteArrayList plugins;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << line;
    QVERIFY2(plugins.isEmpty(), plugins.join('\n').constData());
}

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

namespace {
const QStringList kOrder = {QStringLiteral("Grandipeti"),   QStringLiteral("OKBottomDlg1"),
                            QStringLiteral("OKBottomDlg"),  QStringLiteral("Form2"),
                            QStringLiteral("Form1"),        QStringLiteral("Form111"),
                            QStringLiteral("OKBottomDlg2"), QStringLiteral("OKBottomDlg3"),
                            QStringLiteral("Form1111"),     QStringLiteral("OKBottomDlg4")};

// The windows a screen set has made, by name, in its order.
QStringList madeNames(const ScreenSet& screens)
{
    QStringList names;
    for (const tk::Form* form : screens.windows())
        names << form->objectName();
    return names;
}

// Records the windows in the order they are constructed, while it lives.
struct ConstructionOrder {
    ConstructionOrder()
    {
        setStartupStepWatcher([this](const QString& step) { made << step; });
    }
    ~ConstructionOrder() { setStartupStepWatcher({}); }
    QStringList made;
};
} // namespace

void TestStartup::othersMadeAfterTheMenusFirstPaint()
{
    m_fixture.reset();
    m_fixture = std::make_unique<ScreenSetFixture>(false);
    ConstructionOrder order;
    ScreenSet screens(ScreenSet::Making::MenuFirst);
    // Only the menu until it has painted.
    QCOMPARE(order.made, QStringList{QStringLiteral("Grandipeti")});
    QCOMPARE(tk::Form::mainForm(), static_cast<tk::Form*>(Grandipeti));
    QVERIFY(!Form1 && !OKBottomDlg1 && !OKBottomDlg4);
    QCoreApplication::processEvents();
    QVERIFY(!screens.complete());
    Grandipeti->showForm();
    QTRY_VERIFY(screens.complete());
    // The same order, each window once, each global on its window, hidden,
    // with the program's icon.
    QCOMPARE(order.made, kOrder);
    QCOMPARE(madeNames(screens), kOrder);
    const QList<tk::Form*> globals = {Grandipeti, OKBottomDlg1, OKBottomDlg,  Form2,
                                      Form1,      Form111,      OKBottomDlg2, OKBottomDlg3,
                                      Form1111,   OKBottomDlg4};
    QCOMPARE(screens.windows(), globals);
    const QImage stored(QStringLiteral(":/assets/grandipeti.ico"));
    for (tk::Form* window : screens.windows()) {
        QCOMPARE(window->isHidden(), window != Grandipeti);
        QCOMPARE(
            window->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
            stored.convertToFormat(QImage::Format_ARGB32));
    }
    // Made once: nothing more later.
    screens.makeAll();
    QCoreApplication::processEvents();
    QCOMPARE(order.made, kOrder);
    // Wired as when made at once: "Sommaire" of exercise 1 closes exercise 2.
    showAndActivate(Form2);
    showAndActivate(Form1);
    click(Form1->SpeedButton4);
    QVERIFY(Form1->isHidden());
    QVERIFY(Form2->isHidden());
}

void TestStartup::anEntryBeforeTheOthersAreMade_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::newRow("exercise 1") << "Panel1"
                                << "Form1";
    QTest::newRow("exercise 2") << "Panel2"
                                << "Form2";
    QTest::newRow("exercise 3") << "Panel5"
                                << "Form111";
    QTest::newRow("exercise 4") << "Panel6"
                                << "Form1111";
    QTest::newRow("help") << "Button1"
                          << "OKBottomDlg1";
}

void TestStartup::anEntryBeforeTheOthersAreMade()
{
    QFETCH(QString, entry);
    QFETCH(QString, window);
    m_fixture.reset();
    m_fixture = std::make_unique<ScreenSetFixture>(false);
    ConstructionOrder order;
    ScreenSet screens(ScreenSet::Making::MenuFirst);
    Grandipeti->showForm();
    // A click that comes before the menu's first paint has let the others be
    // made: all of them are made at once, in their order, and the entry's
    // window shows.
    click(Grandipeti->findChild<QWidget*>(entry));
    QVERIFY(screens.complete());
    QCOMPARE(order.made, kOrder);
    const QList<tk::Form*> made = screens.windows();
    tk::Form* shown = made.at(kOrder.indexOf(window));
    QVERIFY(shown->isVisible());
    QCOMPARE(tk::activeForm(), shown);
    QTest::qWait(50);
    QCOMPARE(order.made, kOrder);
    QCOMPARE(madeNames(screens), kOrder);
}

void TestStartup::endedBeforeTheOthersAreMade()
{
    m_fixture.reset();
    m_fixture = std::make_unique<ScreenSetFixture>(false);
    {
        ScreenSet screens(ScreenSet::Making::MenuFirst);
        Grandipeti->showForm();
        QTRY_VERIFY(screens.windows().size() > 1);
    }
    // Nothing left queued that would reach the windows gone.
    QTest::qWait(50);
    QVERIFY(!Grandipeti && !Form1);
    QVERIFY(!tk::Form::mainForm());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
