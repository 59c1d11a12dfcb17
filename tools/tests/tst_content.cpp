// SPDX-License-Identifier: GPL-3.0-or-later
#include "CallRecord.h"
#include "TestFiles.h"
#include "content.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/stat.h>

using namespace content;
using testfiles::filesIn;
using testfiles::readBytes;
using testfiles::SmallDisk;
using testfiles::writeBytes;

namespace {

// Builds one sentence record by hand, without the tool's own packer, so that what pack writes is
// compared with a layout set down here. Each of the two texts, the shown one first, takes one
// length byte and a field of fmt::kSentenceCapacity bytes. For "le chat" and "Le chat" that is a
// 7, seven letters and zeros, then the same again for the second text.
QByteArray record(const QByteArray& shown, const QByteArray& corrected)
{
    QByteArray r;
    for (const QByteArray& text : {shown, corrected}) {
        // The length byte holds the text's whole size, while the line below cuts the letters to
        // the field.
        r += char(text.size());
        r += text.left(fmt::kSentenceCapacity);
        // The zeros fill the field to its full width, so that the second text and the next record
        // start at fixed offsets. The qMin keeps the number of zeros from going below nothing for
        // a text longer than the field.
        r += QByteArray(
            fmt::kSentenceCapacity - qMin<qsizetype>(text.size(), fmt::kSentenceCapacity), '\0');
    }
    return r;
}

// The pair draws no remark of its own: the answer starts with a capital, and the shown text is the
// same in small letters. A test that slips one odd record among these therefore gets only that
// record's findings, as long as the total count stays at 39.
QByteArray records(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += record("le chat de paul dort", "Le chat de Paul dort");
    return bytes;
}

// The same word count times. The default is short, plain and in small letters, so it draws no
// remark and only the length of the list can.
QStringList words(int count, const QString& word = QStringLiteral("chat"))
{
    return QStringList(count, word);
}

// Counts the findings of exactly the severity asked for, errors included, despite its name. Each
// comparison adds 0 or 1.
int warnings(const Findings& findings, Severity severity)
{
    int n = 0;
    for (const Finding& f : findings)
        n += f.severity == severity;
    return n;
}

// One formatted finding per line. Without findings the result is an empty string, which
// committedDataIsWhatTheToolMakes compares against.
QString allMessages(const Findings& findings)
{
    QStringList lines;
    for (const Finding& f : findings)
        lines << formatFinding(f);
    return lines.join(QLatin1Char('\n'));
}

// What one run of the tool gave back. The tests look for remarks about the content in out, and for
// refused paths and failed writes in err.
struct ToolRun {
    int code;
    QString out;
    QString err;
};

// Runs the tool's entry point inside this process instead of starting a program, which is what
// lets a CallRecord in a test see the calls it makes.
ToolRun runToolSaying(const QStringList& args)
{
    // Declared before the two streams because they write into its strings, so it has to outlive
    // them.
    ToolRun result{0, {}, {}};
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.code = run(args, out, err);
    // Both streams are flushed before the result is handed back, so that the strings hold the
    // whole of what was printed.
    out.flush();
    err.flush();
    return result;
}

// For tests that judge a run by its exit code and the files it leaves; the printed text is
// dropped.
int runTool(const QStringList& args)
{
    return runToolSaying(args).code;
}

// What a test plants in place of a file.
void plant(const QString& path, const QString& kind)
{
    if (kind == QLatin1String("fifo")) {
        if (::mkfifo(QFile::encodeName(path).constData(), 0644) != 0)
            qFatal("cannot make the FIFO %s", qPrintable(path));
    } else if (kind == QLatin1String("device")) {
        // A link to the device, since making a device node needs special rights. So a command that
        // reads meets what the link points at, while a command that writes meets the link itself,
        // and the two give different messages.
        QFile::link(QStringLiteral("/dev/zero"), path);
    } else if (kind == QLatin1String("directory")) {
        QDir().mkpath(path);
    } else {
        // Stops the whole run on a misspelt kind. Otherwise nothing would be planted and the test
        // would be about an absent file.
        qFatal("unknown kind %s", qPrintable(kind));
    }
}

// What the target holds before a save. It differs from what the tests' sources would produce, so
// reading the target back tells the old file from a new one.
const QByteArray kOldWords("chat\r\nchien\r\n");

} // namespace

