// SPDX-License-Identifier: GPL-3.0-or-later
// How strongly every text a child reads stands out from what lies behind it,
// measured on the windows as they are drawn, in the program's own colours and
// in high contrast. Each text widget of every window (the menu, the help, the
// four exercises with their praise, hint and on-screen keyboard shown, the
// champion dialogs, the quit box and the error box) is rendered in its window;
// the text's ink is found in the rendering, in the colour the widget paints
// its text with, and the colours around it are taken from the same pixels.
// The WCAG 2 contrast ratio is the ink's against the least contrasting of
// them. The keyboard focus mark is measured on every control that takes the
// focus, against the same pixels without it.
//
// In high contrast every text reaches 4.5 to 1 and the focus mark 3 to 1; in
// the program's own colours the texts keep the colours they were made in.
// Both modes' figures are printed as one table.
#include "app/ScreenSet.h"
#include "letters/Pegra.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/Toolkit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using namespace testing;

namespace {

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool near(QRgb pixel, const QColor& colour, int tolerance)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

QString textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* panel = qobject_cast<const tk::Panel*>(widget))
        return panel->caption();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().remove(QLatin1Char('&'));
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget))
        return box->toPlainText();
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    return QString();
}

// Where a widget draws its text: a text box in its viewport.
QWidget* paintedWidget(QWidget* widget)
{
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
        return box->viewport();
    return widget;
}

// The colour the widget draws its text in, from its palette.
QColor inkOf(const QWidget* widget)
{
    const auto* strip = qobject_cast<const tk::SpeedButton*>(widget);
    if (strip && tk::highContrast() && !strip->isEnabled() && tk::isMarkedAsChoice(strip))
        return tk::colourOf(tk::ColourRole::chosenText);
    const QPalette::ColorGroup group = widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (qobject_cast<const QAbstractButton*>(widget))
        return widget->palette().color(group, QPalette::ButtonText);
    if (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QLineEdit*>(widget))
        return widget->palette().color(group, QPalette::Text);
    return widget->palette().color(group, QPalette::WindowText);
}

struct Reading {
    QString text;
    QColor ink;
    QColor ground;    // the commonest colour behind the text
    double ratio = 0; // the ink against the least contrasting colour behind it
    int inkPixels = 0;
};

// The text's ink and what lies behind it, in the window's own rendering.
Reading read(QWidget* window, QWidget* widget)
{
    Reading reading;
    reading.text = textOf(widget).simplified();
    reading.ink = inkOf(widget);
    const QWidget* painted = paintedWidget(widget);
    const QRect area =
        QRect(painted->mapTo(window, QPoint(0, 0)), painted->size()).intersected(window->rect());
    const QImage shot = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    // The ink: the strokes' cores, in the text's colour or within a hair of
    // it; a thin text's strokes are blended all through, and taken nearer.
    int tolerance = 0;
    QRect inked;
    for (int within : {24, 64, 112}) {
        tolerance = within;
        reading.inkPixels = 0;
        inked = QRect();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (near(shot.pixel(x, y), reading.ink, tolerance)) {
                    ++reading.inkPixels;
                    inked |= QRect(x, y, 1, 1);
                }
        if (reading.inkPixels >= 3)
            break;
    }
    if (reading.inkPixels < 3)
        return reading;
    // Behind it: the pixels around the letters, their blended edges (next to
    // a core) left out; the commonest colours that make up most of them.
    const auto beside = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(x + dx, y + dy);
                if (shot.rect().contains(p) &&
                    near(shot.pixel(p.x(), p.y()), reading.ink, tolerance))
                    return true;
            }
        return false;
    };
    QMap<QRgb, int> counts;
    int total = 0;
    const QRect around = inked.adjusted(-4, -4, 4, 4).intersected(shot.rect());
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (!beside(x, y)) {
                ++counts[shot.pixel(x, y) | 0xFF000000u];
                ++total;
            }
    QList<std::pair<int, QRgb>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.append({it.value(), it.key()});
    std::sort(byCount.begin(), byCount.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    int covered = 0;
    reading.ratio = 100;
    for (const auto& [count, rgb] : byCount) {
        if (!reading.ground.isValid())
            reading.ground = QColor(rgb);
        reading.ratio = std::min(reading.ratio, contrast(reading.ink, QColor(rgb)));
        covered += count;
        if (covered * 10 >= total * 6)
            break;
    }
    return reading;
}

