// SPDX-License-Identifier: GPL-3.0-or-later
// The promises of the toolkit layer that the windows' handlers rely on.
#include "format/Text.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/Toolkit.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPixmapCache>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <thread>

#include <vector>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
// Drives the toolkit's widgets, forms and message boxes with Qt Test and checks what they show,
// which handlers they call and in which order. A test builds its widgets on the form from window()
// or on forms of its own, sends keys, pointer moves or clicks, and then reads texts, pixels and
// counters. Errors thrown in handlers land in the fixture's errors list, unless a test removes the
// reporter to get the real box. Several tests towards the end measure the heap instead: they warm
// the caches up where needed, repeat an action and bound what stays behind.
#define HEAP_FIGURES 1
#endif

using namespace testing;

// The heap tests read the C library's own figures; the sanitizers' allocator
// keeps its own heap, and other C libraries give none.
#ifdef HEAP_FIGURES
#define SKIP_WITHOUT_HEAP_FIGURES()
static size_t heapInUse()
{
    // uordblks counts the bytes handed out and not yet freed. Large blocks that the library maps
    // on their own are counted in another field, so they don't show up here.
    return mallinfo2().uordblks;
}
static size_t heapTopKept()
{
    // keepcost is the free block at the top of the heap, which the library could give back to the
    // system but still holds. It says nothing about free gaps lower down.
    return mallinfo2().keepcost;
}
#else
// QSKIP returns from the function it stands in, so the macro has to be used in the test slot
// itself, before the first figure is read.
#define SKIP_WITHOUT_HEAP_FIGURES() QSKIP("Only the C library's own heap is looked at.")
// These two versions let the heap tests compile without the figures. Their zeros are not judged,
// because the tests that call them leave through SKIP_WITHOUT_HEAP_FIGURES() first.
static size_t heapInUse()
{
    return 0;
}
static size_t heapTopKept()
{
    return 0;
}
#endif
// Bytes in use now more than at `before`; less is negative.
static long heapGrownSince(size_t before)
{
    // Both figures are made signed before the subtraction. With 1200 bytes before and 1000 now the
    // result is -200; subtracted as size_t it would wrap round to a huge growth and fail the
    // limits.
    return long(heapInUse()) - long(before);
}

// Notes that a widget has been painted.
class PaintWatch : public QObject {
public:
    // The watch does not own the widget. It sees the widget's events through Qt's event filter,
    // which Qt drops when either of the two is destroyed.
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Once set, the flag stays set through later events of other types. Returning false passes
        // the event on, so the widget still paints itself.
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
};

class TestToolkit : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each row of a data-driven test as well, so no text,
    // error or window carries over from one row to the next.
    void init() { m_fixture = std::make_unique<ScreenSetFixture>(false); }
    void cleanup()
    {
        // The window goes before the fixture it was used with. Widgets that a test put on the
        // stack as children of this window are already gone by now and have left its child list,
        // so the form does not delete them a second time. A test must therefore not reset m_window
        // while such a widget still lives.
        m_window.reset();
        m_fixture.reset();
    }

    void memoChangeOnlyOnRealChange_data();
    void memoChangeOnlyOnRealChange();
    void memoChangeRunsInsideTheWrite();
    void memoTypingAndPastingAreLimited();
    void memoKeyHookReplacesAndDrops();
    void memoReadOnlyTakesNoTyping();
    void memoFontFaceAtRunTime();
    void memoEditHistoryStaysBounded_data();
    void memoEditHistoryStaysBounded();
    void memoUndoesTheLastEdit();

    void labelSizesToItsText();
    void labelsAndButtonsKeepPointerMovesFromTheForm();
    void panelBevelBorderCaption();
    void framesWholeAtEveryFactor_data();
    void framesWholeAtEveryFactor();

    void imageDrawsCentredOrTopLeft();
    void imageLoadFailures_data();
    void imageLoadFailures();
    void disabledImageGetsNoEvents();

    void errorInNestedChangeStopsTheClick();
    void errorBoxText_data();
    void errorBoxText();
    void realErrorBoxShowsCaptionIconAndText();

    void activationRunsOnlyOnSwitchBetweenForms();
    void reportsNeverActivateTwice_data();
    void reportsNeverActivateTwice();
    void modalFormKeepsActivationAndResult();
    void closingHidesButMainEndsTheLoop();
    void contentAreaScrollsWhereTheClientIsSmaller_data();
    void contentAreaScrollsWhereTheClientIsSmaller();
    void contentAreaBareSurfaceIsTheForms();
    void initialScrollOnlyAtTheFirstShowing();

    void cp1252DecodesEveryByte_data();
    void cp1252DecodesEveryByte();
    void caseConversionIsAsciiOnly();

    void droppedPicturesLeaveTheHeap();
    void threadsShareTwoHeaps();
    void boxesShownAgainReuseTheStyleIcons();
    void boxIconsSharpAtEveryFactor_data();
    void boxIconsSharpAtEveryFactor();
    void largeLettersFillTheGlyphCacheSoon();
    void styleKeepsFewButtonDrawings();

private:
    // The tests call this several times in a row and count on getting the same form back, first as
    // the parent of their widgets and then as the window to show.
    tk::Form* window() { return plainForm(m_window); }
    std::unique_ptr<ScreenSetFixture> m_fixture;
    // Declared after m_fixture, so that it is also destroyed first when the suite itself goes
    // away.
    std::unique_ptr<tk::Form> m_window;
};

// The action is "set" for setText(), "clear" for clear(), and "first" for setFirstLine(). A
// maxLength of 0 stands for no limit, and calls is how often onChange must run.
void TestToolkit::memoChangeOnlyOnRealChange_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("calls");
    QTest::addColumn<QString>("result");

    QTest::newRow("equal text") << "abc"
                                << "set"
                                << "abc" << 0 << 0 << "abc";
    QTest::newRow("new text") << "abc"
                              << "set"
                              << "abd" << 0 << 1 << "abd";
    QTest::newRow("empty to empty") << ""
                                    << "set"
                                    << "" << 0 << 0 << "";
    QTest::newRow("clear is silent") << "abc"
                                     << "clear"
                                     << "" << 0 << 0 << "";
    QTest::newRow("code write ignores the limit") << ""
                                                  << "set"
                                                  << "elephant" << 1 << 1 << "elephant";
    QTest::newRow("first line cut to the limit") << ""
                                                 << "first"
                                                 << "elephant" << 6 << 1 << "elepha";
    // The replacement reaches up to the first line break: "chat\nchien" becomes "loup\nchien",
    // with the second line kept.
    QTest::newRow("first line replaced") << "chat\nchien"
                                         << "first"
                                         << "loup" << 0 << 1 << "loup\nchien";
    // The comparison comes after the cut. "elephant" cut to 6 letters is "elepha", which is
    // already there, so this counts as no change and onChange stays silent.
    QTest::newRow("first line same after cut") << "elepha"
                                               << "first"
                                               << "elephant" << 6 << 0 << "elepha";
}

void TestToolkit::memoChangeOnlyOnRealChange()
{
    QFETCH(QString, initial);
    QFETCH(QString, action);
    QFETCH(QString, argument);
    QFETCH(int, maxLength);
    QFETCH(int, calls);
    QFETCH(QString, result);

    tk::Memo memo(window(), QStringLiteral("Memo1"));
    // The starting text and the limit are put in before onChange is set, so that just the action
    // under test is counted.
    memo.setText(initial);
    memo.setMaxLength(maxLength);
    int count = 0;
    memo.onChange = [&] { ++count; };
    if (action == QLatin1String("set"))
        memo.setText(argument);
    else if (action == QLatin1String("clear"))
        memo.clear();
    else
        memo.setFirstLine(argument);
    QCOMPARE(count, calls);
    QCOMPARE(memo.text(), result);
    // The text is read through the toolkit's text() and through Qt's toPlainText(), since the two
    // must not drift apart after a write.
    QCOMPARE(memo.toPlainText(), result);
}