// Tests the command line tool and the content functions below it. Qt Test runs the private slots
// in the order they are declared, and a slot ending in _data fills the table of rows for the slot
// of the same name. The slots share no state: those that need files make their own temporary
// folder or small disk. The exit codes split failures in two: Problems for content that cannot be
// accepted, UsageOrIo for paths and disks.
class TestContent : public QObject {
    Q_OBJECT

private slots:
    void cp1252_data();
    void cp1252();
    void splitWordFile_data();
    void splitWordFile();
    void checkWords_data();
    void checkWords();
    void checkSentenceFile_data();
    void checkSentenceFile();
    void packUnpackRoundTrip_data();
    void packUnpackRoundTrip();
    void packRefuses_data();
    void packRefuses();
    void refusesToOverwriteInput_data();
    void refusesToOverwriteInput();
    void failedRunLeavesOutputUntouched_data();
    void failedRunLeavesOutputUntouched();
    void committedDataIsWhatTheToolMakes();
    void oddFilesAreRefused_data();
    void oddFilesAreRefused();
    void neverWritesThroughALink_data();
    void neverWritesThroughALink();
    void fullDiskLeavesTheOldFile_data();
    void fullDiskLeavesTheOldFile();
    void readOnlyDiskLeavesTheOldFile();
    void newFileKeepsTheOldPermissions();
    void newFileOnTheDiskBeforeItTakesTheName_data();
    void newFileOnTheDiskBeforeItTakesTheName();
    void typedTextIsComposed();
    void missingCharacterNamedByLookAndCode();
    void remarkQuotesAtMost40Characters();
};

// Each row is used in both directions, so its bytes and its text must map to each other one to
// one.
void TestContent::cp1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("Paul") << QStringLiteral("Paul");
    QTest::newRow("latin") << QByteArray("\xE9t\xE9") << QStringLiteral("été");
    QTest::newRow("euro") << QByteArray("\x80") << QStringLiteral("€");
    QTest::newRow("quotes") << QByteArray("\x91\x92\x93\x94") << QStringLiteral("‘’“”");
    QTest::newRow("oe") << QByteArray("\x8C\x9C\x9F") << QStringLiteral("ŒœŸ");
    // Windows-1252 gives 0x81 no character. It becomes the control character U+0081 and turns back
    // into 0x81, so a file with such a byte loses nothing when it is read and written again.
    QTest::newRow("undefined byte") << QByteArray("\x81") << QString(QChar(0x81));
}

void TestContent::cp1252()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(fmt::fromCp1252(bytes), text);
    QByteArray encoded;
    QVERIFY(encodeCp1252(text, &encoded));
    QCOMPARE(encoded, bytes);
    // The letter ā has no code in Windows-1252. The encoder has to report that, not put a
    // look-alike or a question mark in its place.
    QVERIFY(!encodeCp1252(QStringLiteral("ā"), &encoded));
}

// The rows fix what counts as a line. A break at the very end closes the last line and does not
// open another: "chat\r\nLOUP\r\n" is two lines, not three.
void TestContent::splitWordFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << QByteArray("chat\r\nLOUP\r\n") << QStringList{"chat", "LOUP"};
    // CR alone, LF alone and CRLF each make one break. Were CRLF taken as two, an empty line would
    // stand between c and d. The d has no break after it and is a line all the same.
    QTest::newRow("mixed breaks") << QByteArray("a\rb\nc\r\nd") << QStringList{"a", "b", "c", "d"};
    // Empty lines stay in the list, and the spaces around b are kept. Dropping a line would shift
    // the line numbers that remarks give.
    QTest::newRow("empty lines count")
        << QByteArray("a\r\n\r\n b \r\n") << QStringList{"a", "", " b "};
    QTest::newRow("cp1252") << QByteArray("No\xEBl\r\n") << QStringList{"Noël"};
}

void TestContent::splitWordFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(fmt::wordLines(bytes), lines);
}

