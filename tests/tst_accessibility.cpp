// SPDX-License-Identifier: GPL-3.0-or-later
// What the toolkit's widgets tell assistive technology, read through the
// accessible interfaces Qt's bridge to the desktop reads: the role, a name
// that follows the text, a Press that takes the click's own road, text
// inserted through the same key filter and maximum length as typed keys.
// The bus itself is read by tests/e2e/accessibility.py.
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/Toolkit.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QtTest>

using namespace testing;

namespace {
// Ends the run when Qt has no interface for the object, so callers may use the result unchecked.
// The interface belongs to Qt, which keeps one per object: it must not be deleted here.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// Asks the interface again at each call, so a test that changes a caption between two calls
// compares the name as it stands now.
QString nameOf(QObject* object)
{
    return accessible(object)->text(QAccessible::Name);
}

// An object with no action interface gives an empty list, so "contains Press" reads as false for
// it instead of following a null pointer.
QStringList actionsOf(QObject* object)
{
    QAccessibleActionInterface* actions = accessible(object)->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

// The action interface is used unchecked, so the object must have one. The disabled rows of
// pressTakesTheClicksRoad come through here too: a disabled widget has to keep its interface even
// though it no longer lists Press.
void press(QObject* object)
{
    accessible(object)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Letters and the backspace go through, as in the exercises' answer boxes.
void lettersOnly(QChar& key)
{
    // Plain ASCII ranges: an accented letter such as 'é' is refused like a digit, and so is the
    // '\r' of a line break.
    const bool letter = (key >= QLatin1Char('a') && key <= QLatin1Char('z')) ||
                        (key >= QLatin1Char('A') && key <= QLatin1Char('Z'));
    // The key is passed by reference, and writing kNoInsert into it is how a hook refuses it.
    // Character 8, the backspace, is left as it is so that erasing still works.
    if (!letter && key != QChar(8))
        key = QChar(tk::Memo::kNoInsert);
}
} // namespace

// Each data row runs between its own init() and cleanup(), so no row sees the widgets or errors of
// another. The test widgets are made by make() or directly in window(), and are then questioned
// through the helpers above.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    // Runs once, ahead of all rows. Qt keeps the interface it first makes for an object, so the
    // toolkit's own must be installed before any test asks for one.
    void initTestCase() { tk::installAccessibility(); }
    // Runs before each data row, not only once per test function. windowsNameWhatTheyShow replaces
    // this fixture by one built with the default argument.
    void init() { m_fixture = std::make_unique<ScreenSetFixture>(false); }
    void cleanup()
    {
        // The window goes first, the reverse of the order of making, so the fixture is still there
        // while the widgets are torn down.
        m_window.reset();
        m_fixture.reset();
    }

    void widgetsTellWhatTheyAre_data();
    void widgetsTellWhatTheyAre();
    void namesFollowTheText_data();
    void namesFollowTheText();
    void pressTakesTheClicksRoad_data();
    void pressTakesTheClicksRoad();
    void insertedTextTakesTheKeysRoad_data();
    void insertedTextTakesTheKeysRoad();
    void replacingAndErasing_data();
    void replacingAndErasing();
    void textAndCaretAreRead();
    void aLineIsOneRunOfAttributes_data();
    void aLineIsOneRunOfAttributes();
    void choiceTellsWhichIsOn();
    void windowsNameWhatTheyShow_data();
    void windowsNameWhatTheyShow();

private:
    // Called several times within one test, for the parent of each widget and then to show it, and
    // the tests count on getting the same form each time until cleanup() resets m_window.
    tk::Form* window() { return plainForm(m_window); }
    // A widget of the given kind in the test window, as the windows make them.
    QWidget* make(const QString& kind);

    // Declared before m_window so that, should both still be set when the test object is
    // destroyed, the window is again the first to go.
    std::unique_ptr<ScreenSetFixture> m_fixture;
    std::unique_ptr<tk::Form> m_window;
};

// The kinds are the strings of the data tables, so a kind renamed here must be renamed there too.
// An unknown one ends in qFatal, which does not return; that is why no value follows it.
QWidget* TestAccessibility::make(const QString& kind)
{
    if (kind == QLatin1String("clickable panel")) {
        auto* panel = new tk::Panel(window(), QStringLiteral("Panel3"));
        panel->setCaption(QStringLiteral("MAJUSCULE"));
        // Empty, but its presence matters: the table expects a Button with a Press action here,
        // and StaticText without one for the captioned panel, which has no handler.
        panel->onClick = [] {};
        return panel;
    }
    if (kind == QLatin1String("captioned panel")) {
        auto* panel = new tk::Panel(window(), QStringLiteral("Panel1"));
        // The spaces on both sides are there to be dropped: the expected name is "Exercice".
        panel->setCaption(QStringLiteral("  Exercice  "));
        return panel;
    }
    // Neither caption nor handler, the case of a panel that only holds others: its role is Pane
    // and its name is empty.
    if (kind == QLatin1String("bare panel"))
        return new tk::Panel(window(), QStringLiteral("Panel2"));
    if (kind == QLatin1String("clickable image")) {
        auto* image = new tk::Image(window(), QStringLiteral("Image1"));
        // A picture has no text to take a name from, so it is given one by hand.
        image->setAccessibleName(QStringLiteral("QUITTER"));
        image->onClick = [] {};
        return image;
    }
    // Named like the clickable image but without a handler, which makes the expected role Graphic
    // instead of Button.
    if (kind == QLatin1String("picture")) {
        auto* image = new tk::Image(window(), QStringLiteral("Image3"));
        image->setAccessibleName(tokensWonSaid(1));
        return image;
    }
    if (kind == QLatin1String("label"))
        return new tk::Label(window(), QStringLiteral("Label6"), QStringLiteral("Ta réponse :"));
    if (kind == QLatin1String("text box")) {
        auto* box = new tk::Memo(window(), QStringLiteral("Memo2"));
        box->setAccessibleName(QStringLiteral("Ta réponse"));
        return box;
    }
    if (kind == QLatin1String("strip button"))
        return new tk::SpeedButton(window(), QStringLiteral("SpeedButton4"),
                                   QStringLiteral("Sommaire"));
    // The '&' marks the access key and is not part of the text: the name must read "Oui".
    if (kind == QLatin1String("push button"))
        return new tk::Button(window(), QStringLiteral("Button1"), QStringLiteral("&Oui"));
    if (kind == QLatin1String("window"))
        return window();
    if (kind == QLatin1String("dialog")) {
        // The same form as for "window"; the fixed dialog frame alone must turn its role from
        // Window into Dialog.
        window()->setFixedDialogFrame(QSize(200, 100));
        return window();
    }
    qFatal("no widget kind %s", qPrintable(kind));
}

// Roles are stored as int and cast back to int in the test, so both sides of the comparison have
// one type. An empty QString() as name means the widget must have none.
void TestAccessibility::widgetsTellWhatTheyAre_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pressable");

