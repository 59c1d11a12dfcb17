// SPDX-License-Identifier: GPL-3.0-or-later
// The program drawn larger on a large screen: the factor chosen for a work
// area and asked for in the environment, and the windows of a screen set made
// on a 1920 x 1080 screen, where the factor is 27/16. The suite runs on an
// offscreen screen of that size of its own (see main below); run with
// QT_SCALE_FACTOR set, on a 3840 x 2160 one at Qt's own factor.
#include "app/ScreenSet.h"
#include "format/DataPlaces.h"
#include "frame/ExerciseFrame.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Grapi.h"
#include "support/Environment.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/DisplayArea.h"
#include "toolkit/StoredPictures.h"
#include "toolkit/Zoom.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QWindow>
#include <QtMath>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

#include <sys/stat.h>

using namespace testing;

namespace {
constexpr double kScreenZoom = 27.0 / 16; // (1080 - 64) / 600 = 1.69, in sixteenths

// The suite's screen and the factor its windows are drawn at: 1920 x 1080
// at the factor chosen for it; or, run with QT_SCALE_FACTOR set as a user
// sets it (CTest's zoom_qt_scale_factor), 3840 x 2160 at Qt's own factor,
// none of ours.
struct SuiteScreen {
    QSize size;
    double zoom;  // the program's factor
    double ratio; // the windows' device pixel ratio
};
SuiteScreen g_suite;

// The factor chosen at the suite's start, as the program does at its own,
// and again after a test that tried others.
void chooseTheSuitesZoom(const QByteArray& userFactor)
{
    if (userFactor.isEmpty())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", userFactor);
    tk::applyScreenZoom([] { return std::optional<QSize>(g_suite.size); });
}
QByteArray g_userFactor;
} // namespace

class TestZoom : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenSetFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<ScreenSetFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void factorFitsTheWorkArea_data();
    void factorFitsTheWorkArea();
    void zoomFromTheEnvironment_data();
    void zoomFromTheEnvironment();
    void factorHandedToQt_data();
    void factorHandedToQt();
    void displaysAsked_data();
    void displaysAsked();
    void desktopScalingOfAnXServer_data();
    void desktopScalingOfAnXServer();

    void screenSetDrawnAtTheFactor();
    void exerciseFrameInTheMiddle();
    void widgetsKeepTheirLayoutPlaces();
    void sommaireWholeBesideTheLayout_data();
    void sommaireWholeBesideTheLayout();
    void menuContentInTheMiddle();
    void marginsInTheWindowsOwnColours();
    void storedPicturesAtTwiceTheSize();
    void folderPicturesAtTwiceTheSize_data();
    void folderPicturesAtTwiceTheSize();
    void folderPicturesKeepTheirEdges_data();
    void folderPicturesKeepTheirEdges();
};

void TestZoom::factorFitsTheWorkArea_data()
{
    QTest::addColumn<QSize>("workArea");
    QTest::addColumn<double>("zoom");
    // The layout's own screen and smaller ones keep the layout's size.
    QTest::newRow("800x600") << QSize(800, 600) << 1.0;
    QTest::newRow("640x480") << QSize(640, 480) << 1.0;
    // The height binds on wide screens, the width on tall ones; the frame's
    // room (64 down, 16 across) comes off first; sixteenths, rounded down.
    QTest::newRow("1024x768") << QSize(1024, 768) << 1.125;
    QTest::newRow("1366x768") << QSize(1366, 768) << 1.125;
    QTest::newRow("1280x800") << QSize(1280, 800) << 1.1875;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.6875;
    QTest::newRow("1920x1050 below a panel") << QSize(1920, 1050) << 1.625;
    QTest::newRow("2560x1080 ultra-wide") << QSize(2560, 1080) << 1.6875;
    QTest::newRow("1080x1920 upright") << QSize(1080, 1920) << 1.3125;
    QTest::newRow("3840x2160") << QSize(3840, 2160) << 3.4375;
    QTest::newRow("7680x4320 no more than four") << QSize(7680, 4320) << 4.0;
    QTest::newRow("empty") << QSize(0, 0) << 1.0;
}