void TestContent::checkWords_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("mentions");
    // Puts one word among good ones and brings the list back to exactly kWordLinesDrawn lines, so
    // that no remark about the list's length mixes with the word's own. Index 7 is the eighth
    // line, hence "ligne 8" in the accent row.
    const auto with = [](const QString& word) {
        QStringList list = words(fmt::kWordLinesDrawn - 1);
        list.insert(7, word);
        return list;
    };
    QTest::newRow("good") << words(151) << 0 << QString();
    // A word all in capitals passes; the "mixed case" row shows that it is the mixture that draws
    // a remark.
    QTest::newRow("capitals fine") << with("VELO") << 0 << QString();
    // Seven letters where six are shown, so the remark quotes "poisso".
    QTest::newRow("cut to six") << with("poisson") << 1 << "« poisso »";
    QTest::newRow("accent") << with("été") << 1 << "ligne 8 : attention : « été » ne peut pas";
    QTest::newRow("space") << with("le lit") << 1 << "l'espace";
    QTest::newRow("apostrophe") << with("l'ami") << 1 << "« ' »";
    QTest::newRow("mixed case") << with("Chat") << 1 << "majuscules";
    QTest::newRow("empty line") << with("") << 1 << "ligne vide";
    // With 150 lines, one draw of the 151 falls past the end of the list.
    QTest::newRow("too short") << words(150) << 1 << "1 tirages sur 151";
    // The first line past the drawn ones is 152. The nine lines too many give one finding between
    // them, not one each.
    QTest::newRow("too long") << words(160) << 1 << "ligne 152";
}

// Checks the number of findings as well as their text, so an extra remark fails a row just as a
// missing one does. None of them may be an error. A row that expects nothing has an empty mention,
// which any text contains.
void TestContent::checkWords()
{
    QFETCH(QStringList, list);
    QFETCH(int, expected);
    QFETCH(QString, mentions);
    const Findings findings = content::checkWords(list);
    QCOMPARE(findings.size(), expected);
    QCOMPARE(warnings(findings, Severity::Error), 0);
    QVERIFY2(allMessages(findings).contains(mentions), qPrintable(allMessages(findings)));
}

// Warnings and errors are counted apart in each row, because a file can have both: 101 records
// draw a warning for going past 39 and an error for going past 100.
void TestContent::checkSentenceFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("warningCount");
    QTest::addColumn<int>("errorCount");
    QTest::addColumn<QString>("mentions");
    // Five good records, the odd one and 33 more make 39, the largest count without a remark. The
    // odd one is the sixth, which the "punctuation" row looks for as "enregistrement 6".
    const auto with = [](const QByteArray& r) { return records(5) + r + records(33); };
    QTest::newRow("good") << records(39) << 0 << 0 << QString();
    // Both texts fill their fields to the last byte, with no zero after them. Forty is still
    // allowed.
    QTest::newRow("forty characters")
        << with(record(QByteArray(40, 'a'), "A" + QByteArray(39, 'a'))) << 0 << 0 << QString();
    // Records 40 to 45 are the six past the limit, reported together in a single warning.
    QTest::newRow("beyond 39") << records(45) << 1 << 0 << "40 à 45";
    QTest::newRow("beyond 100") << records(101) << 1 << 1 << "que 100";
    // 39 whole records and three bytes of another. The remainder is an error, and the whole
    // records before it draw no remark.
    QTest::newRow("cut record") << records(39) + "xyz" << 0 << 1 << "incomplet";
    QTest::newRow("empty file") << QByteArray() << 0 << 1 << "fichier vide";
    // 0x29 is 41, one more than the field holds. The mid(1) drops the true length byte so that
    // this one takes its place and the record keeps its size.
    QTest::newRow("length byte") << with("\x29" + record("", "Le chat").mid(1)) << 0 << 1 << "41";
    QTest::newRow("punctuation") << with(record("le chat dort.", "Le chat dort.")) << 1 << 0
                                 << "enregistrement 6";
    QTest::newRow("accent") << with(record("l\xE9o", "L\xE9o")) << 1 << 0 << "« é »";
    // Two warnings from one record: the answer does not start with a capital, and the shown text
    // equals it, so there is nothing to correct.
    QTest::newRow("no capital") << with(record("le chat", "le chat")) << 2 << 0 << "rien";
    QTest::newRow("trailing space") << with(record("le chat ", "Le chat ")) << 1 << 0 << "espace";
    QTest::newRow("first record empty") << record("", "") + records(38) << 1 << 0 << "ouverture";
    QTest::newRow("no answer") << with(record("le chat", "")) << 1 << 0 << "aucune";
}

