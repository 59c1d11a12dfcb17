// SPDX-License-Identifier: GPL-3.0-or-later
// The keys a child presses in the four exercise windows' typing boxes: which
// character code reaches the box's key handler, what the handler makes of
// it, and what lands in the box. Keys reach the handlers as character codes:
// Backspace 8, Enter 13, Escape 27, the letters, and any other key that
// types a character; keys that type nothing (Tab, arrows, Delete) and the
// Ctrl shortcuts are commands and reach no handler.
#include "frame/ExerciseFrame.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Aider.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QtTest>

using namespace testing;

namespace {
constexpr int kNone = -1; // the handler did not run
constexpr int kDropped = 15;

ExerciseFrame* exerciseWindow(int exercise)
{
    switch (exercise) {
    case 1:
        return Form1;
    case 2:
        return Form2;
    case 3:
        return Form111;
    default:
        return Form1111;
    }
}
} // namespace

class TestKeys : public FixtureSuite {
    Q_OBJECT

private slots:
    void keyReachesTheHandler_data();
    void keyReachesTheHandler();
    void enterOnAFocusedButtonClicksIt_data();
    void enterOnAFocusedButtonClicksIt();
};

void TestKeys::keyReachesTheHandler_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seen");       // the code the handler got, or kNone
    QTest::addColumn<int>("kept");       // what it left of it
    QTest::addColumn<QString>("result"); // the box's text after the key, from "b"

    struct Key {
        const char* name;
        int key;
        QString text;
    };
    const Key keys[] = {
        {"a", Qt::Key_A, QStringLiteral("a")},
        {"Z", Qt::Key_Z, QStringLiteral("Z")},
        {"5", Qt::Key_5, QStringLiteral("5")},
        {"e acute", Qt::Key_unknown, QStringLiteral("é")},
        {"space", Qt::Key_Space, QStringLiteral(" ")},
        {"Backspace", Qt::Key_Backspace, QStringLiteral("\b")},
        {"Enter", Qt::Key_Return, QStringLiteral("\r")},
        {"Escape", Qt::Key_Escape, QString(QChar(27))},
        {"Delete", Qt::Key_Delete, QString()},
        {"Left", Qt::Key_Left, QString()},
    };
    struct Box {
        int exercise;
        const char* name;
        bool spaces;
    };
    // Every box a child types into; the sentence answer takes spaces too.
    const Box boxes[] = {{1, "Memo1", false},
                         {2, "Memo1", false},
                         {2, "Memo2", false},
                         {3, "Memo2", false},
                         {4, "Memo2", true}};
    for (const Box& box : boxes)
        for (const Key& k : keys) {
            int seen = kNone;
            int kept = kNone;
            QString result = QStringLiteral("b");
            const bool character = !k.text.isEmpty();
            if (character) {
                seen = k.text.at(0).unicode();
                const bool letter = k.text.at(0).isLetter() && k.text.at(0).unicode() < 0x80;
                const bool passes = letter || seen == 8 || (box.spaces && seen == ' ');
                kept = passes ? seen : kDropped;
                if (seen == 8)
                    result = QString();
                else if (passes)
                    result += k.text;
            }
            QTest::addRow("exercise %d %s %s", box.exercise, box.name, k.name)
                << box.exercise << QString::fromLatin1(box.name) << k.key << k.text << seen << kept
                << result;
        }
}

void TestKeys::keyReachesTheHandler()
{
    QFETCH(int, exercise);
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, seen);
    QFETCH(int, kept);
    QFETCH(QString, result);

    ExerciseFrame* window = exerciseWindow(exercise);
    showAndActivate(Grandipeti);
    showAndActivate(window);
    auto* memo = child<tk::Memo>(window, qPrintable(box));
    memo->setReadOnly(false);
    memo->setMaxLength(8);
    memo->setText(QStringLiteral("b"));
    memo->setFocus();
    QTextCursor end = memo->textCursor();
    end.movePosition(QTextCursor::End);
    memo->setTextCursor(end);

    // Exercise 2 shows its check prompt for every key in the letter box.
    auto* prompt = window->findChild<tk::Label*>(QStringLiteral("Label8"));
    if (prompt)
        prompt->hide();
    int got = kNone;
    int left = kNone;
    bool promptShown = false;
    auto handler = memo->onKeyPress;
    QVERIFY(handler);
    memo->onKeyPress = [&](QChar& c) {
        got = c.unicode();
        handler(c);
        left = c.unicode();
        promptShown = prompt && prompt->isVisible();
    };

    QTest::sendKeyEvent(QTest::Click, memo, Qt::Key(key), text, Qt::NoModifier);

    QCOMPARE(got, seen);
    QCOMPARE(left, kept);
    QCOMPARE(memo->text(), result);
    if (exercise == 2 && box == QLatin1String("Memo1"))
        QCOMPARE(promptShown, seen != kNone);
}

void TestKeys::enterOnAFocusedButtonClicksIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addRow("Return") << int(Qt::Key_Return);
    QTest::addRow("Enter of the keypad") << int(Qt::Key_Enter);
    QTest::addRow("Space") << int(Qt::Key_Space);
}

void TestKeys::enterOnAFocusedButtonClicksIt()
{
    QFETCH(int, key);
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;

    // "AIDE" in the main menu opens the help window.
    showAndActivate(Grandipeti);
    Grandipeti->Button1->setFocus();
    QTest::keyClick(Grandipeti->Button1, Qt::Key(key), modifiers);
    QVERIFY(OKBottomDlg1->isVisible());

    // "Nouveau mot" draws a word.
    m_fixture->writeFile(QStringLiteral("Mot.txt"), "chat\r\n");
    showAndActivate(Form111);
    auto* newWord = Form111->Button2;
    newWord->setFocus();
    QTest::keyClick(newWord, Qt::Key(key), modifiers);
    QCOMPARE(Form111->Memo1->text(), QStringLiteral("chat"));
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
