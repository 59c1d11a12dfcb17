// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: its text line by line, its look, and what it keeps from
// one showing to the next.
#include "menu/Aider.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/Toolkit.h"

#include <QApplication>
#include <QPlainTextDocumentLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

using namespace testing;

namespace {
// Opens the help window as the pupil does, with "AIDE".
void pressAide()
{
    // The click only queues part of its effects. Handling the pending events here lets a newly
    // shown window settle its focus, activation and geometry before the caller checks them.
    click(Grandipeti->Button1);
    QCoreApplication::processEvents();
}
} // namespace

// Qt Test runs init and cleanup around each test function, and around each row of a data-driven
// one, so the 51 text rows get 51 fixtures. Text typed or a window moved in one test is therefore
// not seen by the next. Inside a test, pressAide is the way to open the help window, and it needs
// the main menu that init has shown.
class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<ScreenSetFixture>();
        showAndActivate(Grandipeti);
    }
    // Runs after a failed test as well, so a check that returns early leaves no fixture behind for
    // the next one.
    void cleanup() { m_fixture.reset(); }

    void helpTextLineByLine_data();
    void helpTextLineByLine();
    void longLinesWrap();
    void windowLook();
    void enterRightAfterAideCloses();
    void okHidesAndEditsAreKept();
    void centredAtTheFirstShowingOnly();
    void aideWhileVisibleBringsItToTheFront();

private:
    std::unique_ptr<ScreenSetFixture> m_fixture;
};

void TestHelp::helpTextLineByLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");

    const auto row = [](int line, const QString& text) {
        QTest::addRow("line %d", line) << line << text;
    };
    const QString reward = QStringLiteral("A chaque bonne réponse , tu gagnes un Grandipeti.");
    row(1, QString(44, QLatin1Char(' ')) + QStringLiteral("Grandipeti 1.0"));
    row(2, "");
    row(3, "Il y a trois exercices :");
    row(4, "");
    row(5, "1°: Est ce une majuscule ou une minuscule ?");
    row(6, QString(70, QLatin1Char('-')));
    row(7, "Trés facile.");
    row(8, "Tu dois simplement deviner si la lettre affichée est une majuscule ");
    row(9, "ou une minuscule. Tu peux choisir deux types d'écriture");
    row(10, "-Lettres comme dans les livres");
    row(11, "ou");
    row(12, "-Lettres comme grand-père (plus difficile)");
    row(13, "Tu peux aussi écrire (au clavier) la lettre de ton choix.");
    row(14, "");
    row(15, reward);
    row(16, "");
    row(17, "2°: Trouvez la majuscule ou la minuscule d'une lettre.");
    // longLinesWrap picks out this line by its number as one that must wrap; lines added or
    // removed above it change that number too.
    row(18, QString(83, QLatin1Char('-')));
    row(19, "Facile.");
    row(20, "Tu dois écrire en majuscule  la lettre qui est affichée en minuscule.");
    row(21, "ou");
    row(22, "Tu dois écrire en minuscule la lettre qui est affichée en majuscule");
    row(23, "Tu peux écrire toi même la lettre.");
    row(24, "Quand tu as tapé au clavier une lettre , click sur Grandipeti pour ");
    row(25, "savoir");
    row(26, "si tu as bien répondu.");
    row(27, reward);
    row(28, "");
    row(29, "3°:Mettre un mot en majuscule ou en minuscule.");
    row(30, QString(75, QLatin1Char('-')));
    row(31, "Aprés un click sur \"Nouveau mot\" :");
    row(32, "Tu dois écrire en majuscule le mot affiché en minuscule");
    row(33, "ou");
    row(34, "Tu dois écrire en minuscule le mot affiché en majuscule.");
    row(35, "");
    row(36, "Click sur Grandipeti pour savoir si tu as bien répondu.");
    row(37, reward);
    row(38, "");
    row(39, "4°:Corriger la phrase.");
    row(40, QString(33, QLatin1Char('-')));
    row(41, "Aprés un click sur nouvelle phrase :");
    row(42, "Une nouvelle phrase s'affiche.");
    row(43, "Tu dois corriger cette phrase en rajoutant des lettres");
    row(44, "majuscules quand c'est nécessaire.");
    row(45, "Il faut savoir que :");
    row(46, "-Une phrase commençe toujours par une lettre majuscule.");
    row(47, "-Un nom propre commençe toujours avec une majuscule (Nom , Ville)");
    row(48, "Si tu ne sais pas , c'est le moment d'ouvrir le dictionnaire.");
    row(49, reward);
    row(50, "");
    row(51, "Allez...Maintenant...Au travail.");
}