// Handlers rely on onChange running synchronously, nested to any depth. Writing "x" logs first:x,
// the write inside the handler logs second:x! before "first done", and "after write" comes last. A
// queued notification would put "after write" at the front.
void TestToolkit::memoChangeRunsInsideTheWrite()
{
    tk::Memo first(window(), QStringLiteral("Memo1"));
    tk::Memo second(window(), QStringLiteral("Memo2"));
    QStringList order;
    first.onChange = [&] {
        order << QStringLiteral("first:") + first.text();
        second.setText(first.text() + QLatin1Char('!'));
        order << QStringLiteral("first done");
    };
    second.onChange = [&] { order << QStringLiteral("second:") + second.text(); };
    first.setText(QStringLiteral("x"));
    order << QStringLiteral("after write");
    QCOMPARE(order, QStringList({"first:x", "second:x!", "first done", "after write"}));
}

void TestToolkit::memoTypingAndPastingAreLimited()
{
    tk::Memo memo(window(), QStringLiteral("Memo1"));
    memo.setMaxLength(2);
    QStringList seen;
    memo.onChange = [&] { seen << memo.text(); };
    showAndActivate(window());
    memo.setFocus();
    // The third key finds the box full at 2 letters. It is refused without a call to onChange, so
    // the handler has seen "a" and "ab" and nothing more.
    QTest::keyClicks(&memo, QStringLiteral("abc"));
    QCOMPARE(memo.text(), QStringLiteral("ab"));
    QCOMPARE(seen, QStringList({"a", "ab"}));

    memo.clear();
    seen.clear();
    // Three letters are pasted where two fit. The paste is cut to "xy" rather than refused, and it
    // reaches the handler as one change, not one for each letter.
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    memo.paste();
    QCOMPARE(memo.text(), QStringLiteral("xy"));
    QCOMPARE(seen, QStringList({"xy"}));

    // A full box takes no more, but a selection can be typed over.
    memo.selectAll();
    // The limit counts what would be left after the edit: the two selected letters go and one
    // comes in, which makes 1 of 2.
    QTest::keyClick(&memo, Qt::Key_Q);
    QCOMPARE(memo.text(), QStringLiteral("q"));
}

void TestToolkit::memoKeyHookReplacesAndDrops()
{
    tk::Memo memo(window(), QStringLiteral("Memo1"));
    QList<int> keys;
    // The hook gets the key by reference, before it is inserted, and decides by what it leaves
    // there: another letter is inserted in place of the typed one, and kNoInsert drops the key.
    // The code is logged first, so keys holds what was typed and not what was put in its place.
    memo.onKeyPress = [&](QChar& key) {
        keys << key.unicode();
        if (key == QLatin1Char('a'))
            key = QLatin1Char('b');
        else if (!fmt::isAsciiLetter(key) && key.unicode() != 8)
            key = QChar(tk::Memo::kNoInsert);
    };
    showAndActivate(window());
    memo.setFocus();
    // Of "a1 c", the a turns into b, the digit and the space are dropped, and the c passes, which
    // leaves "bc".
    QTest::keyClicks(&memo, QStringLiteral("a1 c"));
    // Return reaches the hook as 13 and is dropped like a digit. Backspace arrives as 8, which the
    // hook lets through, so it still erases the c.
    QTest::keyClick(&memo, Qt::Key_Return);
    QCOMPARE(memo.text(), QStringLiteral("bc"));
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QCOMPARE(memo.text(), QStringLiteral("b"));
    QCOMPARE(keys, QList<int>({'a', '1', ' ', 'c', 13, 8}));
}

void TestToolkit::memoReadOnlyTakesNoTyping()
{
    tk::Memo memo(window(), QStringLiteral("Memo1"));
    memo.setReadOnly(true);
    int hooked = 0;
    memo.onKeyPress = [&](QChar&) { ++hooked; };
    showAndActivate(window());
    memo.setFocus();
    QTest::keyClicks(&memo, QStringLiteral("ab"));
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    memo.paste();
    QCOMPARE(memo.text(), QString());
    // The two typed keys reached the hook although nothing was inserted, and the paste added no
    // call. Handlers can thus react to keys in a read-only box, but do not hear of pasting through
    // this hook.
    QCOMPARE(hooked, 2);
    // Read-only holds back the pupil, not the program: a write from code still goes through.
    memo.setText(QStringLiteral("code"));
    QCOMPARE(memo.text(), QStringLiteral("code"));
}

void TestToolkit::memoEditHistoryStaysBounded_data()
{
    QTest::addColumn<int>("edit");
    QTest::addRow("typing and erasing") << 0;
    QTest::addRow("pasting and cutting") << 1;
    QTest::addRow("typing over everything") << 2;
}

void TestToolkit::memoEditHistoryStaysBounded()
{
    // A box with no length limit (the help text) that a pupil types in all
    // day: what the undo history keeps must not grow with every key.
    QFETCH(int, edit);
    tk::Memo memo(window(), QStringLiteral("Memo1"));
    memo.setText(QStringLiteral("Allez...Maintenant...Au travail."));
    showAndActivate(window());
    memo.setFocus();
    memo.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QStringLiteral("chat"));
    // 600 rounds are meant to go well past the history's limit. The step count is checked after
    // each round, so a failure shows up in the round where the limit is first passed.
    for (int i = 0; i < 600; ++i) {
        if (edit == 0) {
            // Two letters in and two out leave the text as it was, so the final comparison also
            // shows that trimming the history damages no text.
            QTest::keyClicks(&memo, QStringLiteral("ab"));
            QTest::keyClick(&memo, Qt::Key_Backspace);
            QTest::keyClick(&memo, Qt::Key_Backspace);
        } else if (edit == 1) {
            memo.paste();
            // Ctrl+Shift+Left selects back to the start of the word, which is the pasted "chat",
            // since a full stop stands before it. Cutting puts "chat" on the clipboard again for
            // the next round.
            QTest::keyClick(&memo, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
            QTest::keyClick(&memo, Qt::Key_X, Qt::ControlModifier);
        } else {
            memo.selectAll();
            QTest::keyClick(&memo, char('a' + i % 26));
        }
        QVERIFY2(memo.document()->availableUndoSteps() <= tk::Memo::kUndoSteps,
                 qPrintable(QString::number(memo.document()->availableUndoSteps())));
    }
    if (edit < 2)
        QCOMPARE(memo.text(), QStringLiteral("Allez...Maintenant...Au travail."));
    else
        QCOMPARE(memo.text(), QString(QLatin1Char('a' + 599 % 26)));
}

void TestToolkit::memoUndoesTheLastEdit()
{
    tk::Memo memo(window(), QStringLiteral("Memo1"));
    QStringList seen;
    memo.onChange = [&] { seen << memo.text(); };
    showAndActivate(window());
    memo.setFocus();
    // Letters typed in a row form one undo step, so a single Ctrl+Z takes back the whole of
    // "chat". The undo counts as a change too: the handler hears of it and reads an empty text.
    QTest::keyClicks(&memo, QStringLiteral("chat"));
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo.text(), QString());
    QCOMPARE(seen.last(), QString());
}

void TestToolkit::memoFontFaceAtRunTime()
{
    tk::Memo memo(window(), QStringLiteral("Memo1"));
    memo.setFontPixels(tk::face::times, 48, QFont::Bold);
    memo.setText(QStringLiteral("a"));
    int calls = 0;
    memo.onChange = [&] { ++calls; };
    // Changing the face has to keep the size and weight set earlier. It touches the look and not
    // the text, so onChange must stay silent, or a handler would take it for an answer being
    // typed.
    memo.setFontFace(tk::face::cotillion);
    QCOMPARE(memo.font().family(), tk::face::cotillion);
    QCOMPARE(memo.font().pixelSize(), 48);
    QCOMPARE(memo.font().weight(), QFont::Bold);
    QCOMPARE(calls, 0);
}