// The counts are compared before the text, and a failure of the text check prints the remarks that
// were made.
void TestContent::checkSentenceFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, warningCount);
    QFETCH(int, errorCount);
    QFETCH(QString, mentions);
    const Findings findings = content::checkSentenceFile(bytes);
    QCOMPARE(warnings(findings, Severity::Warning), warningCount);
    QCOMPARE(warnings(findings, Severity::Error), errorCount);
    QVERIFY2(allMessages(findings).contains(mentions), qPrintable(allMessages(findings)));
}

// Each row gives a line of text and the exact record it must become, and the same line must come
// back from that record. So the rows also fix which of the two written forms unpack chooses.
void TestContent::packUnpackRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("adr");
    // One column is enough when the shown text is the answer with its plain capitals made small:
    // "Paul va à Lyon" gives "paul va à lyon".
    QTest::newRow("short form") << "Paul va à Lyon\n"
                                << record("paul va \xE0 lyon", "Paul va \xE0 Lyon");
    // Two columns, the shown text before the tab. Pack leaves an É as it is when it makes the
    // shown text itself, as typedTextIsComposed shows, so "élodie" has to be written out.
    QTest::newRow("explicit form") << "élodie dort\tÉlodie dort\n"
                                   << record("\xE9lodie dort", "\xC9lodie dort");
    QTest::newRow("different texts") << "œuf\tOeuf\n" << record("\x9C\x75\x66", "Oeuf");
    // A tab alone stands for a record with both texts empty. It keeps its place, and the next line
    // becomes the second record.
    QTest::newRow("empty record") << "\t\nIl pleut\n"
                                  << record("", "") + record("il pleut", "Il pleut");
    // Nothing after the tab is a shown text without an answer, which must not be taken for the
    // one-column form.
    QTest::newRow("only shown") << "il pleut\t\n" << record("il pleut", "");
    QTest::newRow("forty characters") << QString(40, 'A') + "\n"
                                      << record(QByteArray(40, 'a'), QByteArray(40, 'A'));
}

void TestContent::packUnpackRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, adr);
    QTemporaryDir dir;
    const QString txt = dir.filePath("phrases.txt");
    const QString packed = dir.filePath("adresse.adr");
    const QString back = dir.filePath("retour.txt");
    writeBytes(txt, text.toUtf8());
    runTool({"pack", txt, packed});
    // Compared before unpacking, so that the way back starts from a file known to be right.
    // Otherwise two mistakes that undo each other could pass.
    QCOMPARE(readBytes(packed), adr);
    QCOMPARE(runTool({"unpack", packed, back}), int(Ok));
    QCOMPARE(QString::fromUtf8(readBytes(back)), text);
}

// Each row has one fault that pack cannot write down: a text past the field, a character without a
// code, a third column, or one record more than 100.
void TestContent::packRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("longer than 40") << QString(41, 'A');
    QTest::newRow("not in windows-1252") << QStringLiteral("Le chat ✓");
    QTest::newRow("two tabs") << QStringLiteral("a\tb\tc");
    QTest::newRow("more than 100") << QStringList(101, "Le chat dort").join('\n');
}

void TestContent::packRefuses()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    writeBytes(dir.filePath("phrases.txt"), text.toUtf8());
    QCOMPARE(runTool({"pack", dir.filePath("phrases.txt"), dir.filePath("adresse.adr")}),
             int(Problems));
    // No output file may appear, not even one holding the lines that were good.
    QVERIFY(!QFile::exists(dir.filePath("adresse.adr")));
}

// Three ways of naming the input as the output, each with a different command: the same path,
// another spelling of it, and a link to it. Comparing the two path strings would catch only the
// first.
void TestContent::refusesToOverwriteInput_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("output");
    QTest::newRow("same path") << "words"
                               << "mots.txt";
    QTest::newRow("other spelling") << "pack"
                                    << "./sub/../mots.txt";
    QTest::newRow("link") << "unpack"
                          << "lien.txt";
}