void TestZoom::factorFitsTheWorkArea()
{
    QFETCH(QSize, workArea);
    QFETCH(double, zoom);
    const double factor = tk::fittingZoom(workArea);
    QCOMPARE(factor, zoom);
    // The exercise window fits the work area with the frame's room.
    if (factor > 1) {
        QVERIFY(tk::kLayoutSize.width() * factor <= workArea.width() - 16);
        QVERIFY(tk::kLayoutSize.height() * factor <= workArea.height() - 64);
    }
}

void TestZoom::zoomFromTheEnvironment_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("zoom"); // 0: not taken
    QTest::newRow("layout size") << "1" << 1.0;
    QTest::newRow("point") << "1.5" << 1.5;
    QTest::newRow("comma") << "1,5" << 1.5;
    QTest::newRow("spaces") << " 2 " << 2.0;
    QTest::newRow("least") << "0.5" << 0.5;
    QTest::newRow("most") << "4" << 4.0;
    QTest::newRow("too small") << "0.4" << 0.0;
    QTest::newRow("too large") << "4.5" << 0.0;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("negative") << "-2" << 0.0;
    QTest::newRow("word") << "grand" << 0.0;
    QTest::newRow("trailing letters") << "2x" << 0.0;
    QTest::newRow("not a number") << "nan" << 0.0;
    QTest::newRow("infinite") << "inf" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TestZoom::zoomFromTheEnvironment()
{
    QFETCH(QString, value);
    QFETCH(double, zoom);
    const std::optional<double> parsed = tk::parseZoom(value);
    if (zoom == 0)
        QVERIFY(!parsed);
    else
        QCOMPARE(parsed.value_or(0), zoom);
}

// What the zoom and the choice of displays read in the environment: each
// row starts from none of them.
const QList<const char*> kZoomEnvironment = {
    "GRANDIPETI_ZOOM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
    "QT_QPA_PLATFORM", "DISPLAY",         "WAYLAND_DISPLAY",         "XDG_SESSION_TYPE"};

void TestZoom::factorHandedToQt_data()
{
    QTest::addColumn<QByteArray>("asked");    // GRANDIPETI_ZOOM
    QTest::addColumn<QByteArray>("qtFactor"); // QT_SCALE_FACTOR the user set
    QTest::addColumn<QSize>("workArea");      // what the display gives; empty: none
    QTest::addColumn<bool>("areaAsked");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QByteArray>("handed"); // QT_SCALE_FACTOR Qt starts with
    // Whether the windows show their content in the middle: wherever they
    // are drawn at another size than the layout's.
    QTest::addColumn<bool>("centred");
    QTest::newRow("fitted to the screen") << QByteArray() << QByteArray() << QSize(1920, 1080)
                                          << true << 1.6875 << QByteArray("1.6875") << true;
    QTest::newRow("a screen the layout's size")
        << QByteArray() << QByteArray() << QSize(800, 600) << true << 1.0 << QByteArray() << false;
    QTest::newRow("no display answers")
        << QByteArray() << QByteArray() << QSize() << true << 1.0 << QByteArray() << false;
    // The screen is not asked for when the environment decides.
    QTest::newRow("asked for") << QByteArray("2") << QByteArray() << QSize(1920, 1080) << false
                               << 2.0 << QByteArray("2") << true;
    QTest::newRow("asked for, on Qt's own factor")
        << QByteArray("1.5") << QByteArray("2") << QSize(1920, 1080) << false << 1.5
        << QByteArray("3") << true;
    // Qt's own scaling, whose windows fill the screen as the program's do.
    QTest::newRow("Qt's own factor alone") << QByteArray() << QByteArray("2") << QSize(1920, 1080)
                                           << false << 1.0 << QByteArray("2") << true;
    QTest::newRow("not a number, fitted") << QByteArray("grand") << QByteArray() << QSize(1366, 768)
                                          << true << 1.125 << QByteArray("1.125") << true;
}