    QTest::newRow("menu entry") << "clickable panel" << int(QAccessible::Button) << "MAJUSCULE"
                                << true;
    QTest::newRow("panel showing a caption")
        << "captioned panel" << int(QAccessible::StaticText) << "Exercice" << false;
    QTest::newRow("panel holding others")
        << "bare panel" << int(QAccessible::Pane) << QString() << false;
    QTest::newRow("picture clicked")
        << "clickable image" << int(QAccessible::Button) << "QUITTER" << true;
    QTest::newRow("picture shown")
        << "picture" << int(QAccessible::Graphic) << tokensWonSaid(1) << false;
    QTest::newRow("label") << "label" << int(QAccessible::StaticText) << "Ta réponse :" << false;
    QTest::newRow("text box") << "text box" << int(QAccessible::EditableText) << "Ta réponse"
                              << false;
    QTest::newRow("strip button") << "strip button" << int(QAccessible::Button) << "Sommaire"
                                  << true;
    QTest::newRow("push button, access key left out")
        << "push button" << int(QAccessible::Button) << "Oui" << true;
    QTest::newRow("window") << "window" << int(QAccessible::Window) << "W" << false;
    QTest::newRow("dialog") << "dialog" << int(QAccessible::Dialog) << "W" << false;
}

void TestAccessibility::widgetsTellWhatTheyAre()
{
    QFETCH(QString, kind);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(bool, pressable);

    QWidget* widget = make(kind);
    QAccessibleInterface* iface = accessible(widget);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // Compared both ways: a widget that cannot be clicked must not offer Press, just as a
    // clickable one must.
    QCOMPARE(actionsOf(widget).contains(QAccessibleActionInterface::pressAction()), pressable);
}