void TestContent::refusesToOverwriteInput()
{
    QFETCH(QString, command);
    QFETCH(QString, output);
    QTemporaryDir dir;
    // The folder has to exist for "./sub/../mots.txt" to lead back to the input.
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    const QString input = dir.filePath("mots.txt");
    writeBytes(input, "Le chat\n");
    QVERIFY(QFile::link(input, dir.filePath("lien.txt")));
    // The refusal is about the paths, so the code is UsageOrIo, whatever the command would have
    // thought of the text.
    QCOMPARE(runTool({command, input, dir.filePath(output)}), int(UsageOrIo));
    QCOMPARE(readBytes(input), QByteArray("Le chat\n"));
}

// An empty input means that no input file is made, as in the last row.
void TestContent::failedRunLeavesOutputUntouched_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::newRow("sentence too long") << "pack" << QByteArray(41, 'A') << int(Problems);
    // These bytes are "été" in Windows-1252. In UTF-8, 0xE9 opens a sequence of three bytes and
    // the letter t cannot continue it, so the text is not valid.
    QTest::newRow("not utf-8") << "words" << QByteArray("\xE9t\xE9") << int(Problems);
    // One byte short of two whole records.
    QTest::newRow("damaged file") << "unpack" << records(2).chopped(1) << int(Problems);
    QTest::newRow("missing input") << "pack" << QByteArray() << int(UsageOrIo);
}

void TestContent::failedRunLeavesOutputUntouched()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QTemporaryDir dir;
    const QString in = dir.filePath("entree");
    const QString out = dir.filePath("sortie");
    if (!input.isEmpty())
        writeBytes(in, input);
    writeBytes(out, "ancien contenu");
    QCOMPARE(runTool({command, in, out}), code);
    QCOMPARE(readBytes(out), QByteArray("ancien contenu"));
    // Hidden files are counted too, so a temporary file left behind would show: one file when the
    // input was never made, otherwise two.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
             input.isEmpty() ? 1 : 2);
}

// Makes both data files again from their text sources and compares them byte for byte with the
// ones kept beside them. Editing a source without running the tool again fails here, and so does a
// change in what the tool writes.
void TestContent::committedDataIsWhatTheToolMakes()
{
    const QString data = QStringLiteral(GRANDIPETI_SOURCE_DIR "/data/");
    QTemporaryDir dir;
    QCOMPARE(runTool({"words", data + "mots.txt", dir.filePath("Mot.txt")}), int(Ok));
    QCOMPARE(runTool({"pack", data + "phrases.txt", dir.filePath("adresse.adr")}), int(Ok));
    QCOMPARE(readBytes(dir.filePath("Mot.txt")), readBytes(data + "Mot.txt"));
    QCOMPARE(readBytes(dir.filePath("adresse.adr")), readBytes(data + "adresse.adr"));
    // The finished files must also draw no remark at all. Comparing the messages with an empty
    // string prints the remarks when there are some.
    QCOMPARE(allMessages(content::checkWordFile(readBytes(data + "Mot.txt"))), QString());
    QCOMPARE(allMessages(content::checkSentenceFile(readBytes(data + "adresse.adr"))), QString());
}

// ---- Files that are not what they seem ----------------------------------------------------

void TestContent::oddFilesAreRefused_data()
{
    // The command, with IN and OUT for the planted file and a good one; the kind
    // planted; what the message says.
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    const QString special = QStringLiteral("ce n'est pas un fichier ordinaire");
    const QString folder = QStringLiteral("c'est un dossier");
    // Five commands that read, for each of three kinds, make fifteen rows. The rows after the loop
    // put the odd file where the output goes.
    for (const char* kind : {"fifo", "device", "directory"}) {
        // A folder has its own message; the other two kinds share one.
        const QString says = QLatin1String(kind) == QLatin1String("directory") ? folder : special;
        QTest::addRow("check words %s", kind) << QStringList{"check", "IN"} << kind << says;
        QTest::addRow("check sentences %s", kind)
            << QStringList{"check", "--phrases", "IN"} << kind << says;
        QTest::addRow("words from %s", kind) << QStringList{"words", "IN", "OUT"} << kind << says;
        QTest::addRow("pack from %s", kind) << QStringList{"pack", "IN", "OUT"} << kind << says;
        QTest::addRow("unpack from %s", kind) << QStringList{"unpack", "IN", "OUT"} << kind << says;
    }
    QTest::addRow("words into fifo") << QStringList{"words", "GOOD", "IN"} << "fifo" << special;
    QTest::addRow("words into directory")
        << QStringList{"words", "GOOD", "IN"} << "directory" << folder;
    // Here the link is the output, and it is refused for being a link. As an input, the same link
    // is refused for the device it leads to.
    QTest::addRow("words into device link") << QStringList{"words", "GOOD", "IN"} << "device"
                                            << "lien symbolique";
}