void TestHelp::helpTextLineByLine()
{
    QFETCH(int, line);
    QFETCH(QString, text);

    // What the box shows, not only what it holds.
    const QStringList shown = OKBottomDlg1->Memo1->toPlainText().split(QLatin1Char('\n'));
    // The size comes first because at() must not be given an index out of range. It also catches a
    // line break after the last line, which would make 52 pieces.
    QCOMPARE(shown.size(), 51);
    QCOMPARE(shown.at(line - 1), text);
    // The other tests read the text through lines(), so it has to agree with the plain text, line
    // for line.
    QCOMPARE(OKBottomDlg1->Memo1->lines().at(line - 1), text);
}

void TestHelp::longLinesWrap()
{
    pressAide();
    QTextDocument* document = OKBottomDlg1->Memo1->document();
    // The cast gives null for any other kind of document layout, and the lambda below needs this
    // one to lay out single blocks.
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
    QVERIFY(layout);
    // Block numbers start at 0, hence line - 1. The plain text layout works lazily: a block not
    // yet laid out may have no screen lines, and would pass for one that does not wrap, so its
    // layout is forced before counting.
    auto screenLines = [&](int line) {
        const QTextBlock block = document->findBlockByNumber(line - 1);
        layout->ensureBlockLayout(block);
        return block.layout()->lineCount();
    };
    // Every line wider than the box goes on over more than one screen line;
    // the rule of 83 hyphens is one of them.
    const QFontMetrics metrics(OKBottomDlg1->Memo1->font());
    // The document margin lies on both sides of the text. With a margin of 4, a viewport 350
    // pixels wide leaves 342 for the letters.
    const qreal room = OKBottomDlg1->Memo1->viewport()->width() - 2 * document->documentMargin();
    for (int line = 1; line <= 51; ++line) {
        const QString text = OKBottomDlg1->Memo1->lines().at(line - 1);
        // The comparison works both ways: a wide line that stays on one screen line fails, and so
        // does a narrow one that is broken. An empty line has width 0 and one screen line, so both
        // sides are false.
        QCOMPARE(screenLines(line) > 1, metrics.horizontalAdvance(text) > room);
    }
    // If wrapping were off and the box wide enough, the loop would pass with false on both sides
    // for every line. This makes sure that at least one line wraps.
    QVERIFY(screenLines(18) > 1);
    QVERIFY(!OKBottomDlg1->Memo1->horizontalScrollBar()->isVisible());
    QVERIFY(OKBottomDlg1->Memo1->verticalScrollBar()->isVisible());
}

void TestHelp::windowLook()
{
    tk::Form* help = OKBottomDlg1;
    QCOMPARE(help->windowTitle(), QStringLiteral("AIDE"));
    QCOMPARE(help->size(), QSize(410, 214));
    // Equal smallest and largest sizes keep the window from being resized.
    QCOMPARE(help->minimumSize(), help->maximumSize());
    const Qt::WindowFlags flags = help->windowFlags();
    // The mask holds four hints, and the result is zero only when all of them are absent.
    QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(help->palette().color(QPalette::Window), tk::desktopColour());
    QCOMPARE(help->font().family(), tk::face::comic);
    QCOMPARE(help->font().pixelSize(), 11);

    // Direct children only, which leaves out the text box's own viewport and scroll bars. Qt keeps
    // children in stacking order, lowest first, so the list also shows that the bevel lies under
    // the text box.
    QStringList order;
    for (QWidget* w : help->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        order << w->objectName();
    QCOMPARE(order, QStringList({"Bevel1", "OKBtn", "Memo1"}));
    // The bevel frames the text box with 8 pixels on each side: it spans 8 to 401 across and the
    // box 16 to 393; downwards it is 8 to 169 against 16 to 161.
    QCOMPARE(child(help, "Bevel1")->geometry(), QRect(8, 8, 393, 161));
    QCOMPARE(OKBottomDlg1->OKBtn->geometry(), QRect(170, 180, 75, 25));
    QCOMPARE(OKBottomDlg1->Memo1->geometry(), QRect(16, 16, 377, 145));
    QCOMPARE(OKBottomDlg1->OKBtn->text(), QStringLiteral("OK"));
    QVERIFY(OKBottomDlg1->OKBtn->isDefault());
    QCOMPARE(OKBottomDlg1->OKBtn->modalResult(), int(tk::Form::ModalOk));
    QVERIFY(!OKBottomDlg1->Memo1->isReadOnly());
    // With 0 the length is not limited: okHidesAndEditsAreKept types into the full text and
    // expects the letters to land.
    QCOMPARE(OKBottomDlg1->Memo1->maxLength(), 0);
    QCOMPARE(OKBottomDlg1->Memo1->font().family(), tk::face::comic);
    QCOMPARE(OKBottomDlg1->Memo1->font().pixelSize(), 11);

    // "OK" first in the tab order, then the text box.
    pressAide();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(OKBottomDlg1->OKBtn));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(OKBottomDlg1->Memo1));
    // Tab leaves the text box instead of typing a tab into it, and with two stops the focus comes
    // back to "OK".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(OKBottomDlg1->OKBtn));
}