void TestZoom::factorHandedToQt()
{
    QFETCH(QByteArray, asked);
    QFETCH(QByteArray, qtFactor);
    QFETCH(QSize, workArea);
    QFETCH(bool, areaAsked);
    QFETCH(double, zoom);
    QFETCH(QByteArray, handed);
    QFETCH(bool, centred);
    {
        ScopedEnvironment::Values values;
        if (!asked.isNull())
            values.append({"GRANDIPETI_ZOOM", asked});
        if (!qtFactor.isNull())
            values.append({"QT_SCALE_FACTOR", qtFactor});
        const ScopedEnvironment environment(kZoomEnvironment, values);
        bool wasAsked = false;
        if (!asked.isNull() && !tk::parseZoom(QString::fromLatin1(asked)))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^GRANDIPETI_ZOOM=grand "));
        tk::applyScreenZoom([&] {
            wasAsked = true;
            return workArea.isEmpty() ? std::nullopt : std::optional<QSize>(workArea);
        });
        QCOMPARE(wasAsked, areaAsked);
        QCOMPARE(tk::screenZoom(), zoom);
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), handed.isNull() ? QByteArray() : handed);
        QCOMPARE(tk::isZoomed(), centred);
    }
    // The suite's own factor again, for the tests that follow.
    chooseTheSuitesZoom(g_userFactor);
}

void TestZoom::displaysAsked_data()
{
    QTest::addColumn<QByteArray>("platform"); // QT_QPA_PLATFORM
    QTest::addColumn<QByteArray>("display");  // DISPLAY
    QTest::addColumn<QByteArray>("wayland");  // WAYLAND_DISPLAY
    QTest::addColumn<QByteArray>("session");  // XDG_SESSION_TYPE
    QTest::addColumn<bool>("x11");
    QTest::addColumn<bool>("waylandAsked");
    QTest::newRow("X11 desktop") << QByteArray() << QByteArray(":0") << QByteArray()
                                 << QByteArray("x11") << true << false;
    QTest::newRow("Wayland desktop with Xwayland")
        << QByteArray() << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland")
        << true << true;
    QTest::newRow("Wayland session, no display named")
        << QByteArray() << QByteArray() << QByteArray() << QByteArray("wayland") << false << true;
    QTest::newRow("xcb chosen") << QByteArray("xcb") << QByteArray(":0") << QByteArray("wayland-0")
                                << QByteArray() << true << false;
    QTest::newRow("xcb with options") << QByteArray("xcb:nograb") << QByteArray(":0")
                                      << QByteArray() << QByteArray() << true << false;
    QTest::newRow("wayland chosen") << QByteArray("wayland") << QByteArray(":0")
                                    << QByteArray("wayland-0") << QByteArray() << false << true;
    QTest::newRow("wayland-egl chosen") << QByteArray("wayland-egl") << QByteArray()
                                        << QByteArray("wayland-0") << QByteArray() << false << true;
    QTest::newRow("either, in turn") << QByteArray("wayland;xcb") << QByteArray(":0")
                                     << QByteArray("wayland-0") << QByteArray() << true << true;
    QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray(":0")
                               << QByteArray("wayland-0") << QByteArray() << false << false;
    QTest::newRow("nothing") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                             << false << false;
}

void TestZoom::displaysAsked()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, session);
    QFETCH(bool, x11);
    QFETCH(bool, waylandAsked);
    ScopedEnvironment::Values values;
    for (const auto& [name, value] : {QPair<const char*, QByteArray>("QT_QPA_PLATFORM", platform),
                                      {"DISPLAY", display},
                                      {"WAYLAND_DISPLAY", wayland},
                                      {"XDG_SESSION_TYPE", session}})
        if (!value.isNull())
            values.append({name, value});
    const ScopedEnvironment environment(kZoomEnvironment, values);
    const tk::DisplayChoice choice = tk::displaysQtMayOpen();
    QCOMPARE(choice.x11, x11);
    QCOMPARE(choice.wayland, waylandAsked);
}