void TestContent::oddFilesAreRefused()
{
    QFETCH(QStringList, command);
    QFETCH(QString, kind);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString odd = dir.filePath(QStringLiteral("Mot.txt"));
    plant(odd, kind);
    writeBytes(dir.filePath("mots.txt"), "chat\n");
    // The capitals stand for paths known only now. The match is case-sensitive, so the command
    // words themselves are left alone.
    command.replaceInStrings(QStringLiteral("IN"), odd);
    command.replaceInStrings(QStringLiteral("OUT"), dir.filePath(QStringLiteral("sortie")));
    command.replaceInStrings(QStringLiteral("GOOD"), dir.filePath(QStringLiteral("mots.txt")));
    // A FIFO or /dev/zero read as a file would hang here or fill the memory.
    const calls::CallRecord record;
    // The record starts after the files are planted and just before the run, so that what the test
    // itself opens is not held against the tool.
    const ToolRun result = runToolSaying(command);
    // Some devices act on being opened: what is not a regular file is
    // refused from what stands at its place, and never opened.
    for (const calls::Call& call : record.calls())
        QVERIFY2(call.what != "open" || QDir::cleanPath(QFile::decodeName(call.path)) != odd,
                 qPrintable(QStringLiteral("%1 was opened").arg(odd)));
    QCOMPARE(result.code, int(UsageOrIo));
    QVERIFY2(result.err.contains(says), qPrintable(result.err));
    QVERIFY2(result.err.contains(odd), qPrintable(result.err));
    // Nothing written, nothing left beside them.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("sortie"))));
    for (const QString& name : filesIn(dir.path()))
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
}

// A dangling link looks like an absent file to a check that follows links, so it needs a row of
// its own.
void TestContent::neverWritesThroughALink_data()
{
    QTest::addColumn<bool>("dangling");
    QTest::newRow("link to a file") << false;
    QTest::newRow("dangling link") << true;
}

void TestContent::neverWritesThroughALink()
{
    QFETCH(bool, dangling);
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("fichier-de-quelqu-un"));
    if (!dangling)
        writeBytes(victim, "à ne pas toucher");
    const QString link = dir.filePath(QStringLiteral("Mot.txt"));
    QVERIFY(QFile::link(victim, link));
    writeBytes(dir.filePath(QStringLiteral("mots.txt")), "lapin\n");
    const ToolRun result = runToolSaying({"words", dir.filePath(QStringLiteral("mots.txt")), link});
    QCOMPARE(result.code, int(UsageOrIo));
    QVERIFY2(result.err.contains(link + QStringLiteral(" est un lien symbolique")),
             qPrintable(result.err));
    // The link must still be there and still point to the same place: replacing it with a regular
    // file would be wrong too.
    QCOMPARE(QFileInfo(link).symLinkTarget(), victim);
    // readBytes gives "<absent>" when there is no file, so the dangling row also checks that
    // nothing was created at the far end of the link.
    QCOMPARE(readBytes(victim), dangling ? QByteArray("<absent>") : QByteArray("à ne pas toucher"));
}

// One row for each command that writes, with a source in the format that command reads: text lines
// for words and pack, finished records for unpack.
void TestContent::fullDiskLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("source");
    QTest::newRow("words") << "words" << QByteArray("lapin\nchat\n");
    QTest::newRow("pack") << "pack" << QByteArray("Le chat dort\nPaul lit\n");
    QTest::newRow("unpack") << "unpack" << records(3);
}