void TestToolkit::labelSizesToItsText()
{
    // In a window not shown yet the label is measured when the window shows.
    tk::Label label(window(), QStringLiteral("Label1"), QStringLiteral("a"));
    // The font goes in before the first showing, so the size read below already belongs to the
    // 19-pixel face.
    label.setFontSpec(tk::pixelFont(tk::face::comic, 19));
    showAndActivate(window());
    const QSize small = label.size();
    QCOMPARE(small.width(), QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("a")));
    label.setCaption(QStringLiteral("Bravo...Bonne réponse !"));
    // The caption is far longer than the single letter, so the width has to grow with it, while
    // the height stays that of one line in the same font.
    QVERIFY(label.width() > small.width() * 5);
    QCOMPARE(label.height(), small.height());
    QCOMPARE(label.width(), QFontMetrics(label.font()).horizontalAdvance(label.text()));

    // A hidden label of a shown window follows its caption at once.
    label.hide();
    label.setCaption(QStringLiteral("a"));
    QCOMPARE(label.size(), small);
}

// Qt passes a mouse event that a child ignores on to its parent. Labels and buttons have to accept
// the moves over them, or the form's onMouseMove would run for pointer moves that are not over its
// bare surface.
void TestToolkit::labelsAndButtonsKeepPointerMovesFromTheForm()
{
    tk::Label label(window(), QStringLiteral("Label1"), QStringLiteral("AB"));
    label.move(10, 10);
    tk::Button button(window(), QStringLiteral("Button1"), QStringLiteral("AIDE"));
    button.setGeometry(10, 50, 80, 30);
    tk::SpeedButton speed(window(), QStringLiteral("SpeedButton4"), QStringLiteral("Sommaire"));
    speed.setGeometry(10, 100, 80, 30);
    int formMoves = 0;
    window()->onMouseMove = [&] { ++formMoves; };
    showAndActivate(window());
    hover(&label);
    hover(&button);
    hover(&speed);
    QCOMPARE(formMoves, 0);
    // The three children end at x = 90 and y = 130 at the furthest, so this point is bare form and
    // must give the one move counted.
    hover(window(), QPoint(300, 200));
    QCOMPARE(formMoves, 1);
}

void TestToolkit::panelBevelBorderCaption()
{
    tk::Panel panel(window(), QStringLiteral("Panel1"));
    panel.setGeometry(0, 0, 60, 30);
    panel.setColours(QColor(0, 0x80, 0), QColor(0, 0xFF, 0));
    panel.setCaption(QStringLiteral("MAJUSCULE"));
    // A width of 3 means that pixels 0 to 2 from the edge belong to the bevel and pixel 3 is the
    // first of the face, which is why (2, 2) and (3, 3) are looked at below.
    panel.setBevelWidth(3);
    QCOMPARE(panel.caption(), QStringLiteral("MAJUSCULE"));
    QCOMPARE(panel.clientOrigin(), 0);

    panel.setBevelOuter(tk::Bevel::Raised);
    QImage raised = panel.grab().toImage();
    QCOMPARE(QColor(raised.pixel(2, 2)), QColor(Qt::white));  // light edge, three wide
    QCOMPARE(QColor(raised.pixel(3, 3)), QColor(0, 0x80, 0)); // then the face
    panel.setBevelOuter(tk::Bevel::None);
    QImage flat = panel.grab().toImage();
    QCOMPARE(QColor(flat.pixel(0, 0)), QColor(0, 0x80, 0));
    // The caption is drawn in the text colour: only its strokes are greener
    // than the face.
    const auto textPixels = [](const QImage& shot) {
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += qGreen(shot.pixel(x, y)) > 0x80 && qRed(shot.pixel(x, y)) == 0;
        return count;
    };
    QVERIFY(textPixels(flat) > 0);
    panel.setCaption(QString());
    QCOMPARE(textPixels(panel.grab().toImage()), 0);
    panel.setCaption(QStringLiteral("MAJUSCULE"));

    panel.setBorderStyle(tk::BorderStyle::Single);
    // The single border takes two pixels on each side, and clientOrigin() tells how far the inside
    // is pushed in by it.
    QCOMPARE(panel.clientOrigin(), 2);
    // The single border is drawn around the face.
    QVERIFY(QColor(panel.grab().toImage().pixel(0, 0)) != QColor(0, 0x80, 0));
    QWidget inner(&panel);
    // placeChild() takes positions counted from inside the border: 23 and 25 become 25 and 27 with
    // the origin at 2, while the size stays 81 x 81.
    panel.placeChild(&inner, 23, 25, 81, 81);
    QCOMPARE(inner.geometry(), QRect(25, 27, 81, 81));
}

void TestToolkit::framesWholeAtEveryFactor_data()
{
    QTest::addColumn<double>("factor");
    // The factors of the screens of 800 x 600 to 4K, whole and fractional.
    for (const double factor : {1.0, 1.125, 1.1875, 1.375, 1.5625, 1.6875, 2.0, 2.25, 3.4375})
        QTest::newRow(qPrintable(QString::number(factor))) << factor;
}