// The two lists go in pairs, names[i] being expected after texts[i] is set. They must be of equal
// length, since the test loops over texts and indexes names.
void TestAccessibility::namesFollowTheText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("names");

    // The leading spaces that place the text on screen are left out of the name. The empty text in
    // between checks that the old name does not linger and that a later text brings a name back.
    QTest::newRow("feedback label")
        << "label"
        << QStringList{"Bravo...Bonne réponse !", "         Beurkkk....", "", "en Minuscule"}
        << QStringList{"Bravo...Bonne réponse !", "Beurkkk....", "", "en Minuscule"};
    // The name set by hand beforehand must give way to the caption as soon as that changes.
    QTest::newRow("label with a name given once")
        << "label given a name" << QStringList{"majuscule", "minuscule"}
        << QStringList{"majuscule", "minuscule"};
    QTest::newRow("answer panel") << "clickable panel" << QStringList{"MINUSCULE", "MAJUSCULE"}
                                  << QStringList{"MINUSCULE", "MAJUSCULE"};
    // The text follows the prefix after " : ", so "A" gives "Lettre : A"; with no text the prefix
    // stands alone, without its colon.
    QTest::newRow("letter box") << "box named after its text" << QStringList{"A", "", "7", "b"}
                                << QStringList{"Lettre : A", "Lettre", "Lettre : 7", "Lettre : b"};
    // The line break becomes a space in the name only; the text interface must still give it back
    // as '\n'.
    QTest::newRow("sentence on two lines")
        << "box named after its text" << QStringList{"le chat\nde paul"}
        << QStringList{"Lettre : le chat de paul"};
}

void TestAccessibility::namesFollowTheText()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, names);

    QWidget* widget = nullptr;
    if (kind == QLatin1String("box named after its text")) {
        auto* box = new tk::Memo(window(), QStringLiteral("Memo1"));
        tk::nameAfterText(box, QStringLiteral("Lettre"));
        widget = box;
    } else if (kind == QLatin1String("label given a name")) {
        widget = make(QStringLiteral("label"));
        // A name unlike any caption of the row, so that one left in place would show in the first
        // comparison.
        widget->setAccessibleName(QStringLiteral("Label3"));
    } else {
        widget = make(kind);
    }
    // The interface is made before the changes, as the bridge makes it.
    accessible(widget);
    // The last branch uses its cast unchecked: a kind added to the table must be a label, a panel
    // or a Memo.
    for (int i = 0; i < texts.size(); ++i) {
        if (auto* label = qobject_cast<tk::Label*>(widget))
            label->setCaption(texts[i]);
        else if (auto* panel = qobject_cast<tk::Panel*>(widget))
            panel->setCaption(texts[i]);
        else
            qobject_cast<tk::Memo*>(widget)->setText(texts[i]);
        // The name is compared with its trimmed or prefixed form, but the text interface, where
        // the widget has one, with the raw text: "         Beurkkk...." keeps its spaces there.
        QCOMPARE(nameOf(widget), names[i]);
        if (QAccessibleTextInterface* text = accessible(widget)->textInterface())
            QCOMPARE(text->text(0, text->characterCount()), texts[i]);
    }
}