void TestContent::fullDiskLeavesTheOldFile()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, source);
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why()));
    const QString target = disk.filePath(QStringLiteral("Mot.txt"));
    writeBytes(target, kOldWords);
    writeBytes(disk.filePath(QStringLiteral("source")), source);
    // Filled only once the target and the source are written, and with no page given back, so that
    // the first page of a new file already finds no room.
    disk.fill();
    const ToolRun result =
        runToolSaying({command, disk.filePath(QStringLiteral("source")), target});
    QCOMPARE(result.code, int(UsageOrIo));
    QVERIFY2(result.err.contains(QStringLiteral("impossible d'écrire %1 : plus de place sur le "
                                                "disque")
                                     .arg(target)),
             qPrintable(result.err));
    QCOMPARE(readBytes(target), kOldWords);
    // An empty name gives the disk's own folder. Besides the three files the test made, no
    // half-written new file may remain.
    QCOMPARE(filesIn(disk.filePath(QString())),
             QStringList({QStringLiteral("Mot.txt"), QStringLiteral("remplissage"),
                          QStringLiteral("source")}));
}

void TestContent::readOnlyDiskLeavesTheOldFile()
{
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why()));
    const QString target = disk.filePath(QStringLiteral("Mot.txt"));
    writeBytes(target, kOldWords);
    writeBytes(disk.filePath(QStringLiteral("mots.txt")), "lapin\n");
    // Comes after both files are written, since none could be made later. The source can still be
    // read, so the failure comes from the writing.
    disk.makeReadOnly();
    const ToolRun result =
        runToolSaying({"words", disk.filePath(QStringLiteral("mots.txt")), target});
    QCOMPARE(result.code, int(UsageOrIo));
    QVERIFY2(result.err.contains(QStringLiteral("le disque est en lecture seule")),
             qPrintable(result.err));
    QCOMPARE(readBytes(target), kOldWords);
}

void TestContent::newFileKeepsTheOldPermissions()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Mot.txt"));
    writeBytes(target, kOldWords);
    // This is mode 0644: others may read the file. A new file made with narrower rights would
    // replace it and could no longer be read from other accounts.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::ReadOther));
    writeBytes(dir.filePath(QStringLiteral("mots.txt")), "lapin\n");
    QCOMPARE(runTool({"words", dir.filePath(QStringLiteral("mots.txt")), target}), int(Ok));
    QCOMPARE(readBytes(target), QByteArray("lapin\r\n"));
    // Qt keeps the rights in four groups: owner 0x7000, current user 0x0700, group 0x0070 and
    // others 0x0007. The mask leaves out the current user's, which depend on who runs the tests.
    QCOMPARE(QFileInfo(target).permissions() & 0x7077,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

void TestContent::newFileOnTheDiskBeforeItTakesTheName_data()
{
    // The same commands and sources serve here, on a disk with room to spare.
    fullDiskLeavesTheOldFile_data();
}

// The new file is on the disk (fsync) before the rename gives it the old
// one's name: after a power cut the name holds the old bytes or the new ones,
// never an empty or half-written file.
void TestContent::newFileOnTheDiskBeforeItTakesTheName()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, source);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Mot.txt"));
    writeBytes(target, kOldWords);
    writeBytes(dir.filePath(QStringLiteral("source")), source);
    const calls::CallRecord record;
    QCOMPARE(runTool({command, dir.filePath(QStringLiteral("source")), target}), int(Ok));
    const QList<calls::Call> made = record.calls();

    // Finds the rename that gave the target its new file. The loop does not stop at the first
    // match, so the last one counts.
    qsizetype renamed = -1;
    for (qsizetype i = 0; i < made.size(); ++i)
        if (made[i].what == "rename" && made[i].to == QFile::encodeName(target))
            renamed = i;
    QVERIFY2(renamed >= 0, "no rename onto the target");
    // Goes back from the rename to the nearest open of the file that was renamed, which gives the
    // descriptor it was written through. The paths are compared as bytes.
    qsizetype opened = -1;
    for (qsizetype i = renamed - 1; i >= 0 && opened < 0; --i)
        if (made[i].what == "open" && made[i].path == made[renamed].path)
            opened = i;
    QVERIFY2(opened >= 0, made[renamed].path.constData());
    const int fd = made[opened].fd;
    QVERIFY(fd >= 0);
    bool synced = false;
    // Looks for the fsync between that open and the rename. With open giving 5, then fsync of 5,
    // then rename, the middle call sets synced; an fsync after the rename would lie outside the
    // range.
    for (qsizetype i = opened + 1; i < renamed; ++i) {
        if (made[i].what == "open" && made[i].fd == fd)
            break; // closed, and its number given to another file
        synced = synced || (made[i].what == "fsync" && made[i].fd == fd);
    }
    QVERIFY2(synced, "the new file replaced the old one before it was on the disk");
    // The temporary name is gone once the rename is done, leaving the two names the test knows.
    QCOMPARE(filesIn(dir.path()),
             QStringList({QStringLiteral("Mot.txt"), QStringLiteral("source")}));
}