// Every frame of the toolkit drawn at a factor: each layout pixel of the
// frame, from its outer edge in, covers all its device pixels in the colour
// it has at the layout's own size, on all four sides; the box's face or the
// child it frames starts right after it, with nothing of the surface behind
// showing. The boxes lie at several places, so that their edges fall at
// several fractions of a device pixel.
void TestToolkit::framesWholeAtEveryFactor()
{
    QFETCH(double, factor);
    // The sky colour is the surface behind the boxes and must not turn up in a frame. It is used
    // by none of them, so finding it in a styled line means that a gap was left.
    const QColor sky(0x80, 0xC0, 0xFF);
    QWidget surface;
    surface.resize(420, 300);
    QPalette palette = surface.palette();
    palette.setColor(QPalette::Window, sky);
    surface.setPalette(palette);
    surface.setAutoFillBackground(true);

    // One frame to look at. The widget belongs to the surface, which deletes it at the end of the
    // test, so the list holds plain pointers.
    struct Box {
        QWidget* widget;
        int rings;           // layout pixels looked at from the edge in
        bool styled = false; // drawn by the platform's style
    };
    std::vector<Box> boxes;
    for (int place = 0; place < 4; ++place) {
        // The four places begin at (7, 9), (111, 12), (213, 15) and (317, 18). At a factor of
        // 1.1875 the first two left edges fall at 8.3125 and 131.8125 device pixels, so rounding
        // is tried in both directions.
        const QPoint at(7 + place * 103 + place % 2, 9 + place * 3);
        auto* memo = new tk::Memo(&surface, QStringLiteral("Memo%1").arg(place));
        memo->setGeometry(QRect(at, QSize(97, 65)));
        boxes.push_back({memo, 2});
        // The mascot's panel: a black line around its picture.
        auto* mascot = new tk::Panel(&surface, QStringLiteral("Panel1"));
        mascot->setGeometry(QRect(at + QPoint(0, 75), QSize(81, 65)));
        mascot->setColours(Qt::black);
        mascot->setBevelOuter(tk::Bevel::None);
        auto* picture = new tk::Image(mascot, QStringLiteral("Image2"));
        // The picture leaves one pixel of the black panel free on each side: 81 less 2 is 79, and
        // 65 less 2 is 63. Two rings are looked at, the black line and the first pixel of the red
        // picture.
        picture->setGeometry(1, 1, 79, 63);
        QPixmap red(79, 63);
        red.fill(Qt::red);
        picture->setPicture(red);
        boxes.push_back({mascot, 2});
        // The menu's banner: a single border, then a bevel three wide.
        auto* banner = new tk::Panel(&surface, QStringLiteral("Panel4"));
        banner->setGeometry(QRect(at + QPoint(0, 150), QSize(90, 40)));
        banner->setColours(QColor(0x07, 0xEB, 0xBD));
        banner->setBevelWidth(3);
        banner->setBorderStyle(tk::BorderStyle::Single);
        // Six rings reach through two pixels of border and three of bevel to the first pixel of
        // the face.
        boxes.push_back({banner, 6});
        auto* bevel = new tk::BevelFrame(&surface, QStringLiteral("Bevel1"));
        bevel->setGeometry(QRect(at + QPoint(0, 200), QSize(40, 30)));
        boxes.push_back({bevel, 2});
        auto* speed = new tk::SpeedButton(&surface, QStringLiteral("SpeedButton1"), "Sommaire");
        speed->setGeometry(QRect(at + QPoint(45, 200), QSize(50, 33)));
        // The style draws this frame in its own way, so just the outermost ring is looked at,
        // under the looser rule for styled boxes further down.
        boxes.push_back({speed, 1, true});
        auto* button = new tk::Button(&surface, QStringLiteral("Button1"), QStringLiteral("AIDE"));
        button->setGeometry(QRect(at + QPoint(0, 240), QSize(81, 33)));
        boxes.push_back({button, 1, true});
    }
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    // The widgets as they are drawn into a window's pixels at the factor.
    const auto drawn = [&](double at) {
        // The size is rounded up so that a last partly covered device pixel is still in the image:
        // 420 at 1.1875 is 498.75, which makes 499. The ratio must be set before render(), because
        // it makes the painter scale layout pixels to device pixels.
        QImage image(QSize(qCeil(surface.width() * at), qCeil(surface.height() * at)),
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(at);
        surface.render(&image);
        return image;
    };
    // The drawing at factor 1 is the reference. Expected colours are read from it, so the test
    // needs no table of frame colours and follows a change in the design.
    const QImage own = drawn(1);
    const QImage zoomed = drawn(factor);
    // The device pixels from layout coordinate `from` to `from + 1`.
    const auto pixels = [factor](int from) {
        // Both ends are rounded the same way, so neighbouring layout pixels meet without gap or
        // overlap. At 1.6875, coordinate 7 begins at 11.8125 and ends at 13.5, which gives device
        // pixels 12 and 13, with 14 excluded.
        return std::pair<int, int>(qRound(from * factor), qRound((from + 1) * factor));
    };
    // Adds up the differences of red, green and blue, so a total of 48 may lie in one channel or
    // be spread over the three.
    const auto near = [](const QColor& a, const QColor& b, int most) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <=
               most;
    };
    for (const Box& box : boxes) {
        // The geometry is in the surface's coordinates because the listed boxes are its direct
        // children. A nested widget put in this list would be looked up in the wrong place.
        const QRect r = box.widget->geometry();
        const QString what =
            QStringLiteral("%1 at %2,%3").arg(box.widget->objectName()).arg(r.x()).arg(r.y());
        for (int ring = 0; ring < box.rings; ++ring) {
            // Top, left, bottom, right: the ring's layout pixel in the middle
            // of the side, and which way across the line runs.
            const struct {
                const char* side;
                QPoint layoutPixel;
                bool horizontal;
            } sides[] = {{"top", QPoint(r.center().x(), r.top() + ring), true},
                         {"left", QPoint(r.left() + ring, r.center().y()), false},
                         {"bottom", QPoint(r.center().x(), r.bottom() - ring), true},
                         {"right", QPoint(r.right() - ring, r.center().y()), false}};
            for (const auto& side : sides) {
                const QColor expected = own.pixelColor(side.layoutPixel);
                // Across the line the whole run of device pixels is looked at, along it a single
                // one at the middle of the side. For a horizontal line, across is y and along is
                // x.
                const auto [from, to] =
                    pixels(side.horizontal ? side.layoutPixel.y() : side.layoutPixel.x());
                const int along = qRound(
                    (side.horizontal ? side.layoutPixel.x() : side.layoutPixel.y()) * factor);
                // With the factors from 1 up, a layout pixel covers at least one device pixel. An
                // empty run would skip the loop below and let the frame pass unseen.
                QVERIFY2(to > from, qPrintable(what));
                bool seen = false;
                for (int across = from; across < to; ++across) {
                    const QPoint device =
                        side.horizontal ? QPoint(along, across) : QPoint(across, along);
                    const QColor shown = zoomed.pixelColor(device);
                    const QString where =
                        QStringLiteral("%1: %2 pixel %3 of %4 at %5,%6 is %7, not %8")
                            .arg(what, QLatin1String(side.side))
                            .arg(ring)
                            .arg(factor)
                            .arg(device.x())
                            .arg(device.y())
                            .arg(shown.name(), expected.name());
                    if (!box.styled) {
                        // The toolkit draws these frames itself, so each device pixel across has
                        // to match the reference exactly, with no mixed colour at the edges.
                        QVERIFY2(shown == expected, qPrintable(where));
                        continue;
                    }
                    // The style's own line, smoothed at some factors: nothing of
                    // the surface behind, and the line's colour at least once.
                    QVERIFY2(shown != sky, qPrintable(where));
                    seen = seen || near(shown, expected, 48);
                }
                if (box.styled)
                    QVERIFY2(seen, qPrintable(QStringLiteral("%1: no %2 line at %3")
                                                  .arg(what, QLatin1String(side.side))
                                                  .arg(factor)));
            }
        }
    }
}

void TestToolkit::imageDrawsCentredOrTopLeft()
{
    QPixmap red(10, 10);
    red.fill(Qt::red);
    tk::Image image(window(), QStringLiteral("Image2"));
    image.resize(30, 30);
    // A 10 x 10 picture in a 30 x 30 image covers 0 to 9 when it lies at the top left, so the
    // corner is red and (15, 15) is not. Centred, it covers 10 to 19 and the two swap.
    image.setPicture(red);
    QImage shot = image.grab().toImage();
    QCOMPARE(QColor(shot.pixel(0, 0)), QColor(Qt::red));
    QVERIFY(QColor(shot.pixel(15, 15)) != QColor(Qt::red));

    image.setCentred(true);
    shot = image.grab().toImage();
    QVERIFY(QColor(shot.pixel(0, 0)) != QColor(Qt::red));
    QCOMPARE(QColor(shot.pixel(15, 15)), QColor(Qt::red));

    m_fixture->writeBitmap(QStringLiteral("Mon.bmp"), Qt::blue, {8, 6});
    // Loading from a file replaces the picture, takes the file's own size and keeps the name as it
    // was given in source().
    image.loadFromFile(QStringLiteral("Mon.bmp"));
    QCOMPARE(image.picture().size(), QSize(8, 6));
    QCOMPARE(image.source(), QStringLiteral("Mon.bmp"));
}

void TestToolkit::imageLoadFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // A null QByteArray means that no file is written at all. The next row's QByteArray("") is
    // empty but not null, so there the file exists with no bytes, and the message is a different
    // one.
    QTest::newRow("missing") << QByteArray() << "Impossible d'ouvrir le fichier Mon.bmp";
    QTest::newRow("empty") << QByteArray("") << "Image bitmap non valide";
    QTest::newRow("wrong signature")
        << QByteArray("PNG not a bitmap at all", 23) << "Image bitmap non valide";
    // The bytes end inside the headers: 14 of the file header, then the 4 that announce an
    // information header of 40, whose other 36 are not there.
    QByteArray truncated("BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18);
    QTest::newRow("truncated header") << truncated << "Image bitmap non valide";
    // A header that claims 100000 x 100000 pixels.
    QByteArray huge(54, '\0');
    huge[0] = 'B';
    huge[1] = 'M';
    huge[10] = 54;
    huge[14] = 40;
    const quint32 side = 100000;
    // The sides are copied in bytewise, as offsets 18 and 22 are not multiples of four and cannot
    // be written through an ordinary integer pointer on all machines.
    memcpy(huge.data() + 18, &side, 4);
    memcpy(huge.data() + 22, &side, 4);
    huge[26] = 1;
    huge[28] = 24;
    QTest::newRow("absurd size") << huge << "Image bitmap non valide";
}