void TestAccessibility::pressTakesTheClicksRoad_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("panel") << "clickable panel" << true;
    QTest::newRow("panel disabled") << "clickable panel" << false;
    QTest::newRow("image") << "clickable image" << true;
    QTest::newRow("image disabled") << "clickable image" << false;
}

// The pointer's click is the yardstick: the same widget is clicked and then pressed, and both must
// give the same count and the same reported errors, enabled or not.
void TestAccessibility::pressTakesTheClicksRoad()
{
    QFETCH(QString, kind);
    QFETCH(bool, enabled);

    QWidget* widget = make(kind);
    // mouseClick aims at the widget's centre when given no position, so the widget needs a real
    // size.
    widget->resize(60, 30);
    int clicks = 0;
    // The click handler fails as a handler may: the error is reported the
    // way a click's is, and goes no further.
    auto handler = [&] {
        // Counted before the throw, so a click whose handler fails still counts as one.
        ++clicks;
        throw tk::Error(QStringLiteral("Impossible d'ouvrir le fichier Mon.bmp"));
    };
    if (auto* panel = qobject_cast<tk::Panel*>(widget))
        panel->onClick = handler;
    else
        qobject_cast<tk::Image*>(widget)->onClick = handler;
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    widget->setEnabled(enabled);

    QTest::mouseClick(widget, Qt::LeftButton);
    const int byPointer = clicks;
    // Taken before the press, so that the second takeErrors() tells of the press alone.
    const QStringList byPointerErrors = m_fixture->takeErrors();

    clicks = 0;
    QCOMPARE(actionsOf(widget).contains(QAccessibleActionInterface::pressAction()), enabled);
    // Also done when Press is not listed: a request to a disabled widget must come to nothing.
    press(widget);
    // Carried out on the next turn of the event loop: a click may open a
    // modal box, which must not hold assistive technology's request.
    QCOMPARE(clicks, 0);
    QCoreApplication::processEvents();
    QCOMPARE(clicks, byPointer);
    // Needed besides the comparison with the pointer, which would also hold if neither road
    // worked: 0 equals 0.
    QCOMPARE(clicks, enabled ? 1 : 0);
    QCOMPARE(m_fixture->takeErrors(), byPointerErrors);
}

// A maxLength of 0 sets no limit. The column "at" is both the caret's place in all three boxes and
// the offset handed to insertText.
void TestAccessibility::insertedTextTakesTheKeysRoad_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letters through") << 6 << true << false << "" << 0 << "chat"
                                     << "chat";
    // Each character is judged by itself: '1', '-' and the space are dropped and the letters
    // around them close up to "chat".
    QTest::newRow("digit, dash and space refused") << 6 << true << false << "" << 0 << "c1h-a t"
                                                   << "chat";
    // Eight letters for six places: the first six go in and "gh" is lost, instead of the whole
    // text being refused.
    QTest::newRow("no room past the maximum length") << 6 << true << false << "" << 0 << "abcdefgh"
                                                     << "abcdef";
    QTest::newRow("one letter box") << 1 << true << false << "" << 0 << "Ab"
                                    << "A";
    QTest::newRow("in the middle, at the caret") << 0 << true << false << "ac" << 1 << "b"
                                                 << "abc";
    QTest::newRow("line break refused by the filter") << 0 << true << false << "" << 0 << "le\nchat"
                                                      << "lechat";
    QTest::newRow("line break where nothing filters")
        << 0 << false << false << "" << 0 << "le\nchat"
        << "le\nchat";
    // Offset 3 is the end of "mot", a valid place to insert, so only the read-only state can keep
    // the "s" out.
    QTest::newRow("read-only box") << 0 << false << true << "mot" << 3 << "s"
                                   << "mot";
}