void TestZoom::desktopScalingOfAnXServer_data()
{
    QTest::addColumn<QByteArray>("resources"); // RESOURCE_MANAGER
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSize>("area");
    QTest::newRow("no resources") << QByteArray() << QSize(1920, 1080) << QSize(1920, 1080);
    QTest::newRow("96, one to one") << QByteArray("Xft.antialias:\t1\nXft.dpi:\t96\n")
                                    << QSize(1920, 1080) << QSize(1920, 1080);
    QTest::newRow("twice") << QByteArray("Xft.dpi:\t192\nXft.hinting:\t1\n") << QSize(3840, 2160)
                           << QSize(1920, 1080);
    QTest::newRow("one and a half")
        << QByteArray("Xft.dpi: 144") << QSize(2880, 1620) << QSize(1920, 1080);
    QTest::newRow("an odd factor, rounded down")
        << QByteArray("Xft.dpi:\t120\n") << QSize(1366, 768) << QSize(1092, 614);
    QTest::newRow("below 96, as it is")
        << QByteArray("Xft.dpi:\t72\n") << QSize(1024, 768) << QSize(1024, 768);
    QTest::newRow("not a number") << QByteArray("Xft.dpi:\tbig\n") << QSize(3840, 2160)
                                  << QSize(3840, 2160);
    QTest::newRow("another program's dpi")
        << QByteArray("Emacs.dpi:\t192\n") << QSize(3840, 2160) << QSize(3840, 2160);
}

void TestZoom::desktopScalingOfAnXServer()
{
    QFETCH(QByteArray, resources);
    QFETCH(QSize, pixels);
    QFETCH(QSize, area);
    QCOMPARE(tk::x11LogicalSize(pixels, tk::xftDpiOf(resources)), area);
}

void TestZoom::screenSetDrawnAtTheFactor()
{
    QCOMPARE(tk::screenZoom(), g_suite.zoom);
    QVERIFY(tk::isZoomed());
    // The screen as the windows see it: the layout's pixels, 27/16 device
    // pixels each (or Qt's factor's).
    const QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), g_suite.ratio);
    QCOMPARE(screen->geometry().width(), qRound(g_suite.size.width() / g_suite.ratio));
    showAndActivate(Grandipeti);
    QVERIFY(QTest::qWaitForWindowExposed(Grandipeti));
    QCOMPARE(Grandipeti->windowHandle()->devicePixelRatio(), g_suite.ratio);
}

void TestZoom::exerciseFrameInTheMiddle()
{
    showAndActivate(Form1);
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QWidget* frame = Form1->content();
    QVERIFY(frame != Form1);
    // The layout's rectangle, and beyond it on the right as far as
    // "Sommaire" reaches (see sommaireWholeBesideTheLayout).
    QCOMPARE(frame->size(), QSize(Form1->SpeedButton4->geometry().right() + 1, 600));
    const QRect layout(frame->pos(), tk::kLayoutSize);
    const QRect client = Form1->rect();
    QVERIFY2(client.width() > tk::kLayoutSize.width(), "the window fills the screen");
    // As much room on the left of the layout as on its right, above as below.
    QVERIFY(qAbs(layout.x() - (client.width() - layout.right() - 1)) <= 1);
    QVERIFY(qAbs(layout.y() - (client.height() - layout.bottom() - 1)) <= 1);
    // Every widget of the window lies on it.
    for (QWidget* w : Form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QCOMPARE(w, frame);
}

void TestZoom::widgetsKeepTheirLayoutPlaces()
{
    m_fixture->writeAllPictures();
    showAndActivate(Form1);
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QCOMPARE(Form1->Image1->geometry(), QRect(0, -16, 800, 600));
    QCOMPARE(Form1->Image3->geometry(), QRect(144, 472, 33, 33));
    QCOMPARE(Form1->Panel1->geometry(), QRect(248, 320, 81, 65));
    // A click where "Choisir une lettre au hasard" appears in the window
    // draws a letter.
    m_fixture->forceDraws({25}); // the 26th letter of the draw, "A"
    const QPoint inWindow = Form1->SpeedButton1->mapTo(Form1, QPoint(100, 12));
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, inWindow);
    QCOMPARE(Form1->Memo1->text(), QStringLiteral("A"));
}