void TestToolkit::imageLoadFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    if (!content.isNull())
        m_fixture->writeFile(QStringLiteral("Mon.bmp"), content);
    QPixmap before(4, 4);
    before.fill(Qt::green);
    tk::Image image(window(), QStringLiteral("Image2"));
    // A picture is there before the load, because a failed load must leave it in place. The last
    // comparison checks that the image was not emptied or half replaced.
    image.setPicture(before);
    try {
        image.loadFromFile(QStringLiteral("Mon.bmp"));
        QFAIL("the load did not fail");
    } catch (const tk::Error& e) {
        QCOMPARE(e.message(), message);
    }
    QCOMPARE(image.picture().toImage(), before.toImage());
}

void TestToolkit::disabledImageGetsNoEvents()
{
    tk::Image image(window(), QStringLiteral("Image2"));
    image.setGeometry(10, 10, 50, 50);
    int clicks = 0, moves = 0;
    image.onClick = [&] { ++clicks; };
    image.onMouseMove = [&] { ++moves; };
    showAndActivate(window());
    click(&image);
    hover(&image);
    QCOMPARE(clicks, 1);
    QCOMPARE(moves, 1);
    image.setEnabled(false);
    click(&image);
    // Another point than the default one, so that the pointer moves within the image and the
    // silence comes from its being disabled.
    hover(&image, QPoint(5, 5));
    QCOMPARE(clicks, 1);
    QCOMPARE(moves, 1);
}

void TestToolkit::errorInNestedChangeStopsTheClick()
{
    tk::Panel panel(window(), QStringLiteral("Panel3"));
    panel.setGeometry(0, 0, 100, 40);
    tk::Memo memo(window(), QStringLiteral("Memo1"));
    memo.move(0, 50);
    QStringList steps;
    // The error is thrown three calls deep: the click handler writes to the memo, and the memo's
    // handler throws. It has to pass through setText() and out of onClick, so "after" is not
    // reached, and the click's caller hands it to the reporter.
    memo.onChange = [&] {
        steps << QStringLiteral("change");
        throw tk::cannotOpen(QStringLiteral("Moui.bmp"));
    };
    panel.onClick = [&] {
        steps << QStringLiteral("before");
        memo.setText(QStringLiteral("J"));
        steps << QStringLiteral("after");
    };
    showAndActivate(window());
    click(&panel);
    QCOMPARE(steps, QStringList({"before", "change"}));
    // The text was written before the handler ran, so the error does not take the letter back.
    QCOMPARE(memo.text(), QStringLiteral("J"));
    QCOMPARE(m_fixture->errors, QStringList({"Impossible d'ouvrir le fichier Moui.bmp"}));
    // The same handler fails the same way the next time.
    memo.clear();
    click(&panel);
    QCOMPARE(m_fixture->errors.size(), 2);
}

void TestToolkit::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "abc"
                           << "abc.";
    QTest::newRow("full stop") << "abc."
                               << "abc.";
    QTest::newRow("exclamation") << "abc!"
                                 << "abc!";
    QTest::newRow("space") << "abc "
                           << "abc ";
    QTest::newRow("hyphen 0x2D") << "abc-"
                                 << "abc-";
    // The rows lie on both sides of the full stop's code, 0x2E: the hyphen at 0x2D is left as it
    // is, while the slash at 0x2F gets a full stop added. An empty message stays empty.
    QTest::newRow("slash 0x2F") << "abc/"
                                << "abc/.";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("accent") << "Impossible d'ouvrir le fichier Mot.txt"
                            << "Impossible d'ouvrir le fichier Mot.txt.";
}

void TestToolkit::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(tk::errorBoxText(message), shown);
}

void TestToolkit::realErrorBoxShowsCaptionIconAndText()
{
    // With an empty reporter the error goes to a real message box instead of the fixture's list.
    tk::setErrorReporter({});
    QString caption, text;
    int icon = -1, buttons = 0;
    // This has to be arranged before the error is thrown, since the box runs its own event loop
    // and runHandler() comes back after OK is pressed. The values are copied out because the box
    // may be gone by the time they are compared.
    whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        pressBoxButton(box, QStringLiteral("OK"));
    });
    tk::runHandler([] { throw tk::cannotOpen(QStringLiteral("Mon.bmp")); });
    QCOMPARE(caption, QStringLiteral("Grandipeti"));
    QCOMPARE(text, QStringLiteral("Impossible d'ouvrir le fichier Mon.bmp."));
    QCOMPARE(icon, int(QMessageBox::Critical));
    QCOMPARE(buttons, 1);
}

void TestToolkit::activationRunsOnlyOnSwitchBetweenForms()
{
    tk::Form menu(QStringLiteral("Menu"), QStringLiteral("Menu"));
    tk::Form exercise(QStringLiteral("Exercise"), QStringLiteral("Exercise"));
    tk::Form::setMainForm(&menu);
    // Forgets which form was active last, so the first showing below counts as a switch whatever
    // ran before.
    tk::resetActivationTracker();
    int menuRuns = 0, exerciseRuns = 0;
    menu.onActivate = [&] { ++menuRuns; };
    exercise.onActivate = [&] { ++exerciseRuns; };

    showAndActivate(&menu);
    QCOMPARE(menuRuns, 1);
    showAndActivate(&exercise);
    QCOMPARE(exerciseRuns, 1);
    // A second show of the active window only raises it.
    showAndActivate(&exercise);
    QCOMPARE(exerciseRuns, 1);

    // A message box opening and closing over it is no new activation.
    whenModalOpens([](QWidget* box) { pressBoxButton(box, QStringLiteral("OK")); });
    QMessageBox::information(&exercise, QStringLiteral("x"), QStringLiteral("y"));
    // Reports the form active again after the box has closed, as a window system does. The last
    // active form is still the exercise, so its handler must not run again and reset what the
    // pupil is doing.
    activate(&exercise);
    QCOMPARE(exerciseRuns, 1);

    // Back to the menu and again to the exercise: a new activation each time.
    exercise.close();
    activate(&menu);
    QCOMPARE(menuRuns, 2);
    showAndActivate(&exercise);
    QCOMPARE(exerciseRuns, 2);
    // The main form is a local of this test, and the toolkit must not keep a pointer to it once it
    // is gone.
    tk::Form::setMainForm(nullptr);
}

// Steps are split at the bars. Besides "program" and "report", "wait" takes milliseconds, "hide"
// hides a form, "click" has the window system activate it before the mouse press, and "press" is
// the mouse press alone. M is the menu and E the exercise.
void TestToolkit::reportsNeverActivateTwice_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("menuRuns");
    QTest::addColumn<int>("exerciseRuns");
    // "program X": the program makes X active; "report X": the window
    // system reports X active, whenever it does.
    QTest::newRow("a late report of the window before") << "program M|report M|program E|report "
                                                           "M|report E"
                                                        << 1 << 1;
    QTest::newRow("the same, seconds late")
        << "program M|report M|program E|wait 2500|report M|wait 2500|report E" << 1 << 1;
    QTest::newRow("the report repeated")
        << "program E|report E|report E|wait 1200|report E" << 0 << 1;
    // Once E has been reported, the program's switch is complete. A report of M after that can
    // come only from the user, so the menu's handler runs a second time.
    QTest::newRow("the user switches after the report")
        << "program M|report M|program E|report E|report M" << 2 << 1;
    // The report of E that was awaited can no longer come from a hidden window, so M's report is
    // taken as a real return to the menu.
    QTest::newRow("the window expected gone")
        << "program M|report M|program E|hide E|report M" << 2 << 1;
    QTest::newRow("never reported, the child clicks the other window")
        << "program M|report M|program E|click M" << 2 << 1;
    // A press in E shows that E did become active, even without a report. The wait for it is over,
    // and the next report of M counts as a switch made by the user.
    QTest::newRow("never reported, the child acts in it")
        << "program M|report M|program E|press E|report M" << 2 << 1;
    QTest::newRow("never reported, the child acts elsewhere")
        << "program M|report M|program E|report M|press E" << 1 << 1;
}