bool drawsText(const QWidget* widget)
{
    return (qobject_cast<const QLabel*>(widget) || qobject_cast<const tk::Panel*>(widget) ||
            qobject_cast<const QAbstractButton*>(widget) ||
            qobject_cast<const QPlainTextEdit*>(widget) ||
            qobject_cast<const QLineEdit*>(widget)) &&
           !textOf(widget).trimmed().isEmpty();
}

QString keyOf(const QWidget* window, const QWidget* widget)
{
    return window->objectName() + QLatin1Char('/') + widget->objectName();
}

// The keyboard focus mark on a control, against what is around it: the
// pixels just outside the control and just inside the ring. The mark is two
// colours, each band against the other 19.6 to 1, so that one of them stands
// out from whatever lies next to it; at each pixel around it, the better of
// the two counts, and the worst pixel of all is the mark's figure. None when
// the control draws no mark.
std::optional<double> ringRatio(QWidget* window, QWidget* control)
{
    const QWidget* painted = paintedWidget(control);
    const QRect area(painted->mapTo(window, QPoint(0, 0)), painted->size());
    const QRect grabbed = area.adjusted(-1, -1, 1, 1).intersected(window->rect());
    control->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage shot = window->grab(grabbed).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect ring = area.translated(-grabbed.topLeft());
    const auto yellowAt = [&](int x, int y) {
        return shot.rect().contains(x, y) && near(shot.pixel(x, y), tk::colour::yellow, 0);
    };
    const QPoint middle = ring.center();
    if (!yellowAt(middle.x(), ring.top() + 2) && !yellowAt(ring.left() + 2, middle.y()))
        return std::nullopt;
    double worst = 100;
    const auto around = [&](int x, int y) {
        if (!shot.rect().contains(x, y))
            return;
        const QColor next(shot.pixel(x, y));
        worst = std::min(
            worst, std::max(contrast(tk::colour::black, next), contrast(tk::colour::yellow, next)));
    };
    for (int x = ring.left() - 1; x <= ring.right() + 1; ++x) {
        around(x, ring.top() - 1);
        around(x, ring.bottom() + 1);
    }
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        around(ring.left() - 1, y);
        around(ring.right() + 1, y);
    }
    for (int x = ring.left() + 5; x <= ring.right() - 5; ++x) {
        around(x, ring.top() + 5);
        around(x, ring.bottom() - 5);
    }
    for (int y = ring.top() + 5; y <= ring.bottom() - 5; ++y) {
        around(ring.left() + 5, y);
        around(ring.right() - 5, y);
    }
    control->clearFocus();
    return worst;
}

// Puts the focus mark away, as a press of the pointer does, without pressing
// anything in the windows.
void hideFocusMark()
{
    QObject elsewhere;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), QPointF(0, 0), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&elsewhere, &press);
}

// What the windows show while a child plays, beyond what they open with:
// the praise, the hint, the on-screen keyboard, a letter in every box.
void showWhatPlayShows(QWidget* window)
{
    if (!qobject_cast<ExerciseFrame*>(window))
        return;
    for (const char* name : {"Label6", "Label7", "Label8"})
        if (auto* label = window->findChild<tk::Label*>(QString::fromLatin1(name)))
            label->show();
    if (auto* keyboard = window->findChild<tk::LetterKeyboard*>(QStringLiteral("Clavier")))
        keyboard->show();
    for (tk::Memo* box : window->findChildren<tk::Memo*>())
        if (box->isVisibleTo(window) && box->toPlainText().isEmpty()) {
            // Written as the program writes, its handlers kept out of it.
            const std::function<void()> change = std::exchange(box->onChange, nullptr);
            box->setText(QStringLiteral("a"));
            box->onChange = change;
        }
}

struct Mode {
    QMap<QString, Reading> texts;
    QMap<QString, double> rings; // 0: no mark drawn
    // The application's palette in the mode: what the platform draws.
    QPalette palette;
};

void readTexts(QWidget* window, Mode* mode)
{
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisibleTo(window) && drawsText(widget))
            mode->texts.insert(keyOf(window, widget), read(window, widget));
}

