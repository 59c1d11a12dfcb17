// SPDX-License-Identifier: GPL-3.0-or-later
// The program only reads: a session through the menu, the help window and
// every exercise, up to a right answer in each, leaves the folder it runs in
// byte for byte as it was, with no file added.
#include "format/Text.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Aider.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/Toolkit.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace testing;

namespace {
// Every entry below the folder with its size, time and content digest.
QStringList snapshot(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray digest;
        QFile file(path);
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        entries << QStringLiteral("%1 %2 %3 %4")
                       .arg(QDir(folder).relativeFilePath(path))
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch())
                       .arg(QString::fromLatin1(digest));
    }
    entries.sort();
    return entries;
}

// A click on a menu entry, and the window it shows becoming the active one.
void openFromMenu(QWidget* entry, tk::Form* form)
{
    activate(Grandipeti);
    click(entry);
    activate(form);
}

void typeInto(tk::Memo* memo, const QString& text)
{
    memo->setFocus();
    QTest::keyClicks(memo, text);
}

// Opens an exercise with a typed answer from its menu entry, draws the text
// to answer, types the expected answer, checks it and goes back to the menu.
void answerRightly(QWidget* entry, TypedAnswerFrame* window, ScreenSetFixture& fixture, int draw)
{
    openFromMenu(entry, window);
    fixture.forceDraws({draw});
    click(window->Button2);
    typeInto(window->Memo2, window->Memo3->text());
    click(window->Image2);
    QVERIFY(window->Label6->isVisible());
    QCOMPARE(window->Label6->text(), QStringLiteral("Bravo...Bonne réponse !"));
    click(window->SpeedButton4);
}
} // namespace

class TestWritesNothing : public QObject {
    Q_OBJECT

private slots:
    void aSessionThroughEveryExerciseChangesNoFile();
};

void TestWritesNothing::aSessionThroughEveryExerciseChangesNoFile()
{
    ScreenSetFixture fixture;
    const QDir data(QStringLiteral(GRANDIPETI_DATA_DIR));
    for (const char* name : {"Mot.txt", "adresse.adr", "Mon.bmp", "Moui.bmp", "Mnon.bmp",
                             "Grandioui.bmp", "Grandinon.bmp"})
        QVERIFY(QFile::copy(data.filePath(QString::fromLatin1(name)),
                            fixture.filePath(QString::fromLatin1(name))));
    const QStringList before = snapshot(fixture.path());
    ModalWatcher dialogs([](QWidget* modal) {
        if (auto* ok = modal->findChild<tk::Button*>(QStringLiteral("OKBtn")))
            ok->click();
        else
            modal->close();
    });

    showAndActivate(Grandipeti);
    hover(Grandipeti->Image1);
    hover(Grandipeti->Panel3, QPoint(3, 3));
    click(Grandipeti->Button1);
    OKBottomDlg1->OKBtn->click();

    // Exercise 1: a capital, answered "MAJUSCULE".
    openFromMenu(Grandipeti->Panel1, Form1);
    typeInto(Form1->Memo1, QStringLiteral("G"));
    click(Form1->Panel3);
    QCOMPARE(Form1->Label6->text(), QStringLiteral("Bravo...Bonne réponse !"));
    click(Form1->SpeedButton4);

    // Exercise 2: "b" drawn, answered "B".
    openFromMenu(Grandipeti->Panel2, Form2);
    fixture.forceDraws({1});
    click(Form2->SpeedButton1);
    const QString letter = Form2->Memo1->text();
    typeInto(Form2->Memo2,
             fmt::isAsciiUpper(letter.at(0)) ? fmt::lowerAscii(letter) : fmt::upperAscii(letter));
    click(Form2->Image2);
    QVERIFY(Form2->Label6->isVisible());
    QCOMPARE(Form2->Label6->text(), QStringLiteral("Bravo...Bonne réponse !"));
    click(Form2->SpeedButton4);

    // Exercise 3: the first word of the list, answered; exercise 4: a
    // sentence drawn and corrected.
    answerRightly(Grandipeti->Panel5, Form111, fixture, 0);
    answerRightly(Grandipeti->Panel6, Form1111, fixture, 3);

    QCOMPARE(fixture.errors, QStringList());
    QCOMPARE(snapshot(fixture.path()), before);
}

QTEST_MAIN(TestWritesNothing)
#include "tst_writesnothing.moc"