void TestToolkit::reportsNeverActivateTwice()
{
    // Whatever the window system reports, and however late, a switch the
    // program made runs its handler once; only a switch the user made runs
    // another.
    QFETCH(QString, steps);
    QFETCH(int, menuRuns);
    QFETCH(int, exerciseRuns);
    tk::Form menu(QStringLiteral("Menu"), QStringLiteral("Menu"));
    tk::Form exercise(QStringLiteral("Exercise"), QStringLiteral("Exercise"));
    menu.resize(200, 100);
    exercise.resize(200, 100);
    menu.show();
    exercise.show();
    QVERIFY(QTest::qWaitForWindowExposed(&exercise));
    QCoreApplication::processEvents();
    // The forms are shown and the waiting events handled before the tracker is reset and the
    // counters are attached, so activations caused by the showing itself are not counted.
    tk::resetActivationTracker();
    int menuCount = 0, exerciseCount = 0;
    menu.onActivate = [&] { ++menuCount; };
    exercise.onActivate = [&] { ++exerciseCount; };
    for (const QString& step : steps.split('|')) {
        const QString verb = step.section(' ', 0, 0);
        const QString what = step.section(' ', 1);
        // The form is looked up before the verb is known. For "wait 2500" the lookup gives the
        // exercise, but that branch does not use it.
        tk::Form* form = what == QLatin1String("M") ? &menu : &exercise;
        if (verb == QLatin1String("program")) {
            tk::programActivates(form);
        } else if (verb == QLatin1String("report")) {
            // The event is sent straight to the form, so the order and delay of reports are set by
            // the row and not by the window system the test runs on.
            QEvent report(QEvent::WindowActivate);
            QApplication::sendEvent(form, &report);
        } else if (verb == QLatin1String("wait")) {
            QTest::qWait(what.toInt());
        } else if (verb == QLatin1String("hide")) {
            form->hide();
        } else if (verb == QLatin1String("click")) {
            // The window system makes it active, then the press arrives.
            activate(form);
            QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(10, 10));
        } else if (verb == QLatin1String("press")) {
            QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(10, 10));
        } else {
            QFAIL(qPrintable(step));
        }
    }
    QCOMPARE(menuCount, menuRuns);
    QCOMPARE(exerciseCount, exerciseRuns);
}

void TestToolkit::modalFormKeepsActivationAndResult()
{
    tk::Form exercise(QStringLiteral("Exercise"), QStringLiteral("Exercise"));
    int runs = 0;
    exercise.onActivate = [&] { ++runs; };
    tk::resetActivationTracker();
    showAndActivate(&exercise);
    QCOMPARE(runs, 1);

    // A button with a modal result ends the loop even when its handler fails.
    int result = 0;
    bool handlerRan = false;
    {
        tk::Form dialog(QStringLiteral("Dlg"), QStringLiteral("Dialogue"));
        tk::Button ok(&dialog, QStringLiteral("OKBtn"), QStringLiteral("Recommencer"));
        ok.setModalResult(tk::Form::ModalOk);
        // The modal result is set before the click handler runs, which is why the handler can
        // already read ModalOk. The loop therefore ends although the handler throws, and the error
        // still reaches the reporter.
        ok.onClick = [&] {
            handlerRan = dialog.modalResult() == tk::Form::ModalOk;
            throw tk::cannotOpen(QStringLiteral("Mon.bmp"));
        };
        // A modal dialog takes no part in the activation tracking: its own handler does not run,
        // and the exercise below finds itself still the active form when it comes back.
        int dialogRuns = 0;
        dialog.onActivate = [&] { ++dialogRuns; };
        whenModalOpens([&](QWidget*) { ok.click(); });
        result = dialog.showModal();
        QCOMPARE(dialogRuns, 0);
    }
    activate(&exercise);
    QCOMPARE(result, int(tk::Form::ModalOk));
    QVERIFY(handlerRan);
    QCOMPARE(m_fixture->errors, QStringList({"Impossible d'ouvrir le fichier Mon.bmp"}));
    QCOMPARE(runs, 1);

    // The close box ends the loop with "cancel".
    tk::Form dialog(QStringLiteral("Dlg"), QStringLiteral("Dialogue"));
    // Closing through the window's frame presses no button, so there is no result from one and
    // showModal() must supply ModalCancel itself. The dialog is hidden afterwards, not destroyed.
    whenModalOpens([&](QWidget* modal) { modal->close(); });
    QCOMPARE(dialog.showModal(), int(tk::Form::ModalCancel));
    QVERIFY(!dialog.isVisible());
}

void TestToolkit::closingHidesButMainEndsTheLoop()
{
    tk::Form menu(QStringLiteral("Menu"), QStringLiteral("Menu"));
    tk::Form exercise(QStringLiteral("Exercise"), QStringLiteral("Exercise"));
    tk::Label label(&exercise, QStringLiteral("Label6"), QStringLiteral("kept"));
    tk::Form::setMainForm(&menu);
    showAndActivate(&menu);
    showAndActivate(&exercise);
    // Closing an exercise merely hides it, so its label keeps its text and the form can be shown
    // again as it was.
    QVERIFY(exercise.close());
    QVERIFY(exercise.isHidden());
    QVERIFY(menu.isVisible());
    QCOMPARE(label.text(), QStringLiteral("kept"));

    // Closing the main form ends the event loop with status 0, exercise open.
    showAndActivate(&exercise);
    // The close is queued first, because the next call blocks in the event loop until that close
    // ends it.
    QTimer::singleShot(0, &menu, [&] { menu.close(); });
    QCOMPARE(runEventLoopUntilExit(), 0);
    tk::Form::setMainForm(nullptr);
}

void TestToolkit::contentAreaScrollsWhereTheClientIsSmaller_data()
{
    // A content area of 300 x 200 wanting to open scrolled by (120, 0);
    // the offset grows by a scroll bar's thickness where one stands beside.
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("plusBars");

    QTest::newRow("larger") << QSize(500, 400) << false << false << 0 << 0;
    QTest::newRow("exact") << QSize(300, 200) << false << false << 0 << 0;
    // The offset is the wanted 120 cut to what can be scrolled, content width less visible width:
    // 300 - 299 gives 1, 300 - 250 gives 50, and 300 - 100 would allow 200, so the full 120 is
    // used.
    QTest::newRow("one narrower") << QSize(299, 300) << true << false << 1 << 0;
    QTest::newRow("narrower, less than wanted") << QSize(250, 300) << true << false << 50 << 0;
    QTest::newRow("much narrower") << QSize(100, 300) << true << false << 120 << 0;
    QTest::newRow("lower only") << QSize(500, 150) << false << true << 0 << 0;
    // The vertical bar stands beside the content and takes its thickness from the 250 visible
    // pixels, so there is that much more to scroll: 50 plus one bar. In the other rows the second
    // direction has room to spare, so one bar does not bring on the other.
    QTest::newRow("narrower and lower") << QSize(250, 150) << true << true << 50 << 1;
}

