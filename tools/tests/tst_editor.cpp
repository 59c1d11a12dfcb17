// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' window: its model (remarks beside each line, what the exercise
// boxes will show, refusal, atomic saving, where the files are read from) and
// the window itself driven by the keyboard.
#include "ContentModel.h"
#include "EditorWindow.h"
#include "Preview.h"
#include "SentenceTable.h"
#include "TestFiles.h"
#include "WordsPane.h"
#include "format/DataPlaces.h"

#include "toolkit/Memo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace editor;
using fmt::SentenceRecord;
using testfiles::filesIn;
using testfiles::MountedOver;
using testfiles::readBytes;
using testfiles::SmallDisk;
using testfiles::writeBytes;

// Lets a Mark travel through the QVariant that holds a test row's value, as addColumn and QFETCH
// need. It has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(editor::Mark)

namespace {

// One character over the limit. Its first 40 are the sentence without the exclamation mark, which
// is what the preview row with 41 characters expects.
const QString kLong = QStringLiteral("Le petit chat de Paul dort sous la table!"); // 41

// The bytes of a text as the word file holds them. It is called with text whose characters all
// have a code.
QByteArray cp1252(const QString& text)
{
    QByteArray bytes;
    content::encodeCp1252(text, &bytes);
    return bytes;
}

// The file the tool would write for these sentences, used both as old content and as expected
// content. The findings are dropped, because the tests that use this look only at the bytes. In
// each pair the shown sentence comes first and the corrected one second.
QByteArray sentenceFile(const QList<SentenceRecord>& sentences)
{
    QByteArray bytes;
    content::Findings ignored;
    content::packSentences(sentences, &bytes, &ignored);
    return bytes;
}

// Types text as the keyboard would, accented letters included.
void type(QWidget* widget, const QString& text)
{
    // Qt names letter keys by their capitals, so é is sent as the key with code U+00C9 and the
    // text "é". The text is what the field inserts.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

// The same word count times; 151 of them is a list that draws no remark.
QStringList words(int count, const QString& word = QStringLiteral("chat"))
{
    return QStringList(count, word);
}

// One new word and one new sentence, as a teacher types them.
void typeOneOfEach(ContentModel& model)
{
    model.setWords({QStringLiteral("lapin")});
    model.setSentences({{QStringLiteral("il pleut"), QStringLiteral("Il pleut")}});
}

// After a refused save: both old files byte for byte, nothing left beside
// them, the model still to be saved.
void checkBothOldFilesKept(const QString& folder, const QByteArray& words,
                           const QByteArray& sentences, const ContentModel& model)
{
    // A comparison that fails here returns from this helper only and not from the test, so callers
    // make it their last step.
    QCOMPARE(readBytes(folder + QStringLiteral("/Mot.txt")), words);
    QCOMPARE(readBytes(folder + QStringLiteral("/adresse.adr")), sentences);
    QCOMPARE(filesIn(folder),
             QStringList({QStringLiteral("Mot.txt"), QStringLiteral("adresse.adr")}));
    QVERIFY(model.isModified());
}

// Three lines, the middle one under test: only it is marked, with the remark.
void checkMiddleLine(const QList<content::Findings>& entries, Mark mark, const QString& remark)
{
    // The size comes first because the lines below index up to entry 2. When a check fails only
    // this helper returns, so callers look at currentTestFailed() before going on.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(markOf(entries[0]), Mark::None);
    QCOMPARE(markOf(entries[1]), mark);
    QCOMPARE(markOf(entries[2]), Mark::None);
    QVERIFY2(remarkText(entries[1]).contains(remark), qPrintable(remarkText(entries[1])));
}

// Sets or unsets the variables for one test and puts them back after it.
class Environment {
public:
    // Saves the old value first; after qputenv it could no longer be read.
    void set(const char* name, const QByteArray& value)
    {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name)
    {
        remember(name);
        qunsetenv(name);
    }
    // The user's data folder root/share, the school's root/<school>.
    void dataFoldersIn(const QTemporaryDir& root, const char* school)
    {
        set("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("share"))));
        set("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QString::fromLatin1(school))));
    }
    // Runs at the end of a test, also when a failed check returns early, so the next slot starts
    // from the old surroundings. Tests that make a window declare it after this object, and so the
    // window goes first, while the variables still hold.
    ~Environment()
    {
        for (const auto& [name, value] : m_saved)
            value.isNull() ? qunsetenv(name.constData()) : qputenv(name.constData(), value);
    }

private:
    // Keeps a variable's value from before the test's first change to it.
    void remember(const char* name)
    {
        // A second change to the same variable must not be saved: its value is by then the test's
        // own, and the destructor would put that back.
        for (const auto& saved : m_saved)
            if (saved.first == name)
                return;
        // A null value marks a variable that was not set, so that the destructor removes it
        // instead of leaving it empty.
        m_saved.append(
            {QByteArray(name), qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
    }
    // Name and former value of each variable changed, with one entry per name.
    QList<QPair<QByteArray, QByteArray>> m_saved;
};

} // namespace

// Slots run in the order declared, and a _data slot fills the rows of the slot it is named after.
// Most build a ContentModel and call it directly; the window slots build an EditorWindow, find its
// widgets by type or object name, and send them keys and clicks. Files go to temporary folders,
// and Environment points the data and settings folders there, so that the tester's own lists are
// not touched.
class TestEditor : public QObject {
    Q_OBJECT

private slots:
    void wordRemarksBesideTheirLine_data();
    void wordRemarksBesideTheirLine();
    void wholeWordList_data();
    void wholeWordList();
    void sentenceRemarksBesideTheirLine_data();
    void sentenceRemarksBesideTheirLine();
    void noSentenceIsRefused();
    void shownSentenceFollowsCorrected();
    void sentenceTableShowsTheModel();
    void preview_data();
    void preview();
    void refusalWritesNothing();
    void saveWritesBothFilesAndReadsBack();
    void failedSecondWritePutsTheFirstBack();
    void failedSecondRenamePutsTheFirstBack();
    void fullDiskKeepsBothOldFiles_data();
    void fullDiskKeepsBothOldFiles();
    void neverSavesThroughALink_data();
    void neverSavesThroughALink();
    void oddFilesOpenAsProblems_data();
    void oddFilesOpenAsProblems();
    void changeOnDiskIsNoticed();
    void windowAsksBeforeReplacingAChange();
    void openReadsWhatTheProgramReads_data();
    void openReadsWhatTheProgramReads();
    void overriddenAfterSaving();
    void windowShowsRemarkAndPreviewAsTheTeacherTypes();
    void windowSavesForMe();
    void windowSavesEachSwitchForMe_data();
    void windowSavesEachSwitchForMe();
    void windowTakesEachKeystrokeOfASentence();

private:
    // One folder for the whole run. Three slots use it, each in a subfolder of a different name.
    // The names must stay different, because what a slot leaves there is still present when the
    // next one runs.
    QTemporaryDir m_dir;
};

// ---- Remarks ------------------------------------------------------------------------------

void TestEditor::wordRemarksBesideTheirLine_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<QString>("remark");
    QTest::newRow("a plain word") << "lapin" << Mark::None << "";
    QTest::newRow("capitals") << "LAPIN" << Mark::None << "";
    // Seven letters, of which six are shown. The remark quotes what will be left, "chaton".
    QTest::newRow("cut to six") << "chatons" << Mark::Warning << "montre seulement « chaton »";
    QTest::newRow("an accent") << "élève" << Mark::Warning << "ne peut pas être tapé";
    QTest::newRow("a space") << "le lit" << Mark::Warning << "l'espace";
    QTest::newRow("mixed case") << "Paris" << Mark::Warning << "mélange minuscules et majuscules";
    QTest::newRow("empty line") << "" << Mark::Warning << "ligne vide";
    // The only row that is refused. An é has a code and can be saved, so it draws a warning; ω has
    // none and could not be written to the file.
    QTest::newRow("not in Windows-1252") << "ωmega" << Mark::Refused << "Windows-1252";
}

void TestEditor::wordRemarksBesideTheirLine()
{
    QFETCH(QString, word);
    QFETCH(Mark, mark);
    QFETCH(QString, remark);
    ContentModel model;
    // A model without a sentence is refused for that reason alone, so one good sentence is needed
    // for refused() to depend on the word.
    model.setSentences({{QStringLiteral("le chat"), QStringLiteral("Le chat")}});
    // The word under test stands between two good ones, which shows that its remark lands on its
    // own line and not on a neighbour's.
    model.setWords({QStringLiteral("chat"), word, QStringLiteral("CHIEN")});
    const QList<content::Findings>& entries = model.wordRemarks().entries;
    checkMiddleLine(entries, mark, remark);
    // The checks inside the helper cannot end this test, so it stops here itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(model.refused(), mark == Mark::Refused);
    // The summary asks for a correction before saving exactly when the model is refused; a warning
    // must not bring that sentence up.
    QCOMPARE(model.summary().contains(QStringLiteral("à corriger avant d'enregistrer")),
             mark == Mark::Refused);
}

void TestEditor::wholeWordList_data()
{
    // The rows count what the exercise can draw: the lines that are not empty among the first 151.
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("drawable");
    QTest::addColumn<QString>("whole");
    QTest::newRow("151 words") << words(151) << 151 << "";
    QTest::newRow("3 words") << words(3) << 3 << "seulement 3 lignes";
    // Nine lines lie past the last draw, so 151 can be drawn and not 160.
    QTest::newRow("160 words") << words(160) << 151 << "seules les 151 premières";
    QStringList gaps = words(151);
    gaps[4].clear();
    gaps[150].clear();
    // Two empty lines leave 149 words to draw. The list has its full 151 lines, so there is no
    // remark on the whole; an empty line is remarked on beside itself. Index 150 is the last line
    // drawn, so this also checks the end of the range.
    QTest::newRow("151 lines, 2 empty") << gaps << 149 << "";
    QTest::newRow("none") << QStringList() << 0 << "seulement 0 lignes";
}

void TestEditor::wholeWordList()
{
    QFETCH(QStringList, list);
    QFETCH(int, drawable);
    QFETCH(QString, whole);
    ContentModel model;
    model.setWords(list);
    QCOMPARE(model.drawableWords(), drawable);
    QVERIFY(model.summary().contains(QStringLiteral("tirer %1 mot(s)").arg(drawable)));
    // Checked both ways: a remark that should not be there fails just like one that is missing.
    QCOMPARE(model.wordRemarks().whole.isEmpty(), whole.isEmpty());
    if (!whole.isEmpty())
        QVERIFY2(remarkText(model.wordRemarks().whole).contains(whole),
                 qPrintable(remarkText(model.wordRemarks().whole)));
}

void TestEditor::sentenceRemarksBesideTheirLine_data()
{
    // The corrected sentence comes first in these rows, the other way round from a SentenceRecord.
    // An empty shown sentence means that it follows the corrected one.
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<QString>("remark");
    QTest::newRow("a plain sentence") << "Le chat de Paul dort"
                                      << "" << Mark::None << "";
    // Both texts are too long here, since the shown one follows. The remark gives the length found
    // and the limit.
    QTest::newRow("41 characters") << kLong << "" << Mark::Refused << "41 caractères, 40 au plus";
    // The corrected sentence is short enough and only the teacher's own shown one has 41
    // characters, so the remark has to name that one.
    QTest::newRow("a shown sentence of 41")
        << "Le chat dort" << kLong.toLower() << Mark::Refused << "phrase montrée a 41";
    QTest::newRow("an accent") << "Zoé lit"
                               << "" << Mark::Warning << "ne peut pas être tapée";
    QTest::newRow("no capital") << "le chat dort"
                                << "" << Mark::Warning << "ne commence pas";
    QTest::newRow("nothing to correct") << "Le chat dort"
                                        << "Le chat dort" << Mark::Warning << "rien à corriger";
    // The shown sentence is the teacher's own, as there is no corrected one to follow.
    QTest::newRow("no corrected sentence") << ""
                                           << "le chat" << Mark::Warning << "aucune réponse";
    QTest::newRow("two spaces") << "Le  chat"
                                << "" << Mark::Warning << "espace en trop";
    QTest::newRow("not in Windows-1252") << "Le chat ω"
                                         << "" << Mark::Refused << "Windows-1252";
}

void TestEditor::sentenceRemarksBesideTheirLine()
{
    QFETCH(QString, corrected);
    QFETCH(QString, shown);
    QFETCH(Mark, mark);
    QFETCH(QString, remark);
    ContentModel model;
    model.setSentences({{QStringLiteral("le chat"), QStringLiteral("Le chat")},
                        {QStringLiteral("x"), QStringLiteral("X")},
                        {QStringLiteral("paul dort"), QStringLiteral("Paul dort")}});
    // Sets the corrected sentence, then the shown one, over the placeholder in the middle. Setting
    // an empty shown sentence leaves it following the corrected one.
    model.setCorrected(1, corrected);
    model.setShown(1, shown);
    const QList<content::Findings>& entries = model.sentenceRemarks().entries;
    checkMiddleLine(entries, mark, remark);
    if (QTest::currentTestFailed())
        return;
    // The word list is left empty on purpose. That draws a remark on the whole list but no
    // refusal, so the result here depends on the sentences alone.
    QCOMPARE(model.refused(), mark == Mark::Refused);
}

void TestEditor::noSentenceIsRefused()
{
    ContentModel model;
    // A full, good word list, so that the refusal below can only come from the missing sentences.
    model.setWords(words(151));
    QVERIFY(model.refused());
    // The remark quotes the error of reading past the end of the file, which an empty sentence
    // file would bring about.
    QVERIFY(remarkText(model.sentenceRemarks().whole)
                .contains(QStringLiteral("Lecture au-delà de la fin de fichier")));
    // An inserted line starts out blank. Once it has a corrected sentence the file has something
    // to draw, and the refusal goes away.
    model.insertSentence(0);
    model.setCorrected(0, QStringLiteral("Le chat dort"));
    QVERIFY(!model.refused());
    QCOMPARE(model.drawableSentences(), 1);
}

void TestEditor::shownSentenceFollowsCorrected()
{
    ContentModel model;
    model.insertSentence(0);
    model.setCorrected(0, QStringLiteral("Paul dort à Paris"));
    // Nobody typed this text: it is the corrected sentence in small letters, accents kept.
    QCOMPARE(model.sentence(0).sentence, QStringLiteral("paul dort à paris"));
    // An empty ownShown is how a line says that it follows the corrected sentence.
    QVERIFY(model.sentenceLine(0).ownShown.isEmpty());

    // From here on the shown sentence is the teacher's own, and the change to the corrected one
    // two lines below must leave it alone.
    model.setShown(0, QStringLiteral("paul dors"));
    QCOMPARE(model.sentence(0).sentence, QStringLiteral("paul dors"));
    model.setCorrected(0, QStringLiteral("Paul dort"));
    QCOMPARE(model.sentence(0).sentence, QStringLiteral("paul dors"));

    // Typing the corrected sentence's small letters, or nothing, follows it again.
    model.setShown(0, QStringLiteral("paul dort"));
    QVERIFY(model.sentenceLine(0).ownShown.isEmpty());
    // An own text is set first so that emptying it has something to undo. Afterwards the line
    // follows again, as the new corrected sentence shows.
    model.setShown(0, QStringLiteral("PAUL"));
    model.setShown(0, QString());
    model.setCorrected(0, QStringLiteral("Zoé rit"));
    QCOMPARE(model.sentence(0).sentence, QStringLiteral("zoé rit"));

    // Opening a file keeps a shown sentence of the teacher's own.
    model.setSentences({{QStringLiteral("le chat dort"), QStringLiteral("Le chat dort")},
                        {QStringLiteral("il dort"), QStringLiteral("Le chat dort")}});
    // A file stores both sentences and not whether one follows the other. The model works it out:
    // equal to the small letters means following, anything else is the teacher's own.
    QVERIFY(model.sentenceLine(0).ownShown.isEmpty());
    QCOMPARE(model.sentenceLine(1).ownShown, QStringLiteral("il dort"));
}

void TestEditor::sentenceTableShowsTheModel()
{
    ContentModel model;
    model.setSentences({{QStringLiteral("le chat"), QStringLiteral("Le chat")}});
    // The table keeps no sentences of its own but shows the model it is given, so the model is
    // declared first and outlives it.
    SentenceTable table(&model);
    QCOMPARE(table.rowCount(), 1);
    // These are plain indexes, good only while row 0 stays where it is. Once rows are inserted and
    // removed below, a fresh one is made.
    const QModelIndex shown = table.index(0, SentenceTable::Shown);
    const QModelIndex remarks = table.index(0, SentenceTable::Remarks);
    QVERIFY(table.setData(table.index(0, SentenceTable::Corrected), QStringLiteral("Zoé dort"),
                          Qt::EditRole));
    // The shown sentence is filled in, and looks it.
    QCOMPARE(shown.data().toString(), QStringLiteral("zoé dort"));
    // Italic marks a sentence that was filled in. When the teacher types one, the role below gives
    // no font at all and the cell goes back to the ordinary one.
    QVERIFY(shown.data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(remarks.data().toString().contains(QStringLiteral("ne peut pas être tapée")));
    QVERIFY(remarks.data(Qt::BackgroundRole).isValid());
    // Editing the cell must reach the model as an own shown sentence, not stay in the table.
    QVERIFY(table.setData(shown, QStringLiteral("zoe dort"), Qt::EditRole));
    QCOMPARE(model.sentence(0).sentence, QStringLiteral("zoe dort"));
    QVERIFY(!shown.data(Qt::FontRole).isValid());
    // The remarks column is for reading only. Its flags say so, and setData refuses as well, in
    // case it is called without looking at them.
    QVERIFY(!(table.flags(remarks) & Qt::ItemIsEditable));
    QVERIFY(!table.setData(remarks, QStringLiteral("x"), Qt::EditRole));
    // The rows are changed on the model and not through the table, which has to follow by itself.
    model.insertSentence(1);
    QCOMPARE(table.rowCount(), 2);
    model.removeSentence(0);
    QCOMPARE(table.rowCount(), 1);
    // The filled row was removed and the blank one inserted after it is now row 0, which shows
    // that the right one went.
    QCOMPARE(table.index(0, SentenceTable::Corrected).data().toString(), QString());
}

// ---- Preview ------------------------------------------------------------------------------

void TestEditor::preview_data()
{
    // Each row gives what was typed and what the boxes must show for it. The word columns and the
    // sentence columns are independent of each other.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("wordShown");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QString>("ownShown");
    QTest::addColumn<QString>("sentenceShown");
    QTest::newRow("short") << "chat"
                           << "chat"
                           << "Le chat dort"
                           << ""
                           << "le chat dort";
    QTest::newRow("cut to six") << "chatons"
                                << "chaton"
                                << "Paul lit"
                                << ""
                                << "paul lit";
    // An accent draws a remark, but the preview still shows it, as the exercise would.
    QTest::newRow("accent") << "élève"
                            << "élève"
                            << "Zoé lit"
                            << ""
                            << "zoé lit";
    // The teacher's own shown sentence takes the place of the one derived from "Le chat".
    QTest::newRow("own shown") << "ETE"
                               << "ETE"
                               << "Le chat"
                               << "le chien"
                               << "le chien";
    // Saving refuses this sentence, yet the preview still shows its first 40 characters in small
    // letters, so the teacher sees where it is cut.
    QTest::newRow("41 characters, as the box will hold them")
        << ""
        << "" << kLong << "" << kLong.left(40).toLower();
}

void TestEditor::preview()
{
    QFETCH(QString, word);
    QFETCH(QString, wordShown);
    QFETCH(QString, corrected);
    QFETCH(QString, ownShown);
    QFETCH(QString, sentenceShown);
    ContentModel model;
    // The word is on the second line, so a preview that only ever took the first one would show
    // "lapin".
    model.setWords({QStringLiteral("lapin"), word});
    model.insertSentence(0);
    model.setCorrected(0, corrected);
    model.setShown(0, ownShown);
    QCOMPARE(model.wordPreview(1), wordShown);
    QCOMPARE(model.sentencePreview(0), sentenceShown);

    // The boxes are the exercises' own, in the book and the handwriting face.
    Preview boxes;
    // The same word goes to both boxes, which differ in their typeface.
    boxes.showWord(model.wordPreview(1));
    QCOMPARE(boxes.bookBox()->text(), wordShown);
    QCOMPARE(boxes.handwritingBox()->text(), wordShown);
    // Size and letter height are fixed here because they decide where a text stops fitting. With
    // other values the teacher would see a different cut from the pupil's.
    QCOMPARE(boxes.bookBox()->size(), QSize(265, 65));
    QCOMPARE(boxes.bookBox()->font().pixelSize(), 48);
    QCOMPARE(boxes.bookBox()->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(boxes.handwritingBox()->font().family(), QStringLiteral("Cotillion"));
    // The same two boxes switch from the word exercise to the sentence one, so their size and
    // letter height have to change along with the text.
    boxes.showSentence(model.sentencePreview(0));
    QCOMPARE(boxes.handwritingBox()->text(), sentenceShown);
    QCOMPARE(boxes.handwritingBox()->size(), QSize(609, 45));
    QCOMPARE(boxes.handwritingBox()->font().pixelSize(), 29);
}

// ---- Saving -------------------------------------------------------------------------------

void TestEditor::refusalWritesNothing()
{
    const QString folder = m_dir.filePath(QStringLiteral("refusal"));
    // Old files are needed in the folder: their bytes afterwards show that a refused save touched
    // neither.
    const QByteArray oldWords = cp1252(QStringLiteral("chat\r\nchien\r\n"));
    const QByteArray oldSentences = sentenceFile({{"le chat", "Le chat"}});
    writeBytes(folder + QStringLiteral("/Mot.txt"), oldWords);
    writeBytes(folder + QStringLiteral("/adresse.adr"), oldSentences);

    ContentModel model;
    // Faults in both lists at once. The reasons must name them all, so that the teacher need not
    // save again to learn of the next one.
    model.setWords({QStringLiteral("chat"), QStringLiteral("ωmega")});
    model.insertSentence(0);
    model.setCorrected(0, kLong);
    QStringList reasons;
    QVERIFY(!model.save(folder, &reasons));
    const QString said = reasons.join(QLatin1Char('\n'));
    // The reason says which list and which line, counted from 1: "ωmega" is the second word.
    QVERIFY2(said.contains(QStringLiteral("mots, ligne 2")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Windows-1252")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("40 au plus")), qPrintable(said));
    QCOMPARE(readBytes(folder + QStringLiteral("/Mot.txt")), oldWords);
    QCOMPARE(readBytes(folder + QStringLiteral("/adresse.adr")), oldSentences);
    // The changes are still unsaved, and the window relies on that to know it.
    QVERIFY(model.isModified());

    // A list the program would misread (no sentence) is refused the same way.
    model.setWords({QStringLiteral("chat")});
    model.removeSentence(0);
    QVERIFY(!model.save(folder, &reasons));
    QCOMPARE(readBytes(folder + QStringLiteral("/Mot.txt")), oldWords);
}

void TestEditor::saveWritesBothFilesAndReadsBack()
{
    // Neither level of this folder exists yet, so saving has to make both.
    const QString folder = m_dir.filePath(QStringLiteral("new/grandipeti"));
    ContentModel model;
    // The empty third word is a line like the others. It has to reach the file and come back.
    model.setWords({QStringLiteral("chat"), QStringLiteral("élève"), QString()});
    model.setSentences({{QStringLiteral("le chat"), QStringLiteral("Le chat")},
                        {QStringLiteral("il dort"), QStringLiteral("Paul dort")}});
    QStringList reasons;
    QVERIFY2(model.save(folder, &reasons), qPrintable(reasons.join('\n')));
    QVERIFY(!model.isModified());
    // Three lines, each closed by CRLF. The last four bytes are the end of the second line and the
    // whole of the empty third.
    QCOMPARE(readBytes(folder + QStringLiteral("/Mot.txt")),
             QByteArray("chat\r\n\xE9l\xE8ve\r\n\r\n"));
    const QByteArray sentences = readBytes(folder + QStringLiteral("/adresse.adr"));
    // Records have a fixed size, so the length of the file gives the number of sentences.
    QCOMPARE(sentences.size(), 2 * fmt::kSentenceRecordSize);
    QCOMPARE(sentences, sentenceFile(model.sentences()));
    // After a save the words count as coming from the file just written.
    QCOMPARE(model.wordsSource(), folder + QStringLiteral("/Mot.txt"));
    // No temporary file is left beside them.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QCOMPARE(files, QStringList({QStringLiteral("Mot.txt"), QStringLiteral("adresse.adr")}));

    // A second model, which has only the files to go by, must end up with the same lists.
    ContentModel again;
    again.openFiles(folder + QStringLiteral("/Mot.txt"), folder + QStringLiteral("/adresse.adr"));
    QCOMPARE(again.words(), model.words());
    QCOMPARE(again.sentences(), model.sentences());
    // Saved beside "Paul dort", this is not its small letters, so it comes back as the teacher's
    // own.
    QCOMPARE(again.sentenceLine(1).ownShown, QStringLiteral("il dort"));
    QVERIFY(again.openProblems().isEmpty());
}

// The word list is the first of the two files, so when the second cannot be written the folder
// must look as if nothing had been saved. The case is tried without an old word list and then with
// one.
void TestEditor::failedSecondWritePutsTheFirstBack()
{
    // adresse.adr is a folder here: it cannot be written.
    const QString folder = m_dir.filePath(QStringLiteral("blocked"));
    // Makes a folder with the sentence file's name.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/adresse.adr")));
    ContentModel model;
    model.setWords({QStringLiteral("lapin")});
    model.setSentences({{QStringLiteral("le chat"), QStringLiteral("Le chat")}});
    QStringList reasons;

    QVERIFY(!model.save(folder, &reasons));
    // There was no word list before, so putting things back means that there is none now.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/Mot.txt")));

    const QByteArray oldWords("chat\r\n");
    writeBytes(folder + QStringLiteral("/Mot.txt"), oldWords);
    QVERIFY(!model.save(folder, &reasons));
    QVERIFY(!reasons.isEmpty());
    // This time there was an old list, and it must hold its old bytes.
    QCOMPARE(readBytes(folder + QStringLiteral("/Mot.txt")), oldWords);
    QVERIFY(model.isModified());
}

// Both new files written, the word list already in place, and then the
// sentence file cannot take its name: the old word list is put back.
void TestEditor::failedSecondRenamePutsTheFirstBack()
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("grandipeti"));
    const QByteArray oldWords = cp1252(QStringLiteral("chat\r\nchien\r\n"));
    const QByteArray oldSentences = sentenceFile({{"le chat", "Le chat"}});
    writeBytes(folder + QStringLiteral("/Mot.txt"), oldWords);
    // A bind mount needs an existing file to cover. Its content does not matter, because while the
    // mount lasts reading this name gives the bytes of the other file.
    writeBytes(folder + QStringLiteral("/adresse.adr"), QByteArray());
    writeBytes(root.filePath(QStringLiteral("phrases")), oldSentences);
    // Declared after root, so it is unmounted before the temporary folder is removed.
    const MountedOver held(root.filePath(QStringLiteral("phrases")),
                           folder + QStringLiteral("/adresse.adr"));
    if (!held.mounted())
        QSKIP(qPrintable(held.why()));

    ContentModel model;
    typeOneOfEach(model);
    QStringList reasons;
    QVERIFY(!model.save(folder, &reasons));
    const QString said = reasons.join(QLatin1Char('\n'));
    // The message has to name the file that could not take its place, and say that it is in use.
    QVERIFY2(said.contains(
                 QStringLiteral("impossible d'écrire %1/adresse.adr : fichier occupé").arg(folder)),
             qPrintable(said));
    checkBothOldFilesKept(folder, oldWords, oldSentences, model);
}

void TestEditor::fullDiskKeepsBothOldFiles_data()
{
    // Pages left free on the disk: none, or one, which the new word list
    // takes before the sentence file (two pages) finds no room.
    QTest::addColumn<int>("pagesLeft");
    QTest::addColumn<QString>("failing");
    QTest::newRow("full at the word list") << 0 << "Mot.txt";
    QTest::newRow("full at the sentence file") << 1 << "adresse.adr";
}

void TestEditor::fullDiskKeepsBothOldFiles()
{
    QFETCH(int, pagesLeft);
    QFETCH(QString, failing);
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why()));
    // A subfolder, because the filler lies at the top of the disk and must not show up among the
    // files counted in this folder at the end.
    const QString folder = disk.filePath(QStringLiteral("grandipeti"));
    const QByteArray oldWords = cp1252(QStringLiteral("chat\r\nchien\r\n"));
    const QByteArray oldSentences = sentenceFile({{"le chat", "Le chat"}});
    writeBytes(folder + QStringLiteral("/Mot.txt"), oldWords);
    writeBytes(folder + QStringLiteral("/adresse.adr"), oldSentences);
    // The old files are written by now and keep their pages. A save writes its new files beside
    // them and so needs room of its own; fill(1) leaves 4096 bytes for that.
    disk.fill(pagesLeft);

    ContentModel model;
    // Each line is five letters and CRLF, so 151 of them take 1057 bytes and fit in one page.
    model.setWords(words(151, QStringLiteral("lapin")));
    // A record is twice one length byte and 40 characters, 82 bytes, so 60 of them take 4920 bytes
    // and need a second page.
    model.setSentences(QList<SentenceRecord>(
        60, {QStringLiteral("le chat dort"), QStringLiteral("Le chat dort")}));
    QStringList reasons;
    QVERIFY(!model.save(folder, &reasons));
    const QString said = reasons.join(QLatin1Char('\n'));
    // The row says which of the two files must be named, which shows how far the save got before
    // the disk was full.
    QVERIFY2(said.contains(QStringLiteral("impossible d'écrire %1/%2 : plus de place sur le disque")
                               .arg(folder, failing)),
             qPrintable(said));
    checkBothOldFilesKept(folder, oldWords, oldSentences, model);
}

// Each of the two files is the link in turn, so the check cannot be missing for one of them.
void TestEditor::neverSavesThroughALink_data()
{
    QTest::addColumn<QString>("linked");
    QTest::newRow("Mot.txt") << "Mot.txt";
    QTest::newRow("adresse.adr") << "adresse.adr";
}

void TestEditor::neverSavesThroughALink()
{
    QFETCH(QString, linked);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("partage"));
    const QString victim = root.filePath(QStringLiteral("fichier-du-directeur"));
    writeBytes(victim, "à ne pas toucher");
    const QByteArray oldWords("chat\r\n");
    const QByteArray oldSentences = sentenceFile({{"le chat", "Le chat"}});
    writeBytes(folder + QStringLiteral("/Mot.txt"), oldWords);
    writeBytes(folder + QStringLiteral("/adresse.adr"), oldSentences);
    // Both files are first written as ordinary ones, then the one under test makes way for a link
    // to somebody else's file.
    QVERIFY(QFile::remove(folder + QLatin1Char('/') + linked));
    QVERIFY(QFile::link(victim, folder + QLatin1Char('/') + linked));

    ContentModel model;
    typeOneOfEach(model);
    QStringList reasons;
    QVERIFY(!model.save(folder, &reasons));
    const QString said = reasons.join(QLatin1Char('\n'));
    QVERIFY2(said.contains(folder + QLatin1Char('/') + linked +
                           QStringLiteral(" est un lien symbolique")),
             qPrintable(said));
    QCOMPARE(readBytes(victim), QByteArray("à ne pas toucher"));
    // The link is left as it was: not followed, and not replaced by a file.
    QCOMPARE(QFileInfo(folder + QLatin1Char('/') + linked).symLinkTarget(), victim);
    // The file that is not a link must keep its old bytes as well, since a refusal for one of the
    // two has to hold for the whole save.
    if (linked != QLatin1String("Mot.txt"))
        QCOMPARE(readBytes(folder + QStringLiteral("/Mot.txt")), oldWords);
    if (linked != QLatin1String("adresse.adr"))
        QCOMPARE(readBytes(folder + QStringLiteral("/adresse.adr")), oldSentences);
}

// The kinds and messages are those the command line tool gives, here with the window's model
// reading the files.
void TestEditor::oddFilesOpenAsProblems_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    const QString special = QStringLiteral("ce n'est pas un fichier ordinaire");
    QTest::newRow("fifo") << "fifo" << special;
    QTest::newRow("device") << "device" << special;
    QTest::newRow("directory") << "directory"
                               << "c'est un dossier";
}

void TestEditor::oddFilesOpenAsProblems()
{
    QFETCH(QString, kind);
    QFETCH(QString, says);
    QTemporaryDir root;
    const QString words = root.filePath(QStringLiteral("Mot.txt"));
    const QString sentences = root.filePath(QStringLiteral("adresse.adr"));
    // Both files are planted alike, so that one run checks the reading of each.
    for (const QString& path : {words, sentences}) {
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            QVERIFY(QDir().mkpath(path));
    }
    // Read as files, a FIFO would hang the window and /dev/zero exhaust its memory.
    ContentModel model;
    model.openFiles(words, sentences);
    const QStringList problems = model.openProblems();
    // The first failure must not keep the second file from being tried. There is one problem per
    // file, the words first.
    QCOMPARE(problems.size(), 2);
    QVERIFY2(problems[0].startsWith(QStringLiteral("impossible d'ouvrir %1 : %2").arg(words, says)),
             qPrintable(problems[0]));
    QVERIFY2(
        problems[1].startsWith(QStringLiteral("impossible d'ouvrir %1 : %2").arg(sentences, says)),
        qPrintable(problems[1]));
    // A file that could not be read leaves its list empty, not half filled.
    QVERIFY(model.words().isEmpty());
    QCOMPARE(model.sentenceCount(), 0);
}

void TestEditor::changeOnDiskIsNoticed()
{
    QTemporaryDir root;
    Environment env;
    env.dataFoldersIn(root, "school");
    const QString user = root.filePath(QStringLiteral("share/grandipeti"));
    const QString school = root.filePath(QStringLiteral("school/grandipeti"));
    // The school's folder has both files and the user's has none, so the model opens the school's
    // and knows the user's as absent.
    writeBytes(school + QStringLiteral("/Mot.txt"), "chat\r\n");
    writeBytes(school + QStringLiteral("/adresse.adr"), sentenceFile({{"le chat", "Le chat"}}));
    ContentModel model;
    model.open(
        fmt::DataPlaces::fromEnvironment(root.filePath(QStringLiteral("ailleurs")), QString()));
    // Right after opening nothing counts as changed, neither the files that were read nor the
    // absence of the others.
    QVERIFY(model.changedOnDisk(user).isEmpty());
    QVERIFY(model.changedOnDisk(school).isEmpty());

    // Another teacher saves the school's list, another window the user's sentences.
    writeBytes(school + QStringLiteral("/Mot.txt"), "loup\r\n");
    // A file where there was none before is a change too: saving there would replace somebody's
    // work.
    writeBytes(user + QStringLiteral("/adresse.adr"), sentenceFile({{"il pleut", "Il pleut"}}));
    // Only the file that differs is listed. The school's sentences were not written again and stay
    // out.
    QCOMPARE(model.changedOnDisk(school), QStringList{school + QStringLiteral("/Mot.txt")});
    QCOMPARE(model.changedOnDisk(user), QStringList{user + QStringLiteral("/adresse.adr")});

    // What this model saved itself is no one else's change.
    model.setWords({QStringLiteral("lapin")});
    QStringList reasons;
    // The save replaces the other window's sentences without asking. The model only reports
    // changes through changedOnDisk(); putting the question is the window's part.
    QVERIFY2(model.save(user, &reasons), qPrintable(reasons.join('\n')));
    // The model now compares with what it wrote itself, or the next save would ask about its own
    // files.
    QVERIFY(model.changedOnDisk(user).isEmpty());
}

void TestEditor::windowAsksBeforeReplacingAChange()
{
    QTemporaryDir root;
    Environment env;
    // No folder of this name exists, so only the user's own files are there to be found.
    env.dataFoldersIn(root, "none");
    const QString user = root.filePath(QStringLiteral("share/grandipeti"));
    writeBytes(user + QStringLiteral("/Mot.txt"), "chat\r\n");
    writeBytes(user + QStringLiteral("/adresse.adr"), sentenceFile({{"le chat", "Le chat"}}));
    EditorWindow window(
        fmt::DataPlaces::fromEnvironment(root.filePath(QStringLiteral("ailleurs")), QString()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPlainTextEdit* edit = window.findChild<WordsPane*>()->wordsEdit();
    // Ctrl+End goes to the end of the text, which is the end of "chat", so typing "lapin" there
    // gives the single word "chatlapin".
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("lapin"));
    const QByteArray theirs("loup\r\n");
    // Written after the window has read the file, as another program would do behind its back.
    writeBytes(user + QStringLiteral("/Mot.txt"), theirs);
    auto* save = window.findChild<QPushButton*>(QStringLiteral("enregistrerPourMoi"));

    // First No, then Yes, in the same window. After a No the question must come again, because
    // neither the file nor the window's list has been settled.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString asked;
        // The click below does not return while the question is open, so the answer has to be
        // arranged beforehand. The timer fires inside the message box's own event loop and presses
        // the button. Set after the click, it would come too late and the test would hang.
        QTimer::singleShot(0, [&asked, answer]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // If no question is open, asked stays empty and the check after the click fails.
            if (!box)
                return;
            asked = box->text();
            box->button(answer)->click();
        });
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY2(asked.contains(user + QStringLiteral("/Mot.txt a changé sur le disque")),
                 qPrintable(asked));
        if (answer == QMessageBox::No) {
            // After No, the other program's list is still on the disk and the teacher's is still
            // unsaved in the window.
            QCOMPARE(readBytes(user + QStringLiteral("/Mot.txt")), theirs);
            QVERIFY(window.content()->isModified());
        }
    }
    // After Yes, the window's list has replaced the other one whole; the two are not merged.
    QCOMPARE(readBytes(user + QStringLiteral("/Mot.txt")), QByteArray("chatlapin\r\n"));
    QVERIFY(!window.content()->isModified());
}

// ---- Where the files are read from -----------------------------------------------------

void TestEditor::openReadsWhatTheProgramReads_data()
{
    // Each file is put in the places named; the expected place is the one it is read from.
    QTest::addColumn<QStringList>("wordsIn");
    QTest::addColumn<QStringList>("sentencesIn");
    QTest::addColumn<QString>("wordsFrom");
    QTest::addColumn<QString>("sentencesFrom");
    QTest::newRow("installed only")
        << QStringList{"installed"} << QStringList{"installed"} << "installed"
        << "installed";
    // Each file is looked for on its own, so the words may come from one folder and the sentences
    // from another.
    QTest::newRow("only in the school folder")
        << QStringList{"school", "installed"} << QStringList{"installed"} << "school"
        << "installed";
    QTest::newRow("user's before the school's") << QStringList{"user", "school", "installed"}
                                                << QStringList{"school", "installed"} << "user"
                                                << "school";
    // The order of the search comes from XDG_DATA_DIRS, where école 1 stands before école 2, and
    // not from the order written in this row.
    QTest::newRow("school folders in order")
        << QStringList{"school2", "school"} << QStringList{"school2"} << "school"
        << "school2";
    // The folder the program is started in comes before the user's own.
    QTest::newRow("a current folder with Mot.txt")
        << QStringList{"current", "user"} << QStringList{"user"} << "current"
        << "user";
    // The link has the right name but leads nowhere, so the search has to go on to the next
    // folder.
    QTest::newRow("a dangling link falls through")
        << QStringList{"user-dangling", "school"} << QStringList{"school"} << "school"
        << "school";
    // Neither a source nor any words, while the sentences are found as usual.
    QTest::newRow("found nowhere") << QStringList{} << QStringList{"user"} << ""
                                   << "user";
}

void TestEditor::openReadsWhatTheProgramReads()
{
    QFETCH(QStringList, wordsIn);
    QFETCH(QStringList, sentencesIn);
    QFETCH(QString, wordsFrom);
    QFETCH(QString, sentencesFrom);
    QTemporaryDir root;
    // Spaces, quotation marks, an apostrophe and an accent in one path, all of which real folders
    // may have.
    const QString base = root.path() + QStringLiteral("/dossier \"de\" l'école");
    QMap<QString, QString> folders{{"current", base + "/classe"},
                                   {"user", base + "/home/.local/share/grandipeti"},
                                   {"school", base + "/école 1/grandipeti"},
                                   {"school2", base + "/école 2/grandipeti"},
                                   {"installed", base + "/usr/share/grandipeti"}};
    // Every folder exists in every row, so the search has to look for the file itself. A folder
    // without it must be passed over.
    for (const QString& folder : folders)
        QVERIFY(QDir().mkpath(folder));
    Environment env;
    env.set("HOME", QFile::encodeName(base + "/home"));
    // Without this variable the user's data folder is .local/share under HOME, as the XDG rules
    // have it.
    env.unset("XDG_DATA_HOME");
    // The entry in the middle is not an absolute path. The XDG rules say to ignore such entries,
    // and schoolFolders() below must list only the two others.
    env.set("XDG_DATA_DIRS", QFile::encodeName(base + "/école 1:relative:" + base + "/école 2"));
    for (const QString& place : wordsIn) {
        if (place == QLatin1String("user-dangling"))
            QVERIFY(QFile::link(base + "/nowhere", folders["user"] + "/Mot.txt"));
        else
            writeBytes(folders[place] + "/Mot.txt", place.toLatin1() + "\r\n");
    }
    for (const QString& place : sentencesIn)
        writeBytes(folders[place] + "/adresse.adr", sentenceFile({{place, place}}));

    const fmt::DataPlaces places =
        fmt::DataPlaces::fromEnvironment(folders["current"], folders["installed"]);
    ContentModel model;
    model.open(places);
    QCOMPARE(model.wordsSource(),
             wordsFrom.isEmpty() ? QString() : folders[wordsFrom] + QStringLiteral("/Mot.txt"));
    QCOMPARE(model.words(), wordsFrom.isEmpty() ? QStringList() : QStringList{wordsFrom});
    QCOMPARE(model.sentencesSource(), folders[sentencesFrom] + QStringLiteral("/adresse.adr"));
    QCOMPARE(model.sentence(0).corrected, sentencesFrom);
    QCOMPARE(places.userFolder(), folders["user"]);
    QCOMPARE(places.schoolFolders(), QStringList({folders["school"], folders["school2"]}));
    // Opening fills both lists, but that is not a change by the teacher.
    QVERIFY(!model.isModified());
}

void TestEditor::overriddenAfterSaving()
{
    QTemporaryDir root;
    const QString current = root.filePath(QStringLiteral("classe"));
    const QString user = root.filePath(QStringLiteral("home/.local/share/grandipeti"));
    // The program reads the current folder before the user's, so this word list hides the one
    // about to be saved.
    writeBytes(current + QStringLiteral("/Mot.txt"), "chat\r\n");
    Environment env;
    env.set("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("home/.local/share"))));
    env.set("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("none"))));
    const fmt::DataPlaces places = fmt::DataPlaces::fromEnvironment(current, QString());
    ContentModel model;
    model.setWords(words(151));
    model.setSentences({{QStringLiteral("le chat"), QStringLiteral("Le chat")}});
    QStringList reasons;
    QVERIFY(model.save(user, &reasons));
    // Saving worked, but the program will still read the other word list. The teacher is told
    // which file is in the way. The sentences draw no note, since the current folder has none.
    const QStringList notes = ContentModel::overriddenBy(places, user);
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes[0].contains(current + QStringLiteral("/Mot.txt")), qPrintable(notes[0]));
    QVERIFY(ContentModel::overriddenBy(places, current).size() == 1); // adresse.adr is the user's
}

// ---- The window -------------------------------------------------------------------------

void TestEditor::windowShowsRemarkAndPreviewAsTheTeacherTypes()
{
    QTemporaryDir root;
    Environment env;
    env.dataFoldersIn(root, "none");
    EditorWindow window(fmt::DataPlaces::fromEnvironment(root.path(), QString()));
    window.show();
    // Keys and clicks are sent only once the window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* pane = window.findChild<WordsPane*>();
    QVERIFY(pane);
    QPlainTextEdit* words = pane->wordsEdit();
    words->setFocus();
    QTest::keyClicks(words, QStringLiteral("chat"));
    QTest::keyClick(words, Qt::Key_Return);
    // The accented word goes through this file's own helper, which gives each key its text.
    type(words, QStringLiteral("élève"));
    // The model is up to date without Enter or a save: each change in the text reaches it.
    QCOMPARE(window.content()->words(), QStringList({"chat", "élève"}));
    const QStringList remarks = pane->remarksView()->toPlainText().split(QLatin1Char('\n'));
    // The remarks pane has one line per word, an empty one where there is nothing to say, so that
    // each remark stays level with its word.
    QCOMPARE(remarks.size(), 2);
    QVERIFY(remarks[0].isEmpty());
    QVERIFY2(remarks[1].contains(QStringLiteral("ne peut pas être tapé")), qPrintable(remarks[1]));
    auto* preview = window.findChild<Preview*>();
    QCOMPARE(preview->bookBox()->text(), QStringLiteral("élève"));
    // The preview goes by the line the cursor is on. Moving up to the first line has to change it,
    // although no text changed.
    QTest::keyClick(words, Qt::Key_Up);
    QCOMPARE(preview->bookBox()->text(), QStringLiteral("chat"));
}

void TestEditor::windowSavesEachSwitchForMe_data()
{
    // The widget's object name, its label, the two settings files before the start, whether the
    // box begins ticked, and what the user's file and the status line must say after a click. The
    // last column is the user's file after a second click.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("school");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QByteArray>("clicked");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("clickedAgain");

    // The school's setting shows; unticked, the user's file says otherwise.
    QTest::newRow("voice") << QStringLiteral("voixHaute")
                           << QStringLiteral("Lire les consignes à voix haute")
                           << QByteArray("voix=oui\n") << QByteArray() << true
                           << QByteArray("voix=non\n")
                           << QStringLiteral("Les consignes ne seront plus lues à voix haute.")
                           << QByteArray("voix=oui\n");
    // The user's other setting stays as it is.
    QTest::newRow("keyboard") << QStringLiteral("clavierEcran")
                              << QStringLiteral("Clavier à l'écran") << QByteArray("clavier=non\n")
                              << QByteArray("voix=oui\n") << false
                              << QByteArray("voix=oui\nclavier=oui\n")
                              << QStringLiteral(
                                     "Le clavier à l'écran s'affichera à chaque exercice.")
                              << QByteArray("voix=oui\nclavier=non\n");
    // Set by the school, unticked by the user among the user's others.
    QTest::newRow("contrast") << QStringLiteral("contrasteEleve")
                              << QStringLiteral("Contraste élevé") << QByteArray("contraste=oui\n")
                              << QByteArray("clavier=oui\n") << true
                              << QByteArray("clavier=oui\ncontraste=non\n")
                              << QStringLiteral(
                                     "Les fenêtres s'afficheront dans leurs couleurs habituelles.")
                              << QByteArray("clavier=oui\ncontraste=oui\n");
}

void TestEditor::windowSavesEachSwitchForMe()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QByteArray, school);
    QFETCH(QByteArray, user);
    QFETCH(bool, ticked);
    QFETCH(QByteArray, clicked);
    QFETCH(QString, status);
    QFETCH(QByteArray, clickedAgain);
    QTemporaryDir root;
    Environment env;
    env.set("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
    env.set("XDG_CONFIG_DIRS", QFile::encodeName(root.filePath(QStringLiteral("school"))));
    // The lists are sent to an empty place too, so that the window does not open the tester's own.
    env.set("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("share"))));
    const QString schoolFile = root.filePath(QStringLiteral("school/grandipeti/grandipeti.conf"));
    const QString userFile = root.filePath(QStringLiteral("config/grandipeti/grandipeti.conf"));
    writeBytes(schoolFile, school);
    // A null value in a row means that the user has no settings file yet and the first click has
    // to make it.
    if (!user.isNull())
        writeBytes(userFile, user);
    EditorWindow window(
        fmt::DataPlaces::fromEnvironment(root.filePath(QStringLiteral("elsewhere")), QString()));
    auto* check = window.findChild<QCheckBox*>(box);
    QVERIFY(check);
    QCOMPARE(check->text(), text);
    // The user's file goes before the school's where it has the setting. Where it has not, the
    // school's value shows.
    QCOMPARE(check->isChecked(), ticked);
    // A click saves at once, with no button to press. It writes the setting's own line and keeps
    // the others: "voix=oui" becomes "voix=oui" and "clavier=oui".
    check->click();
    QCOMPARE(readBytes(userFile), clicked);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("etat"))->text(), status);
    // The choice is the user's alone, so the school's file must not change.
    QCOMPARE(readBytes(schoolFile), school);
    check->click();
    // The second click changes the value in its line and adds no second one. The line stays even
    // when it says the same as the school's file, as in the voice row.
    QCOMPARE(readBytes(userFile), clickedAgain);
}