void TestAccessibility::insertedTextTakesTheKeysRoad()
{
    QFETCH(int, maxLength);
    QFETCH(bool, filtered);
    QFETCH(bool, readOnly);
    QFETCH(QString, initial);
    QFETCH(int, at);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);

    // Three boxes alike: one typed into key by key, one given the text
    // through assistive technology, one by an input method. All come to the
    // same text, and their key hooks saw the same keys.
    QStringList seen[3];
    tk::Memo* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new tk::Memo(window(), QStringLiteral("Memo%1").arg(i + 1));
        boxes[i]->setMaxLength(maxLength);
        boxes[i]->setText(initial);
        boxes[i]->setReadOnly(readOnly);
        // The hooks hold a reference to the local array seen while the boxes live on until
        // cleanup(), so no key may reach them once the test has returned. The index is copied
        // because it changes with the loop.
        boxes[i]->onKeyPress = [&seen, i, filtered](QChar& key) {
            // Noted before the filter can change it: the lists compare the keys that arrived,
            // refused ones included.
            seen[i] << QString(key);
            if (filtered)
                lettersOnly(key);
        };
        // textCursor() returns a copy; moving it does nothing to the box until it is handed back
        // with setTextCursor().
        QTextCursor cursor = boxes[i]->textCursor();
        cursor.setPosition(at);
        boxes[i]->setTextCursor(cursor);
    }
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));

    // Enter is typed as '\r', while the other two boxes are given the text with its '\n'. As the
    // key lists must match, their hooks have to be shown a break as the same key.
    QString keys = inserted;
    keys.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    typeText(boxes[0], keys);
    accessible(boxes[1])->editableTextInterface()->insertText(at, inserted);
    // A commit string carries no offset of its own here: it goes in at the caret, which is why the
    // caret was placed in every box.
    QInputMethodEvent composed;
    composed.setCommitString(inserted);
    QApplication::sendEvent(boxes[2], &composed);

    for (tk::Memo* box : boxes)
        QCOMPARE(box->text(), expected);
    QCOMPARE(seen[1], seen[0]);
    QCOMPARE(seen[2], seen[0]);
    // The caret must also end where typing leaves it: "b" put into "ac" at 1 leaves it at 2.
    QCOMPARE(accessible(boxes[1])->textInterface()->cursorPosition(),
             boxes[0]->textCursor().position());
}

// The range runs from start up to, but not including, end: erasing 1 to 3 in "chat" takes out "ha"
// and leaves "ct".
void TestAccessibility::replacingAndErasing_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("backspaceRefused");
    QTest::addColumn<QString>("expected");

    QTest::newRow("word replaced") << "chat" << 0 << 4 << "CHAT" << false << "CHAT";
    QTest::newRow("replacement filtered") << "chat" << 0 << 4 << "C1AT" << false << "CAT";
    // With nothing left to put in, the old text must not be erased either.
    QTest::newRow("replacement all refused, the text stays")
        << "chat" << 0 << 4 << "12" << false << "chat";
    // All six places are taken, but replacing 'f' frees one: 'g' goes in, 'h' finds no room, and
    // "abcdeg" remains.
    QTest::newRow("replacement in a full box") << "abcdef" << 5 << 6 << "gh" << false << "abcdeg";
    QTest::newRow("erased") << "chat" << 1 << 3 << "" << false << "ct";
    // An empty replacement passes the key hook as a backspace, so a hook that refuses that key
    // keeps the text whole.
    QTest::newRow("erasing refused by the key hook") << "chat" << 1 << 3 << "" << true << "chat";
}

void TestAccessibility::replacingAndErasing()
{
    QFETCH(QString, initial);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, replacement);
    QFETCH(bool, backspaceRefused);
    QFETCH(QString, expected);

    auto* box = new tk::Memo(window(), QStringLiteral("Memo2"));
    box->setMaxLength(6);
    box->setText(initial);
    int changes = 0;
    // Hooked up after the initial text is set, so that filling the box cannot count as a change.
    // Rows whose text stays must leave the counter at 0.
    box->onChange = [&] { ++changes; };
    box->onKeyPress = [&](QChar& key) {
        // A backspace refused here stays refused, since lettersOnly lets through only letters and
        // character 8.
        if (key == QChar(8) && backspaceRefused)
            key = QChar(tk::Memo::kNoInsert);
        lettersOnly(key);
    };
    accessible(box)->editableTextInterface()->replaceText(start, end, replacement);
    QCOMPARE(box->text(), expected);
    // The change handler runs as for typing: once per character that went in.
    QCOMPARE(changes > 0, expected != initial);
}