void TestToolkit::contentAreaScrollsWhereTheClientIsSmaller()
{
    QFETCH(QSize, client);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    QFETCH(int, offset);
    QFETCH(int, plusBars);

    tk::Form form(QStringLiteral("W"), QStringLiteral("W"));
    form.setContentSize(QSize(300, 200));
    form.setInitialScroll(QPoint(120, 0));
    tk::Label label(form.content(), QStringLiteral("Label1"), QStringLiteral("x"));
    label.move(290, 190);
    // The client size has to be set before the first showing, as that is when the wanted offset is
    // applied and cut.
    form.resize(client);
    showAndActivate(&form);

    auto* area = form.findChild<QScrollArea*>();
    QVERIFY(area);
    const int bar = form.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QCOMPARE(area->horizontalScrollBar()->isVisible(), horizontal);
    QCOMPARE(area->verticalScrollBar()->isVisible(), vertical);
    QCOMPARE(form.contentScroll(), QPoint(offset + plusBars * bar, 0));
    // The label lies at its content position, moved by the offset.
    QCOMPARE(label.mapTo(&form, QPoint(0, 0)), QPoint(290 - form.contentScroll().x(), 190));
    // The pupil scrolls to the end and sees the far corner.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    // The label lies at (290, 190), so its point (9, 9) is (299, 199) in the content, the last
    // pixel of 300 x 200. If it is in view, no part of the content is out of reach.
    QVERIFY(area->viewport()->rect().contains(label.mapTo(area->viewport(), QPoint(9, 9))));
}

void TestToolkit::contentAreaBareSurfaceIsTheForms()
{
    tk::Form form(QStringLiteral("W"), QStringLiteral("W"));
    form.setContentSize(QSize(300, 200));
    tk::Panel panel(form.content(), QStringLiteral("Panel1"));
    panel.setGeometry(10, 10, 50, 50);
    int formMoves = 0, panelMoves = 0;
    form.onMouseMove = [&] { ++formMoves; };
    panel.onMouseMove = [&] { ++panelMoves; };
    form.resize(400, 300);
    showAndActivate(&form);
    // The content lies in the scroll area's viewport, and the viewport in the area. Pointer moves
    // have to get past both of these to reach the form's handler.
    QCOMPARE(form.content()->parentWidget()->parentWidget(), form.findChild<QScrollArea*>());

    hover(&panel);
    QCOMPARE(panelMoves, 1);
    QCOMPARE(formMoves, 0);
    hover(form.content(), QPoint(150, 150));
    // Beyond the content size, where the area has grown to fill the client.
    hover(form.content(), QPoint(350, 250));
    QCOMPARE(formMoves, 2);
    QCOMPARE(panelMoves, 1);
    // No part of the scrolling machinery takes the keyboard focus.
    QCOMPARE(form.focusWidget(), nullptr);

    // Moves over the scroll bars are not moves over the surface.
    form.resize(200, 150);
    auto* area = form.findChild<QScrollArea*>();
    // The bars appear when the layout has caught up with the new size, so the test waits for them
    // instead of looking at once.
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    hover(area->horizontalScrollBar());
    hover(area->verticalScrollBar());
    QCOMPARE(formMoves, 2);
    // A focusable part would take the arrow keys and Tab away from the exercise. Hidden widgets
    // are let off, since they cannot receive keys.
    for (QWidget* w : form.findChildren<QWidget*>())
        QVERIFY2(w->focusPolicy() == Qt::NoFocus || !w->isVisible(), qPrintable(w->objectName()));
}

void TestToolkit::initialScrollOnlyAtTheFirstShowing()
{
    tk::Form form(QStringLiteral("W"), QStringLiteral("W"));
    form.setContentSize(QSize(300, 200));
    form.setInitialScroll(QPoint(120, 30));
    form.resize(100, 100);
    PaintWatch painted(form.content());
    showAndActivate(&form);
    // The offset is read after the first paint, so that it is the one the pupil sees and not a
    // value corrected later.
    QTRY_VERIFY(painted.seen);
    QCOMPARE(form.contentScroll(), QPoint(120, 30));

    // Widening cuts the offset to what is left to scroll; narrowing again
    // does not bring the first offset back.
    auto* area = form.findChild<QScrollArea*>();
    // At 250 high the 200 of content fits, so the vertical offset falls to 0. Across, 300 - 250
    // leaves 50 to scroll, and the 120 is cut to the bar's maximum.
    form.resize(250, 250);
    const int cut = form.contentScroll().x();
    QCOMPARE(cut, area->horizontalScrollBar()->maximum());
    QVERIFY(cut < 120);
    QCOMPARE(form.contentScroll().y(), 0);
    form.resize(100, 100);
    QCOMPARE(form.contentScroll().x(), cut);

    // Hidden and shown again, the content stays where the pupil left it.
    area->horizontalScrollBar()->setValue(10);
    // Closing hides the form. The next showing is not the first, so the offset of 10 stays and the
    // wanted 120 is not applied again.
    form.close();
    showAndActivate(&form);
    QCOMPARE(form.contentScroll().x(), 10);
}

void TestToolkit::cp1252DecodesEveryByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("A") << 0x41 << 0x41;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // A byte with no character in the code page keeps its own number. It must not turn into a
    // replacement mark, because then it could not be written back as the same byte.
    QTest::newRow("undefined 0x81") << 0x81 << 0x81;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("OE") << 0x8C << 0x0152;
    QTest::newRow("left quote") << 0x91 << 0x2018;
    QTest::newRow("oe") << 0x9C << 0x0153;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("nbsp") << 0xA0 << 0xA0;
    QTest::newRow("e acute") << 0xE9 << 0xE9;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void TestToolkit::cp1252DecodesEveryByte()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const QString decoded = fmt::fromCp1252(QByteArray(1, char(byte)));
    // One byte has to give one character, as the word and sentence lengths are counted in both.
    // The way back must yield the same byte and report success; ok starts as false, so it has to
    // be set.
    QCOMPARE(decoded.size(), 1);
    QCOMPARE(int(decoded.at(0).unicode()), unicode);
    bool ok = false;
    QCOMPARE(fmt::toCp1252(decoded, &ok), QByteArray(1, char(byte)));
    QVERIFY(ok);
}

void TestToolkit::caseConversionIsAsciiOnly()
{
    // Accented letters stay as they are, and so does ß, which Qt's own toUpper() would turn into
    // "SS", making the text longer.
    QCOMPARE(fmt::upperAscii(QStringLiteral("chat é œ ß z")), QStringLiteral("CHAT é œ ß Z"));
    QCOMPARE(fmt::lowerAscii(QStringLiteral("CHAT É Œ Z")), QStringLiteral("chat É Œ z"));
    bool ok = true;
    // This letter has no place in the code page. Here ok starts as true, so a conversion that left
    // the flag alone would fail the test.
    fmt::toCp1252(QStringLiteral("ĉ"), &ok);
    QVERIFY(!ok);
}

void TestToolkit::droppedPicturesLeaveTheHeap()
{
    SKIP_WITHOUT_HEAP_FIGURES();
    tk::keepPicturesOutOfTheHeap();
    // The background picture read and dropped, then the pictures of a window
    // shown once: once that window is gone, none of them stays at the top of
    // the heap, resident for nothing.
    QImage(2400, 1800, QImage::Format_ARGB32).fill(Qt::white);
    {
        // Declared before the pictures and so destroyed after them: they are both made and freed
        // while it is in force.
        const tk::OneShowingPictures pictures;
        std::vector<QImage> drawn;
        for (int i = 0; i < 24; ++i) {
            drawn.emplace_back(320, 240, QImage::Format_ARGB32);
            drawn.back().fill(Qt::white);
        }
    }
    const size_t keptAtTop = heapTopKept();
    // One of the 24 pictures takes 320 x 240 x 4 = 307,200 bytes, more than the 262,144 allowed,
    // so even a single one left at the top would fail the test.
    QVERIFY2(keptAtTop < 256 * 1024, qPrintable(QString::number(keptAtTop)));
}