void TestEditor::windowSavesForMe()
{
    QTemporaryDir root;
    Environment env;
    env.dataFoldersIn(root, "school");
    // The school has sentences but no word list, so the window opens with one list filled and the
    // other empty.
    writeBytes(root.filePath(QStringLiteral("school/grandipeti/adresse.adr")),
               sentenceFile({{QStringLiteral("le chat"), QStringLiteral("Le chat")}}));
    EditorWindow window(
        fmt::DataPlaces::fromEnvironment(root.filePath(QStringLiteral("elsewhere")), QString()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* pane = window.findChild<WordsPane*>();
    QTest::keyClicks(pane->wordsEdit(), QStringLiteral("lapin"));
    auto* save = window.findChild<QPushButton*>(QStringLiteral("enregistrerPourMoi"));
    QVERIFY(save);
    // No question is expected here, since nothing changed on the disk after the window opened. An
    // open question would keep this call from returning.
    QTest::mouseClick(save, Qt::LeftButton);
    const QString user = root.filePath(QStringLiteral("share/grandipeti"));
    QCOMPARE(readBytes(user + QStringLiteral("/Mot.txt")), QByteArray("lapin\r\n"));
    // Both files are saved together, so the untouched sentences are copied from the school's
    // folder to the user's, byte for byte.
    QCOMPARE(readBytes(user + QStringLiteral("/adresse.adr")),
             readBytes(root.filePath(QStringLiteral("school/grandipeti/adresse.adr"))));
    auto* status = window.findChild<QLabel*>(QStringLiteral("etat"));
    // The status line tells the teacher which folder the files went to.
    QVERIFY2(status->text().startsWith(QStringLiteral("Enregistré dans ") + user),
             qPrintable(status->text()));
    QVERIFY(!window.content()->isModified());
}

void TestEditor::windowTakesEachKeystrokeOfASentence()
{
    QTemporaryDir root;
    Environment env;
    env.dataFoldersIn(root, "school");
    writeBytes(root.filePath(QStringLiteral("school/grandipeti/adresse.adr")),
               sentenceFile({{QStringLiteral("le chat"), QStringLiteral("Le chat")}}));
    EditorWindow window(fmt::DataPlaces::fromEnvironment(root.path(), QString()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The sentences are on the second tab, and their table can take the keyboard only when that
    // tab is in front.
    window.findChild<QTabWidget*>(QStringLiteral("listes"))->setCurrentIndex(1);
    auto* view = window.findChild<QTableView*>(QStringLiteral("phrases"));
    const QModelIndex corrected = view->model()->index(0, SentenceTable::Corrected);
    // Moving to a cell opens it for typing.
    view->setFocus();
    view->setCurrentIndex(corrected);
    // The field that opened in the cell, not the table. If moving to the cell had opened nothing,
    // the cast would give null and the next line would stop the test.
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(line);
    // Puts the cursor after the text already there and drops any selection, so that typing adds to
    // the sentence and does not replace it.
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, QStringLiteral(" de Paul"));
    // Not yet committed with Enter: the model, the shown sentence and the preview follow.
    QCOMPARE(window.content()->sentence(0).corrected, QStringLiteral("Le chat de Paul"));
    // The shown cell changes while the cell beside it is still being edited.
    QCOMPARE(view->model()->index(0, SentenceTable::Shown).data().toString(),
             QStringLiteral("le chat de paul"));
    QCOMPARE(window.findChild<Preview*>()->bookBox()->text(), QStringLiteral("le chat de paul"));
    // The cursor stays where the teacher types.
    QTest::keyClick(line, Qt::Key_Home);
    QTest::keyClicks(line, QStringLiteral("Vois "));
    // Each key updates the model, which in turn refreshes the table. If that refresh set the
    // field's text again, the cursor would jump to the end after the V and the remaining letters
    // would land there.
    QCOMPARE(line->text(), QStringLiteral("Vois Le chat de Paul"));
    QCOMPARE(window.content()->sentence(0).corrected, QStringLiteral("Vois Le chat de Paul"));
}

// These tests make real widgets, so unlike the command line tool's they need the full application
// object and a display platform.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