void TestZoom::sommaireWholeBesideTheLayout_data()
{
    QTest::addColumn<QString>("window");
    for (const char* name : {"Form1", "Form2", "Form111", "Form1111"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// "Sommaire" is laid out 4 pixels past the layout's right edge: beside the
// layout, where the scene goes on, it is drawn whole, down to the line of
// its right edge, the same as that of its left edge.
void TestZoom::sommaireWholeBesideTheLayout()
{
    QFETCH(QString, window);
    ExerciseFrame* frame = nullptr;
    for (ExerciseFrame* candidate :
         {static_cast<ExerciseFrame*>(Form1), static_cast<ExerciseFrame*>(Form2),
          static_cast<ExerciseFrame*>(Form111), static_cast<ExerciseFrame*>(Form1111)})
        if (candidate->objectName() == window)
            frame = candidate;
    QVERIFY(frame);
    showAndActivate(frame);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    tk::SpeedButton* sommaire = frame->SpeedButton4;
    QCOMPARE(sommaire->geometry(), QRect(536, 0, 268, 33));
    QCOMPARE(sommaire->visibleRegion(), QRegion(sommaire->rect()));
    const QImage shown = frame->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    const QRect on(sommaire->mapTo(frame, QPoint(0, 0)), sommaire->size());
    const int left = qRound(on.left() * ratio);
    const int right = qRound((on.right() + 1) * ratio) - 1;
    for (const int y : {10, 16, 22}) {
        const int row = qRound((on.top() + y) * ratio);
        QVERIFY2(shown.pixel(right, row) == shown.pixel(left, row),
                 qPrintable(QStringLiteral("row %1: %2 on the right, %3 on the left")
                                .arg(y)
                                .arg(QColor(shown.pixel(right, row)).name(),
                                     QColor(shown.pixel(left, row)).name())));
    }
}

void TestZoom::menuContentInTheMiddle()
{
    showAndActivate(Grandipeti);
    QVERIFY(QTest::qWaitForWindowExposed(Grandipeti));
    QWidget* content = Grandipeti->content();
    QCOMPARE(content->size(), QSize(785, 544));
    const QRect onForm(content->mapTo(Grandipeti, QPoint(0, 0)), content->size());
    const QRect client = Grandipeti->rect();
    QVERIFY(client.contains(onForm));
    QVERIFY(qAbs(onForm.left() - (client.right() - onForm.right())) <= 1);
    QVERIFY(qAbs(onForm.top() - (client.bottom() - onForm.bottom())) <= 1);
    QCOMPARE(Grandipeti->contentScroll(), QPoint(0, 0));
}

void TestZoom::marginsInTheWindowsOwnColours()
{
    showAndActivate(Grandipeti);
    QVERIFY(QTest::qWaitForWindowExposed(Grandipeti));
    const QImage menu = Grandipeti->grab().toImage();
    const QPoint menuMargin(2, menu.height() / 2);
    QCOMPARE(menu.pixelColor(menuMargin), QColor(0x29, 0xD6, 0xD1));

    showAndActivate(Form1);
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QImage window = Form1->grab().toImage();
    const QImage background = Form1->Image1->picture().toImage();
    const qreal ratio = window.devicePixelRatio();
    const QPoint frame = Form1->content()->pos();
    QVERIFY(frame.x() > 4);
    auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <
               24;
    };
    // Around the frame, the scene goes on: what the window shows in its
    // margins, left, right, above and below, is the background's own
    // pixels at that place, drawn as they are.
    const QPoint origin = Form1->Image1->mapTo(Form1, Form1->Image1->pictureOrigin());
    const int right = Form1->width() - 3;
    const int bottom = Form1->height() - 2;
    QList<QPoint> margin;
    for (int y = 2; y < Form1->height() - 2; y += 37)
        margin << QPoint(2, y) << QPoint(frame.x() / 2, y) << QPoint(right, y);
    for (int x = 2; x < Form1->width() - 2; x += 53)
        margin << QPoint(x, 1) << QPoint(x, bottom);
    // A window wider or taller than the whole scene (1920 x 1080 at Qt's
    // factor 2) carries it on past its ends: beside it its outer columns
    // drawn out, above and below it a colour of its own outer rows, never
    // the window's bare grey.
    const QRect scene(origin, background.deviceIndependentSize().toSize());
    const QColor bare = Form1->palette().color(QPalette::Window);
    for (const QPoint& at : std::as_const(margin)) {
        const QColor shown = window.pixelColor(at * ratio);
        if (at.y() < scene.top() || at.y() > scene.bottom()) {
            QVERIFY2(
                !near(shown, bare),
                qPrintable(
                    QStringLiteral("(%1,%2): bare %3").arg(at.x()).arg(at.y()).arg(shown.name())));
            continue;
        }
        const QPoint inScene(std::clamp(at.x(), scene.left(), scene.right()), at.y());
        const QColor stored =
            background.pixelColor((inScene - origin) * background.devicePixelRatio());
        QVERIFY2(near(shown, stored), qPrintable(QStringLiteral("(%1,%2): %3 against %4")
                                                     .arg(at.x())
                                                     .arg(at.y())
                                                     .arg(shown.name(), stored.name())));
    }
    // The margins are no copy of the frame's edge columns drawn out (every
    // row of a margin would then be one colour): across the hills and the
    // grass, at most a third of the rows of each margin are of one colour,
    // those that run through a band of grass with no flower.
    for (const bool left : {true, false}) {
        int rows = 0;
        int copies = 0;
        for (int y = frame.y() + 384; y < frame.y() + 584; y += 2) {
            const int edge = left ? frame.x() : frame.x() + 799;
            const QColor edgeColour = window.pixelColor(QPoint(edge, y) * ratio);
            bool copy = true;
            for (int x = left ? 0 : edge + 1; x < (left ? edge : Form1->width()); ++x)
                copy = copy && near(window.pixelColor(QPoint(x, y) * ratio), edgeColour);
            ++rows;
            copies += copy ? 1 : 0;
        }
        QVERIFY2(copies * 3 < rows,
                 qPrintable(QStringLiteral("%1 of %2 rows copied").arg(copies).arg(rows)));
    }
}

void TestZoom::storedPicturesAtTwiceTheSize()
{
    QCOMPARE(tk::storedPictureRatio(), 2.0);
    showAndActivate(Form1);
    // The background at the window's own device pixels, drawn as it is: the
    // layout's picture at its place, and as much of the scene around it as
    // the window shows.
    const QPixmap background = Form1->Image1->picture();
    const qreal ratio = Form1->windowHandle()->devicePixelRatio();
    QCOMPARE(background.devicePixelRatio(), ratio);
    const QSize shown = background.deviceIndependentSize().toSize();
    QCOMPARE(background.size(), QSize(qCeil(shown.width() * ratio), qCeil(shown.height() * ratio)));
    QCOMPARE(Form1->Image1->pictureOrigin(), QPoint(800 - shown.width(), 600 - shown.height()) / 2);
    const QRect drawn(Form1->Image1->mapTo(Form1, Form1->Image1->pictureOrigin()), shown);
    // (All of the scene where the window is larger still.)
    QVERIFY2(drawn.contains(Form1->rect()) || shown == tk::kSceneRect.size(),
             qPrintable(QStringLiteral("%1x%2 at %3,%4")
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(drawn.x())
                            .arg(drawn.y())));
    // Twice the pixels for the others.
    const QPixmap mascot = Form1->Image2->picture();
    QCOMPARE(mascot.devicePixelRatio(), 2.0);
    QCOMPARE(mascot.deviceIndependentSize(), QSizeF(70, 70));
    const QPixmap star = Form1->Image3->picture();
    QCOMPARE(star.size(), QSize(64, 64));
    QCOMPARE(star.deviceIndependentSize(), QSizeF(32, 32));
    const QPixmap exit = Grandipeti->Image1->picture();
    QCOMPARE(exit.size(), QSize(160, 160));
    QCOMPARE(exit.deviceIndependentSize(), QSizeF(80, 80));
    // A bitmap from the folder keeps its own pixels and its size.
    m_fixture->writeBitmap(QStringLiteral("Moui.bmp"), Qt::red, QSize(70, 70));
    Form1->Image2->loadFromFile(QStringLiteral("Moui.bmp"));
    QCOMPARE(Form1->Image2->picture().deviceIndependentSize(), QSizeF(70, 70));
}

void TestZoom::folderPicturesAtTwiceTheSize_data()
{
    // What lies beside Moui.bmp (79 x 63, green) as Moui@2x.png.
    QTest::addColumn<QString>("beside");
    QTest::addColumn<bool>("taken");
    QTest::newRow("twice the size") << "twice" << true;
    QTest::newRow("none") << "none" << false;
    QTest::newRow("the bitmap's size") << "same size" << false;
    QTest::newRow("a little more than twice") << "larger" << false;
    QTest::newRow("noise") << "noise" << false;
    QTest::newRow("a bitmap named .png") << "bitmap" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a dangling link") << "dangling link" << false;
    QTest::newRow("a FIFO") << "fifo" << false;
    QTest::newRow("only in a later place") << "later place" << false;
}

// A bitmap of the data places with its picture at twice the size beside it:
// where the windows are drawn larger, the picture at twice the size with
// its ratio (the bitmap's size in the layout); anything else beside it, or
// a larger picture from another place than the bitmap's, leaves the bitmap.
void TestZoom::folderPicturesAtTwiceTheSize()
{
    QFETCH(QString, beside);
    QFETCH(bool, taken);
    const QSize size(79, 63);
    m_fixture->writeAllPictures();
    m_fixture->writeBitmap(QStringLiteral("Moui.bmp"), Qt::green, size);
    const QString larger = m_fixture->filePath(QStringLiteral("Moui@2x.png"));
    QTemporaryDir later;
    QImage red(size * 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    if (beside == QLatin1String("twice")) {
        QVERIFY(red.save(larger, "PNG"));
    } else if (beside == QLatin1String("same size")) {
        QVERIFY(red.scaled(size).save(larger, "PNG"));
    } else if (beside == QLatin1String("larger")) {
        QVERIFY(red.scaled(size * 2 + QSize(1, 1)).save(larger, "PNG"));
    } else if (beside == QLatin1String("noise")) {
        QFile file(larger);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4000, '\x89'));
    } else if (beside == QLatin1String("bitmap")) {
        QVERIFY(red.save(larger, "BMP"));
    } else if (beside == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(larger));
    } else if (beside == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(m_fixture->filePath(QStringLiteral("aucun.png")), larger));
    } else if (beside == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(larger).constData(), 0600), 0);
    } else if (beside == QLatin1String("later place")) {
        QVERIFY(red.save(later.filePath(QStringLiteral("Moui@2x.png")), "PNG"));
        fmt::setInstalledFolder(later.path());
    }
    showAndActivate(Form1);
    Form1->showPraise();
    fmt::setInstalledFolder(QString());
    QCOMPARE(m_fixture->takeErrors(), QStringList());
    const QPixmap picture = Form1->Image2->picture();
    QCOMPARE(Form1->Image2->source(), QStringLiteral("Moui.bmp"));
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(size));
    QCOMPARE(picture.devicePixelRatio(), taken ? 2.0 : 1.0);
    QCOMPARE(QColor(picture.toImage().pixel(10, 10)), taken ? QColor(Qt::red) : QColor(Qt::green));
}