void TestToolkit::threadsShareTwoHeaps()
{
    SKIP_WITHOUT_HEAP_FIGURES();
    tk::keepFewHeaps();
    const int before = tk::heapsMade();
    QVERIFY(before >= 1);
    // Threads that each allocate and free, at the same time: left to
    // itself, the C library makes a heap for most of them.
    std::vector<std::thread> threads;
    std::atomic<int> started{0};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&started] {
            ++started;
            // Each thread waits here until the eight are running. Otherwise the first could finish
            // before the last starts, and they would share a heap without any limit being needed.
            while (started < 8)
                std::this_thread::yield();
            for (int round = 0; round < 100; ++round)
                std::free(std::malloc(std::size_t(1000 + round)));
        });
    for (std::thread& thread : threads)
        thread.join();
    // Heaps made before this test stay, so the limit is two or the number already there, whichever
    // is larger. The threads are joined first, as they also use the local counter.
    QVERIFY2(tk::heapsMade() <= std::max(before, 2), qPrintable(QString::number(tk::heapsMade())));
}

void TestToolkit::boxIconsSharpAtEveryFactor_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<double>("factor");
    for (const double factor : {1.0, 1.6875, 2.25, 3.4375}) {
        QTest::addRow("question at %g", factor) << int(QStyle::SP_MessageBoxQuestion) << factor;
        QTest::addRow("error at %g", factor) << int(QStyle::SP_MessageBoxCritical) << factor;
    }
}

void TestToolkit::boxIconsSharpAtEveryFactor()
{
    QFETCH(int, icon);
    QFETCH(double, factor);
    tk::shareStandardIcons();
    // The quit question's and the error box's icon, as a box shows it at the
    // factor: a picture of the box's device pixels, not a small one blown up.
    const QIcon shown = QApplication::style()->standardIcon(QStyle::StandardPixmap(icon));
    const QPixmap drawn = shown.pixmap(QSize(32, 32), factor);
    QCOMPARE(drawn.deviceIndependentSize().toSize(), QSize(32, 32));
    // The width is checked in device pixels: 54 at a factor of 1.6875 and 110 at 3.4375. A
    // 32-pixel icon scaled up later would pass the size check above but fail this one.
    QVERIFY2(drawn.width() >= qFloor(32 * factor), qPrintable(QString::number(drawn.width())));
    // Drawn, not blank: a disc with its sign in white inside.
    const QImage image = drawn.toImage();
    const QPoint middle(image.width() / 2, image.height() / 2);
    // The corner must be clear because the disc does not reach it, a point one fifth down the
    // middle must be solid, and somewhere along the middle row the white sign has to be crossed.
    QCOMPARE(qAlpha(image.pixel(2, 2)), 0);
    QVERIFY(qAlpha(image.pixel(middle.x(), image.height() / 5)) == 255);
    bool white = false;
    for (int x = 0; x < image.width(); ++x)
        white = white || image.pixelColor(x, middle.y()) == QColor(Qt::white);
    QVERIFY(white);
}

void TestToolkit::boxesShownAgainReuseTheStyleIcons()
{
    SKIP_WITHOUT_HEAP_FIGURES();
    // A pupil who makes the same error box and quit box come back all
    // morning. Icons made anew for each box left about 650 bytes behind
    // each time, under names the pixmap cache keeps after it is emptied.
    tk::setErrorReporter({});
    tk::shareStandardIcons();
    // Shows the error box and then the quit question. Each handler is set just before its box,
    // since the box blocks until a button is pressed, and the grab makes the box paint its icon.
    const auto showBoxes = [] {
        whenModalOpens([](QWidget* box) {
            (void)box->grab();
            pressBoxButton(box, QStringLiteral("OK"));
        });
        tk::runHandler([] { throw tk::cannotOpen(QStringLiteral("Mon.bmp")); });
        whenModalOpens([](QWidget* box) {
            (void)box->grab();
            pressBoxButton(box, QStringLiteral("Non"));
        });
        tk::askYesNo(QStringLiteral("Confirmation"), QStringLiteral("Quitter ?"));
    };
    // The first few showings fill caches that stay for good. They are left out of the count, so
    // that what is measured is the growth with each further showing.
    for (int i = 0; i < 5; ++i)
        showBoxes();
    const size_t before = heapInUse();
    constexpr int times = 100;
    for (int i = 0; i < times; ++i)
        showBoxes();
    // A whole-number average for one error box and one quit box together: 31,999 bytes over 100
    // rounds still gives 319 and passes, while 32,000 gives 320 and fails.
    const long perShowing = heapGrownSince(before) / times;
    QVERIFY2(perShowing < 320, qPrintable(QString::number(perShowing)));
}

void TestToolkit::largeLettersFillTheGlyphCacheSoon()
{
    SKIP_WITHOUT_HEAP_FIGURES();
    // Words of every letter the word files can hold, drawn in a big text
    // box: the letters' pictures are all kept after a few hundred words, and
    // more words then add nothing. At four sub-pixel offsets each, a
    // thousand words later they were still coming in.
    tk::Memo memo(window(), QStringLiteral("Memo1"));
    memo.setFontPixels(tk::face::times, 48, QFont::Normal);
    memo.setGeometry(0, 0, 380, 80);
    window()->show();
    QString letters;
    // Control characters and the range 0x7F to 0x9F are left out, as those code points have no
    // visible letter. Four characters that the code page keeps in that range are added by their
    // real code points after the loop.
    for (int byte = 0x21; byte < 0x100; ++byte)
        if (byte < 0x7F || byte >= 0xA0)
            letters += QChar(byte);
    letters += QStringLiteral("œŒ€Ÿ");
    // A fixed seed gives the same words in each run, so the measured growth does not depend on
    // luck.
    QRandomGenerator draw(1);
    const auto drawWords = [&](int count) {
        for (int i = 0; i < count; ++i) {
            QString word;
            // The length is drawn once, when the loop starts, and lies between 1 and 10 letters.
            for (int n = 1 + draw.bounded(10); n > 0; --n)
                word += letters[draw.bounded(int(letters.size()))];
            memo.setText(word);
            (void)memo.grab();
        }
    };
    // These 500 words fill the glyph cache, and the 1000 that follow may then add less than 48
    // KiB. Raising the first number would hide a cache that fills slowly.
    drawWords(500);
    const size_t before = heapInUse();
    drawWords(1000);
    const long grownKiB = heapGrownSince(before) / 1024;
    QVERIFY2(grownKiB < 48, qPrintable(QString::number(grownKiB)));
}

void TestToolkit::styleKeepsFewButtonDrawings()
{
    SKIP_WITHOUT_HEAP_FIGURES();
    tk::keepFewStyleDrawings();
    // Buttons pointed at one after the other, each of its own size: the style
    // draws each one's panel and keeps the drawing for the next paint. Left
    // to itself it kept them all, 4.4 MB here, and up to 10 MiB.
    QImage canvas(480, 60, QImage::Format_ARGB32_Premultiplied);
    const size_t before = heapInUse();
    for (int i = 0; i < 60; ++i) {
        tk::SpeedButton button(nullptr, QStringLiteral("SpeedButton4"), QStringLiteral("Sommaire"));
        // Each width is new, from 300 to 359, so no drawing can be reused. At four bytes a pixel
        // the smallest takes 57,600 bytes, and sixty of them would come to over 3.4 MB, well above
        // the 2 MiB allowed.
        button.resize(300 + i, 48);
        // Marks the button as pointed at without moving a pointer, so that the style draws its
        // raised panel.
        button.setAttribute(Qt::WA_UnderMouse);
        QPainter painter(&canvas);
        button.render(&painter);
    }
    const long kept = heapGrownSince(before);
    // The cache is emptied after the figure is read, so the drawings are counted, and before the
    // check, because a failing QVERIFY2 leaves the function at once.
    QPixmapCache::clear();
    QVERIFY2(kept < 2048 * 1024, qPrintable(QString::number(kept)));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included right after this line for the slots to be found.
QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