void TestHelp::enterRightAfterAideCloses()
{
    pressAide();
    QVERIFY(OKBottomDlg1->isVisible());
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(OKBottomDlg1));
    // The key goes to whatever has the focus, not to "OK" by name, so the test also fails if
    // opening the window puts the focus elsewhere.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(OKBottomDlg1->isHidden());
    QVERIFY(Grandipeti->isVisible());
}

void TestHelp::okHidesAndEditsAreKept()
{
    tk::Memo* memo = OKBottomDlg1->Memo1;
    pressAide();
    // The pupil clicks into the text at its very start, types, and starts a
    // new line with Enter: the window stays open.
    memo->setFocus();
    // From the start of the text, the typed word and Enter push the old first line down to index
    // 1, which the last check reads.
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memo, QStringLiteral("Bonjour"));
    QTest::keyClick(memo, Qt::Key_Return);
    QVERIFY(OKBottomDlg1->isVisible());
    QCOMPARE(memo->lines().at(0), QStringLiteral("Bonjour"));
    // Scrolling comes after the typing, which can move the view to the caret. The caret is then at
    // position 8, seven letters and a line break, while the view is halfway down, so neither can
    // be restored merely by following the other.
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum() / 2);
    const int scrolled = memo->verticalScrollBar()->value();
    const int caret = memo->textCursor().position();
    const QString edited = memo->toPlainText();
    // A scroll value of 0 would also be found in a box reset to its top, and the later comparison
    // would prove nothing.
    QVERIFY(scrolled > 0);

    click(OKBottomDlg1->OKBtn);
    QVERIFY(OKBottomDlg1->isHidden());

    pressAide();
    QVERIFY(OKBottomDlg1->isVisible());
    QCOMPARE(memo->toPlainText(), edited);
    QCOMPARE(memo->textCursor().position(), caret);
    QCOMPARE(memo->verticalScrollBar()->value(), scrolled);
    // The 51 lines of the help text and the one added by Enter.
    QCOMPARE(memo->lines().size(), 52);
    QCOMPARE(memo->lines().at(1), QString(44, QLatin1Char(' ')) + QStringLiteral("Grandipeti 1.0"));
}

void TestHelp::centredAtTheFirstShowingOnly()
{
    pressAide();
    const QPoint screenCentre = OKBottomDlg1->screen()->geometry().center();
    const QPoint centre = OKBottomDlg1->frameGeometry().center();
    // QRect::center() rounds to whole pixels, so a difference of up to 2 in each direction still
    // counts as centred.
    QVERIFY2(qAbs(centre.x() - screenCentre.x()) <= 2 && qAbs(centre.y() - screenCentre.y()) <= 2,
             qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));

    // Moved by its title bar, closed, shown again: where it was left.
    OKBottomDlg1->move(30, 40);
    // The position is read back, not taken as 30,40, because the window system may have placed the
    // window a little differently.
    const QPoint moved = OKBottomDlg1->pos();
    click(OKBottomDlg1->OKBtn);
    activate(Grandipeti);
    pressAide();
    QCOMPARE(OKBottomDlg1->pos(), moved);
}

void TestHelp::aideWhileVisibleBringsItToTheFront()
{
    pressAide();
    // A click on the main menu puts it in front; the help window stays open
    // behind it.
    activate(Grandipeti);
    QVERIFY(OKBottomDlg1->isVisible());
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Grandipeti));
    pressAide();
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(OKBottomDlg1));
    // Counts the top-level windows by object name, hidden ones too, so a second help window made
    // by the second click would give 2.
    int helpWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        helpWindows += w->objectName() == QLatin1String("OKBottomDlg1");
    QCOMPARE(helpWindows, 1);
}

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