Mode measureAll(bool high)
{
    tk::setHighContrast(high);
    Mode mode;
    mode.palette = QApplication::palette();
    {
        ScreenSetFixture fixture;
        fixture.writeAllPictures();
        for (tk::Form* window : fixture.screens()->windows()) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window))
                qWarning("window %s not exposed", qPrintable(window->objectName()));
            activate(window);
            showWhatPlayShows(window);
            hideFocusMark();
            QCoreApplication::processEvents();
            readTexts(window, &mode);
            // The mark shows once the keyboard has moved the focus.
            QTest::keyClick(window, Qt::Key_Tab);
            for (QWidget* control : window->findChildren<QWidget*>())
                if (control->isVisibleTo(window) && control->isEnabled() &&
                    (control->focusPolicy() & Qt::TabFocus) &&
                    QByteArray(control->metaObject()->className()).startsWith("tk::"))
                    mode.rings.insert(keyOf(window, control),
                                      ringRatio(window, control).value_or(0));
            window->hide();
        }
        // The quit box, opened from the menu.
        showAndActivate(Grandipeti);
        hideFocusMark();
        whenModalOpens([&mode](QWidget* box) {
            if (!QTest::qWaitForWindowExposed(box))
                qWarning("box %s not exposed", qPrintable(box->objectName()));
            readTexts(box, &mode);
            pressBoxButton(box, QStringLiteral("Non"));
        });
        click(Grandipeti->Image1);
        // The error box, as a file that cannot be read shows it.
        tk::setErrorReporter({});
        hideFocusMark();
        whenModalOpens([&mode](QWidget* box) {
            if (!QTest::qWaitForWindowExposed(box))
                qWarning("box %s not exposed", qPrintable(box->objectName()));
            readTexts(box, &mode);
            pressBoxButton(box, QStringLiteral("OK"));
        });
        tk::reportError(tk::cannotOpen(QStringLiteral("Mot.txt")).message());
        // The letter style in force is still told and refused as before.
        showAndActivate(Form1);
        if (Form1->SpeedButton2->isEnabled() || !Form1->SpeedButton3->isEnabled())
            qWarning("the letter style in force is not the disabled button");
    }
    tk::setHighContrast(false);
    return mode;
}

QString shown(const QColor& colour)
{
    return colour.isValid() ? colour.name() : QStringLiteral("-------");
}

QString figures(const Reading* reading)
{
    if (!reading)
        return QStringLiteral("(not shown)");
    return QStringLiteral("%1 on %2 %3:1")
        .arg(shown(reading->ink), shown(reading->ground))
        .arg(reading->ratio, 5, 'f', 2);
}

} // namespace

class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void designedColours_data();
    void designedColours();
    void everyTextStandsOutInHighContrast();
    void theFocusMarkStandsOut();
    void table();

private:
    Mode m_designed;
    Mode m_high;
};

void TestContrast::initTestCase()
{
    m_designed = measureAll(false);
    m_high = measureAll(true);
    QVERIFY(!m_designed.texts.isEmpty());
    QCOMPARE(m_high.texts.keys(), m_designed.texts.keys());
}

// The program's own colours, as drawn: text and what lies behind it. A
// ground of "the platform's button" is the palette's; none, not pinned (a
// button's face is the style's gradient).
void TestContrast::designedColours_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("platformButtonGround");

    const QColor surface(0x29, 0xD6, 0xD1);
    const QColor banner(0x07, 0xEB, 0xBD);
    const QColor violet(0x80, 0x00, 0xFF);
    const QColor none;
    using namespace tk::colour;
    QTest::newRow("Grandipeti/Label1") << teal << surface << false;
    QTest::newRow("Grandipeti/Label2") << teal << surface << false;
    QTest::newRow("Grandipeti/Label7") << green << surface << false;
    QTest::newRow("Grandipeti/Label8") << teal << surface << false;
    QTest::newRow("Grandipeti/Label3") << navy << surface << false;
    QTest::newRow("Grandipeti/Label4") << blue << banner << false;
    QTest::newRow("Grandipeti/Label5") << green << banner << false;
    QTest::newRow("Grandipeti/Panel1") << lime << green << false;
    QTest::newRow("Grandipeti/Panel6") << lime << green << false;
    QTest::newRow("Grandipeti/Button1") << green << none << false;
    QTest::newRow("Form1/Label1") << white << black << false;
    QTest::newRow("Form1/Label2") << white << black << false;
    QTest::newRow("Form1/Label6") << blue << black << false;
    QTest::newRow("Form1/Label7") << blue << black << false;
    QTest::newRow("Form1/Panel3") << white << violet << false;
    QTest::newRow("Form1/Panel4") << lime << none << true;
    QTest::newRow("Form1/SpeedButton3") << blue << none << false;
    QTest::newRow("Form2/Memo1") << blue << white << false;
    QTest::newRow("Form2/Memo2") << red << white << false;
    QTest::newRow("Form2/Label8") << lime << black << false;
    QTest::newRow("Form2/ToucheA") << blue << none << false;
    QTest::newRow("Form1111/Memo2") << red << white << false;
    QTest::newRow("Form1111/Label6") << blue << black << false;
    QTest::newRow("OKBottomDlg/Label1") << red << violet << false;
    QTest::newRow("OKBottomDlg2/Label2") << red << violet << false;
    QTest::newRow("OKBottomDlg3/Label1") << red << violet << false;
    QTest::newRow("OKBottomDlg4/Label1") << red << blue << false;
}