// ---- Typed text and what the remarks say ---------------------------------------------------

void TestContent::typedTextIsComposed()
{
    // "élève" typed as e + U+0301 and e + U+0300: the letters the pupil sees.
    QTemporaryDir dir;
    // The accents are characters of their own here. They have no code in Windows-1252, so the
    // words could not be written unless each were first joined to its letter.
    writeBytes(dir.filePath(QStringLiteral("mots.txt")),
               QStringLiteral("e\u0301le\u0300ve\n").toUtf8());
    writeBytes(dir.filePath(QStringLiteral("phrases.txt")),
               QStringLiteral("E\u0301lodie dort\n").toUtf8());
    QCOMPARE(runTool({"words", dir.filePath("mots.txt"), dir.filePath("Mot.txt")}), int(Ok));
    // Five letters in five bytes: é is 0xE9 and è is 0xE8.
    QCOMPARE(readBytes(dir.filePath("Mot.txt")), QByteArray("\xE9l\xE8ve\r\n"));
    QCOMPARE(runTool({"pack", dir.filePath("phrases.txt"), dir.filePath("adresse.adr")}), int(Ok));
    // The É stays a capital in the shown text as well: the short form makes only plain letters
    // small.
    QCOMPARE(readBytes(dir.filePath("adresse.adr")), record("\xC9lodie dort", "\xC9lodie dort"));
}

void TestContent::missingCharacterNamedByLookAndCode()
{
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("phrases.txt")),
               QStringLiteral("Le chat \U0001F600\n").toUtf8());
    const ToolRun result =
        runToolSaying({"pack", dir.filePath("phrases.txt"), dir.filePath("adresse.adr")});
    QCOMPARE(result.code, int(Problems));
    // The character takes two units in a QString. The remark must join them into the single code
    // U+1F600 and not name each half.
    QVERIFY2(result.out.contains(QStringLiteral("« \U0001F600 » U+1F600 dans la phrase")),
             qPrintable(result.out));
    // Half of such a pair cannot be converted and would come out as the replacement character.
    QVERIFY2(!result.out.contains(QChar(QChar::ReplacementCharacter)), qPrintable(result.out));
}

void TestContent::remarkQuotesAtMost40Characters()
{
    // One line of a megabyte: its remarks quote its first 40 characters.
    QTemporaryDir dir;
    // 1 << 20 is 1048576 letters in a single line.
    writeBytes(dir.filePath(QStringLiteral("Mot.txt")), QByteArray(1 << 20, 'a') + "\r\n");
    const ToolRun result = runToolSaying({"check", dir.filePath("Mot.txt")});
    QCOMPARE(result.code, int(Problems));
    QVERIFY2(result.out.contains(QStringLiteral("« %1… » a plus de six").arg(QString(40, 'a'))),
             qPrintable(result.out.left(300)));
    // Covers every line printed, not only the remark looked for above. A failure prints at most
    // 300 characters, so that it does not pour the megabyte into the log.
    for (const QString& line : result.out.split(QLatin1Char('\n')))
        QVERIFY2(line.size() < 200, qPrintable(line.left(300)));
}

// These tests show no window, so the program runs without a display.
QTEST_GUILESS_MAIN(TestContent)
#include "tst_content.moc"