void TestAccessibility::textAndCaretAreRead()
{
    auto* box = new tk::Memo(window(), QStringLiteral("Memo1"));
    box->setText(QStringLiteral("Le chat de Paul"));
    QAccessibleTextInterface* text = accessible(box)->textInterface();
    QVERIFY(text);
    // 2 + 4 + 2 + 4 letters and three spaces make 15, which is also the end offset of the
    // selection of "Paul" below.
    QCOMPARE(text->characterCount(), 15);
    QCOMPARE(text->text(3, 7), QStringLiteral("chat"));
    text->setCursorPosition(8);
    // Read from the box as well as from the interface: an interface that only remembered the
    // offset would pass the second check but not this one.
    QCOMPARE(box->textCursor().position(), 8);
    QCOMPARE(text->cursorPosition(), 8);
    text->setSelection(0, 11, 15);
    // -1 is no valid offset, so a selection() that filled in nothing would be caught.
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(text->selectionCount(), 1);
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("Paul"));
    QCOMPARE(start, 11);
    QCOMPARE(end, 15);
    box->setReadOnly(true);
    QVERIFY(accessible(box)->state().readOnly);
    // Both flags are checked because they are separate in the state: a read-only box must gain one
    // and lose the other.
    QVERIFY(!accessible(box)->state().editable);
}

void TestAccessibility::aLineIsOneRunOfAttributes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("a word box") << "text box"
                                << "LUNDI";
    QTest::newRow("a one-letter answer") << "text box"
                                         << "K";
    QTest::newRow("a sentence") << "text box"
                                << "le chat de paul dort";
    QTest::newRow("a label") << "label"
                             << "Tu as gagné un Grandipeti";
}

// A screen reader reads a line run by run of its text attributes: a run
// that stopped short would leave out the line's last letter.
void TestAccessibility::aLineIsOneRunOfAttributes()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QWidget* widget = make(kind);
    // The other branch casts without a check, so this table may hold only "text box" and "label"
    // kinds.
    if (auto* box = qobject_cast<tk::Memo*>(widget))
        box->setText(text);
    else
        static_cast<tk::Label*>(widget)->setCaption(text);
    QAccessibleTextInterface* read = accessible(widget)->textInterface();
    QVERIFY(read);
    // Each offset is asked, the last letter's too: in "LUNDI", offset 4 must give the run 0 to 5
    // just as offset 0 does.
    for (int offset = 0; offset < int(text.size()); ++offset) {
        int start = -1;
        int end = -1;
        // The attributes themselves are expected to be empty; what matters is the start and end
        // they are said to cover.
        QCOMPARE(read->attributes(offset, &start, &end), QString());
        QCOMPARE(read->text(start, end), text);
    }
}