void TestContrast::designedColours()
{
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(bool, platformButtonGround);
    const QString key = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY2(m_designed.texts.contains(key), qPrintable(key + " not shown"));
    const Reading& reading = m_designed.texts[key];
    QCOMPARE(reading.ink, ink);
    QVERIFY2(reading.inkPixels >= 3, "its text is not drawn in its colour");
    if (platformButtonGround)
        ground = m_designed.palette.color(QPalette::Active, QPalette::Button);
    if (ground.isValid())
        QCOMPARE(reading.ground, ground);
}

void TestContrast::everyTextStandsOutInHighContrast()
{
    for (auto it = m_high.texts.cbegin(); it != m_high.texts.cend(); ++it) {
        const QString what = it.key() + QStringLiteral(" « ") + it->text.left(40) +
                             QStringLiteral(" »: ") + figures(&*it);
        QVERIFY2(it->inkPixels >= 3, qPrintable(what + ", its ink not found"));
        QVERIFY2(it->ratio >= 4.5, qPrintable(what));
    }
    // The letter style in force is drawn as chosen, strong, not greyed.
    const Reading& chosen = m_high.texts[QStringLiteral("Form1/SpeedButton2")];
    QCOMPARE(chosen.ink, tk::colour::white);
    QVERIFY(chosen.ratio >= 7);
    // In the program's own colours it is greyed out, as it always was.
    QCOMPARE(m_designed.texts[QStringLiteral("Form1/SpeedButton2")].ink,
             m_designed.palette.color(QPalette::Disabled, QPalette::ButtonText));
}

void TestContrast::theFocusMarkStandsOut()
{
    QVERIFY(!m_high.rings.isEmpty());
    // Two bands far apart: one of them stands out from any colour next to it.
    QVERIFY(contrast(tk::colour::yellow, tk::colour::black) >= 9);
    QCOMPARE(m_high.rings.keys(), m_designed.rings.keys());
    for (const Mode* mode : {&m_designed, &m_high})
        for (auto it = mode->rings.cbegin(); it != mode->rings.cend(); ++it)
            QVERIFY2(*it >= 3, qPrintable(QStringLiteral("%1: %2:1").arg(it.key()).arg(*it)));
}

void TestContrast::table()
{
    qInfo().noquote() << QStringLiteral("%1 | %2 | %3 | %4")
                             .arg(QStringLiteral("window/widget"), -28)
                             .arg(QStringLiteral("text"), -30)
                             .arg(QStringLiteral("program's colours"), -28)
                             .arg(QStringLiteral("high contrast"));
    for (auto it = m_designed.texts.cbegin(); it != m_designed.texts.cend(); ++it) {
        const auto high = m_high.texts.constFind(it.key());
        qInfo().noquote() << QStringLiteral("%1 | %2 | %3 | %4")
                                 .arg(it.key(), -28)
                                 .arg(it->text.left(30), -30)
                                 .arg(figures(&*it), -28)
                                 .arg(figures(high == m_high.texts.cend() ? nullptr : &*high));
    }
    qInfo().noquote() << QStringLiteral("focus mark: its yellow against its black %1:1")
                             .arg(contrast(tk::colour::yellow, tk::colour::black), 0, 'f', 2);
    for (auto it = m_designed.rings.cbegin(); it != m_designed.rings.cend(); ++it)
        qInfo().noquote() << QStringLiteral("focus mark %1 | %2:1 | %3:1")
                                 .arg(it.key(), -28)
                                 .arg(*it, 5, 'f', 2)
                                 .arg(m_high.rings.value(it.key()), 5, 'f', 2);
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