void TestZoom::folderPicturesKeepTheirEdges_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("twice"); // a picture at twice the size beside the bitmap
    QTest::addColumn<int>("most");   // grey device pixels across an edge
    // The bitmap: 2 and 3 times its pixels, then 1.125 and 1.146 smoothed.
    QTest::newRow("2.25") << 2.25 << false << 1;
    QTest::newRow("3.4375") << 3.4375 << false << 1;
    // The picture at twice the size: 1.125 and 1.72 smoothed.
    QTest::newRow("2.25, twice the size beside") << 2.25 << true << 1;
    QTest::newRow("3.4375, twice the size beside") << 3.4375 << true << 2;
}

// A picture of the data folder drawn at a factor: across each edge between
// its black and white, as few device pixels of grey as the smoothed rest of
// the way leaves (drawn out smoothly all the way at 3.44, a bitmap's edge
// blurs over three or four).
void TestZoom::folderPicturesKeepTheirEdges()
{
    QFETCH(double, factor);
    QFETCH(bool, twice);
    QFETCH(int, most);
    // Stripes: black and white columns, 3 bitmap pixels wide.
    const QSize size(79, 63);
    m_fixture->writeAllPictures();
    QImage stripes(size, QImage::Format_RGB32);
    for (int x = 0; x < size.width(); ++x)
        for (int y = 0; y < size.height(); ++y)
            stripes.setPixel(x, y, (x / 3) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    QVERIFY(stripes.save(m_fixture->filePath(QStringLiteral("Moui.bmp")), "BMP"));
    if (twice)
        QVERIFY(stripes.scaled(size * 2).save(m_fixture->filePath(QStringLiteral("Moui@2x.png")),
                                              "PNG"));
    showAndActivate(Form1);
    Form1->showPraise();
    QCOMPARE(Form1->Image2->picture().devicePixelRatio(), twice ? 2.0 : 1.0);
    tk::Image* mascot = Form1->Image2;
    QImage drawn(QSize(qCeil(mascot->width() * factor), qCeil(mascot->height() * factor)),
                 QImage::Format_RGB32);
    drawn.setDevicePixelRatio(factor);
    drawn.fill(Qt::red);
    mascot->render(&drawn);
    const int row = qRound(mascot->height() / 2.0 * factor);
    int greys = 0;
    int edges = 0;
    int last = -1; // 0 black, 1 white
    for (int x = qRound(2 * factor); x < qRound((mascot->width() - 2) * factor); ++x) {
        const int grey = qGray(drawn.pixel(x, row));
        if (grey > 16 && grey < 240) {
            ++greys;
            continue;
        }
        const int now = grey >= 240 ? 1 : 0;
        if (last >= 0 && now != last) {
            ++edges;
            QVERIFY2(greys <= most,
                     qPrintable(QStringLiteral("%1 grey pixels before %2").arg(greys).arg(x)));
        }
        greys = 0;
        last = now;
    }
    QVERIFY2(edges > 20, qPrintable(QString::number(edges)));
}

// A screen of 1920 x 1080 of the suite's own, and the zoom chosen for it
// before the application is made, as the program does at start-up.
int main(int argc, char** argv)
{
    g_userFactor = qgetenv("QT_SCALE_FACTOR");
    g_suite = g_userFactor.isEmpty() ? SuiteScreen{QSize(1920, 1080), kScreenZoom, kScreenZoom}
                                     : SuiteScreen{QSize(3840, 2160), 1, g_userFactor.toDouble()};
    QTemporaryFile config;
    if (!config.open())
        return 1;
    config.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1,
                  "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(g_suite.size.width())
                     .arg(g_suite.size.height())
                     .toUtf8());
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    qunsetenv("GRANDIPETI_ZOOM");
    chooseTheSuitesZoom(g_userFactor);
    QApplication application(argc, argv);
    TestZoom test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoom.moc"