void TestAccessibility::choiceTellsWhichIsOn()
{
    auto* book = new tk::SpeedButton(window(), QStringLiteral("SpeedButton2"),
                                     QStringLiteral("Lettres comme dans les livres"));
    auto* grandfather = new tk::SpeedButton(window(), QStringLiteral("SpeedButton3"),
                                            QStringLiteral("Lettres comme Grand-père"));
    // Only this button has a tooltip, so both forms of description are met: the state alone, and
    // the tooltip followed by " : " and the state.
    grandfather->setToolTip(QStringLiteral("Lettres comme grand-père (plus difficile)"));
    // As the exercise windows do: the interface may exist before the mark.
    accessible(book);
    tk::markAsChoice(book);
    tk::markAsChoice(grandfather);
    int clicks = 0;
    QObject::connect(grandfather, &QAbstractButton::clicked, [&] { ++clicks; });

    // Disabling is what tells the choice: both buttons are marked alike, and the disabled one must
    // read as checked, the enabled one as not checked.
    book->setEnabled(false);
    QVERIFY(accessible(book)->state().checkable);
    QVERIFY(accessible(book)->state().checked);
    QVERIFY(!accessible(grandfather)->state().checked);
    QCOMPARE(accessible(book)->text(QAccessible::Description), QStringLiteral("choisi"));
    QCOMPARE(accessible(grandfather)->text(QAccessible::Description),
             QStringLiteral("Lettres comme grand-père (plus difficile) : pas choisi"));
    QCOMPARE(nameOf(grandfather), QStringLiteral("Lettres comme Grand-père"));
    // The choice already made cannot be made again, so its button offers no Press.
    QVERIFY(!actionsOf(book).contains(QAccessibleActionInterface::pressAction()));

    press(grandfather);
    // No turn of the event loop in between: for these buttons the click must have happened by the
    // time press() returns, unlike the panels and images above.
    QCOMPARE(clicks, 1);
}

// Windows and widgets are looked up by object name. The same widget name may have another role
// elsewhere: Image2 is a Graphic in Form1 but a Button in the windows where it checks the answer.
void TestAccessibility::windowsNameWhatTheyShow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    const int button = int(QAccessible::Button);
    const int graphic = int(QAccessible::Graphic);
    QTest::newRow("first star") << "Form1"
                                << "Image3" << graphic << tokensWonSaid(1);
    QTest::newRow("third star") << "Form1"
                                << "Image5" << graphic << tokensWonSaid(3);
    // The stars start at Image3, so star n is Image(n + 2): the third is Image5, and the last
    // depends on kTokens.
    QTest::newRow("last star") << "Form1111" << QStringLiteral("Image%1").arg(kTokens + 2)
                               << graphic << tokensWonSaid(kTokens);
    QTest::newRow("mascot that only shows") << "Form1"
                                            << "Image2" << graphic << "Grandipeti";
    QTest::newRow("mascot checking a letter") << "Form2"
                                              << "Image2" << button << "Vérifier ta réponse";
    QTest::newRow("mascot checking a word") << "Form111"
                                            << "Image2" << button << "Vérifier ta réponse";
    QTest::newRow("mascot checking a sentence") << "Form1111"
                                                << "Image2" << button << "Vérifier ta réponse";
    QTest::newRow("answer panel") << "Form1"
                                  << "Panel4" << button << "MINUSCULE";
    QTest::newRow("menu entry") << "Grandipeti"
                                << "Panel6" << button << "Corriger la phrase";
    QTest::newRow("exit picture") << "Grandipeti"
                                  << "Image1" << button << "QUITTER";
    // The boxes are empty when the windows are made, so their names are the bare prefix without "
    // : ".
    QTest::newRow("empty letter box") << "Form2"
                                      << "Memo1" << int(QAccessible::EditableText) << "Lettre";
    QTest::newRow("empty word box") << "Form111"
                                    << "Memo1" << int(QAccessible::EditableText) << "Mot";
}

void TestAccessibility::windowsNameWhatTheyShow()
{
    QFETCH(QString, window);
    QFETCH(QString, widget);
    QFETCH(int, role);
    QFETCH(QString, name);

    // Reset by itself first: the assignment alone would build the new fixture while the old one
    // was still alive.
    m_fixture.reset();
    m_fixture = std::make_unique<ScreenSetFixture>();
    QWidget* form = nullptr;
    // The windows are found among the application's top-level widgets. Should two share the name,
    // the last one met is taken.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == window)
            form = top;
    // QVERIFY leaves the test function on failure, so the search for the child never starts from a
    // null form.
    QVERIFY(form);
    QWidget* found = child(form, widget.toLatin1().constData());
    QCOMPARE(int(accessible(found)->role()), role);
    QCOMPARE(nameOf(found), name);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
