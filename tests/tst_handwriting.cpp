// SPDX-License-Identifier: GPL-3.0-or-later
// The letters of the exercise windows' boxes, drawn clearly in both letter
// styles, at the layout's own size and as the windows are drawn on a
// 1920 x 1080 screen: the school cursive's strokes in proportion to its
// small letters as the book face's are to its own, its holes open, its
// capitals apart, the caret after the last letter as tall beside the small
// letters as the book face's and inside the box, the letters placed in the
// box as the book face's, every letter whole (and nothing drawn below the
// letters, as the school cursive's capital "W" would).
//
// What a box paints is read twice: through the recording paint engine (where
// the letters, their outlines and the caret go, in the box's coordinates),
// and in pixels, painted into a picture at the scale of the screen (how dark
// and how thick the strokes are).
#include "frame/ExerciseFrame.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "support/PaintRecorder.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/Handwriting.h"
#include "toolkit/Toolkit.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextCursor>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace testing;

namespace {

// How much of the text colour a pixel holds over the box's own colour, 0 to 1.
double coverage(QRgb pixel, const QColor& text, const QColor& base)
{
    const double d[3] = {double(qRed(pixel) - base.red()), double(qGreen(pixel) - base.green()),
                         double(qBlue(pixel) - base.blue())};
    const double t[3] = {double(text.red() - base.red()), double(text.green() - base.green()),
                         double(text.blue() - base.blue())};
    const double along = d[0] * t[0] + d[1] * t[1] + d[2] * t[2];
    const double length = t[0] * t[0] + t[1] * t[1] + t[2] * t[2];
    return std::clamp(along / length, 0.0, 1.0);
}

// The strokes of the letters in a picture: each run of inked pixels across a
// row or down a column crosses a stroke. Its peak is how dark the stroke is
// drawn, its sum how thick it is (in the picture's pixels).
struct Strokes {
    QList<double> darkness;
    QList<double> width;
    QRect ink; // every pixel with ink, in the picture's pixels
};

Strokes strokesOf(const QImage& picture, const QColor& text, const QColor& base)
{
    constexpr double inked = 0.1;
    Strokes strokes;
    const int w = picture.width();
    const int h = picture.height();
    QList<double> cover(qsizetype(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double c = coverage(picture.pixel(x, y), text, base);
            cover[qsizetype(y) * w + x] = c;
            if (c > 0.25)
                strokes.ink |= QRect(x, y, 1, 1);
        }
    const auto scan = [&](int lines, int length, auto at) {
        for (int line = 0; line < lines; ++line) {
            double peak = 0;
            double sum = 0;
            for (int i = 0; i <= length; ++i) {
                const double c = i < length ? at(line, i) : 0;
                if (c > inked) {
                    peak = std::max(peak, c);
                    sum += c;
                } else if (sum > 0) {
                    strokes.darkness.append(peak);
                    strokes.width.append(sum);
                    peak = sum = 0;
                }
            }
        }
    };
    scan(h, w, [&](int y, int x) { return cover[qsizetype(y) * w + x]; });
    scan(w, h, [&](int x, int y) { return cover[qsizetype(y) * w + x]; });
    return strokes;
}

// The value below which a fifth of the values lie: the thin strokes.
double thin(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(qsizetype(values.size() / 5));
}

// The letters' ink as the recording engine saw it: texts by their tight
// bounds, letters drawn as outlines by theirs.
QRectF lettersInk(const PaintRecorder& recorded, const QColor& text)
{
    QRectF ink;
    for (const PaintedText& painted : recorded.texts)
        ink |= painted.ink;
    for (const PaintedShape& outline : recorded.outlines)
        if (outline.colour == text)
            ink |= outline.ink;
    return ink;
}

// The caret: a narrow upright bar painted in the text colour.
std::optional<QRectF> caretOf(const PaintRecorder& recorded, const QColor& text)
{
    std::optional<QRectF> caret;
    for (const PaintedShape& rect : recorded.rects)
        if (rect.colour == text && rect.ink.width() <= 6 && rect.ink.height() > rect.ink.width())
            caret = rect.ink;
    return caret;
}

QString describe(const QRectF& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

struct Drawn {
    QImage picture; // at the scale of the screen
    double scale = 1;
    Strokes strokes;
    QRectF ink;
    std::optional<QRectF> caret;
    QRect room;
    QFont font;
    QColor colour;
    QColor base;
    bool typedInto = false;
};

// How much of the text colour each pixel of a picture holds, row by row.
struct Cover {
    int width = 0;
    int height = 0;
    QList<double> at;
    double operator()(int x, int y) const { return at[qsizetype(y) * width + x]; }
};

Cover coverOf(const Drawn& d)
{
    Cover cover{d.picture.width(), d.picture.height(), {}};
    cover.at.reserve(qsizetype(cover.width) * cover.height);
    for (int y = 0; y < cover.height; ++y)
        for (int x = 0; x < cover.width; ++x)
            cover.at.append(coverage(d.picture.pixel(x, y), d.colour, d.base));
    return cover;
}

// The holes of the letters: places of the box's colour shown clear (less
// than a quarter of the text colour) that ink, even faint, closes all round,
// each counted once. `numbers`, where given, gets the hole each pixel is in
// (from 1; 0 for ink and the outside).
int holesOf(const Cover& cover, QList<int>* numbers = nullptr)
{
    const int w = cover.width;
    const int h = cover.height;
    QList<int> region(qsizetype(w) * h, 0); // 0 unvisited, 1 outside, 2 hole
    const auto open = [&](int x, int y) { return cover(x, y) < 0.25; };
    const auto fillFrom = [&](int x0, int y0, int mark) {
        QList<QPoint> todo{QPoint(x0, y0)};
        region[qsizetype(y0) * w + x0] = mark;
        while (!todo.isEmpty()) {
            const QPoint p = todo.takeLast();
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + step;
                if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                    continue;
                int& seen = region[qsizetype(q.y()) * w + q.x()];
                if (seen == 0 && open(q.x(), q.y())) {
                    seen = mark;
                    todo.append(q);
                }
            }
        }
    };
    for (int x = 0; x < w; ++x)
        for (int y : {0, h - 1})
            if (region[qsizetype(y) * w + x] == 0 && open(x, y))
                fillFrom(x, y, 1);
    for (int y = 0; y < h; ++y)
        for (int x : {0, w - 1})
            if (region[qsizetype(y) * w + x] == 0 && open(x, y))
                fillFrom(x, y, 1);
    int found = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (region[qsizetype(y) * w + x] == 0 && open(x, y)) {
                ++found;
                fillFrom(x, y, found + 1);
            }
    if (numbers) {
        numbers->resize(region.size());
        for (qsizetype i = 0; i < region.size(); ++i)
            (*numbers)[i] = std::max(0, region.at(i) - 1);
    }
    return found;
}

// The runs of columns that hold ink (more than half the text colour): as
// many as the letters, or more, where no two touch or reach over each
// other.
int inkedColumnRuns(const Cover& cover)
{
    int runs = 0;
    bool inked = false;
    for (int x = 0; x < cover.width; ++x) {
        bool any = false;
        for (int y = 0; y < cover.height && !any; ++y)
            any = cover(x, y) > 0.5;
        runs += any && !inked;
        inked = any;
    }
    return runs;
}

// The middle value.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// How thick a letter's strokes usually are, in the picture's pixels: at
// each inked pixel, the narrower of the two runs of ink across it (along
// its row and down its column, to where the ink fades below a third, so
// that two strokes side by side stay two), and of those the middle value.
double usualStroke(const Cover& cover)
{
    const int w = cover.width;
    const int h = cover.height;
    QList<double> across(qsizetype(w) * h, 0);
    QList<double> down(qsizetype(w) * h, 0);
    const auto runs = [&](int lines, int length, auto at, auto put) {
        for (int line = 0; line < lines; ++line) {
            int start = 0;
            double sum = 0;
            for (int i = 0; i <= length; ++i) {
                const double c = i < length ? at(line, i) : 0;
                if (c > 0.3) {
                    if (sum == 0)
                        start = i;
                    sum += c;
                } else if (sum > 0) {
                    for (int j = start; j < i; ++j)
                        put(line, j, sum);
                    sum = 0;
                }
            }
        }
    };
    runs(
        h, w, [&](int y, int x) { return cover(x, y); },
        [&](int y, int x, double sum) { across[qsizetype(y) * w + x] = sum; });
    runs(
        w, h, [&](int x, int y) { return cover(x, y); },
        [&](int x, int y, double sum) { down[qsizetype(y) * w + x] = sum; });
    QList<double> widths;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (cover(x, y) > 0.5)
                widths.append(std::min(across[qsizetype(y) * w + x], down[qsizetype(y) * w + x]));
    return median(widths);
}

// A counter of a letter as the face draws it: how far from the ink its
// middle reaches (the radius of the largest round spot that fits in it),
// and how much room it holds, in the font's pixels.
struct Counter {
    double radius = 0;
    double area = 0;
};

// The counters of a letter as the face draws it, filled without any pen,
// large.
QList<Counter> countersOf(const QFont& font, QChar letter)
{
    constexpr double large = 16;
    const QRawFont face = QRawFont::fromFont(font);
    const QList<quint32> glyphs = face.glyphIndexesForString(QString(letter));
    QPainterPath outline = face.pathForGlyph(glyphs.value(0));
    const tk::LetterInk ink = tk::letterInkOf(font);
    outline = tk::letterParts(outline, ink);
    const QRectF bounds = outline.boundingRect().adjusted(-2, -2, 2, 2);
    QImage picture((bounds.size() * large).toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(large, large);
        painter.translate(-bounds.topLeft());
        painter.fillPath(outline, Qt::black);
    }
    Drawn filled;
    filled.picture = picture;
    filled.colour = Qt::black;
    filled.base = Qt::white;
    const Cover cover = coverOf(filled);
    QList<int> hole;
    holesOf(cover, &hole);
    // The distance of each place of a hole from the nearest ink, by steps
    // across and down, grown from the ink.
    const int w = cover.width;
    const int h = cover.height;
    QList<int> distance(qsizetype(w) * h, std::numeric_limits<int>::max());
    QList<QPoint> front;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (cover(x, y) >= 0.5) {
                distance[qsizetype(y) * w + x] = 0;
                front.append(QPoint(x, y));
            }
    for (qsizetype i = 0; i < front.size(); ++i) {
        const QPoint p = front.at(i);
        const int d = distance[qsizetype(p.y()) * w + p.x()] + 1;
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + step;
            if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                continue;
            int& seen = distance[qsizetype(q.y()) * w + q.x()];
            if (seen > d) {
                seen = d;
                front.append(q);
            }
        }
    }
    QHash<int, Counter> counters;
    for (qsizetype i = 0; i < hole.size(); ++i)
        if (hole.at(i) > 0) {
            Counter& counter = counters[hole.at(i)];
            counter.radius = std::max(counter.radius, distance.at(i) / large);
            counter.area += 1 / (large * large);
        }
    return counters.values();
}

// The height of a face's small letters in the picture's pixels.
double smallLetters(const Drawn& d)
{
    return QFontMetricsF(d.font).xHeight() * d.scale;
}

} // namespace

class TestHandwriting : public FixtureSuite {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        tk::installFontSubstitutes();
        // A caret that does not blink: it is painted at every paint.
        QApplication::setCursorFlashTime(0);
    }
    void lettersDrawnClearly_data();
    void lettersDrawnClearly();
    void everyLetterInProportion_data();
    void everyLetterInProportion();
    void capitalsApart_data();
    void capitalsApart();
    void captionCentredByItsInk_data();
    void captionCentredByItsInk();
    void outlinesKeptOnlyForLettersShown();
    void outlinesKeptThroughAPaintOfOneLine();
    void selectedLettersInTheSelectionsColours();

private:
    Drawn draw(const QString& window, const QString& box, const QString& text, bool typed,
               bool grandfather, double scale);
};

Drawn TestHandwriting::draw(const QString& window, const QString& box, const QString& text,
                            bool typed, bool grandfather, double scale)
{
    ExerciseFrame* form = exerciseWindow(window);
    showAndActivate(form);
    if (grandfather)
        click(form->SpeedButton3);
    else
        click(form->SpeedButton2);
    auto* memo = child<tk::Memo>(form, qPrintable(box));
    // Written as the window writes it, or typed into as the child does.
    if (typed) {
        memo->clear();
        memo->setFocus();
        typeText(memo, text);
    } else {
        memo->setText(text);
    }
    m_fixture->takeErrors();
    QWidget* viewport = memo->viewport();
    const QColor colour = memo->palette().color(QPalette::Text);
    const QColor base = memo->palette().color(QPalette::Base);

    // The strokes, with no caret among them.
    memo->clearFocus();
    QImage picture((QSizeF(viewport->size()) * scale).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(base);
    viewport->render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    Drawn drawn;
    drawn.picture = picture;
    drawn.scale = scale;
    drawn.strokes = strokesOf(picture, colour, base);
    drawn.room = viewport->rect();
    drawn.font = tk::drawnFontOf(memo);
    drawn.colour = colour;
    drawn.base = base;
    drawn.typedInto = !memo->isReadOnly();

    // The letters and the caret, where a box the child types in shows it.
    if (!memo->isReadOnly()) {
        activate(form);
        memo->setFocus();
    }
    RecordingDevice device;
    recordPaintOf(viewport, device);
    drawn.ink = lettersInk(device.recorded(), colour);
    drawn.caret = caretOf(device.recorded(), colour);
    return drawn;
}

void TestHandwriting::lettersDrawnClearly_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<double>("scale");
    struct Box {
        const char* window;
        const char* box;
        const char* text;
        bool typed;
    };
    // What each box may hold: a letter with a loop above and a tail below;
    // a word and a sentence with a capital "W", ascenders and descenders.
    const Box boxes[] = {
        {"Form1", "Memo1", "f", false},
        {"Form2", "Memo1", "f", false},
        {"Form2", "Memo2", "f", true},
        {"Form111", "Memo1", "bague", false},
        {"Form111", "Memo2", "Wagon", true},
        {"Form1111", "Memo1", "Wendy joue au jardin", false},
        {"Form1111", "Memo2", "Wendy joue au jardin", true},
    };
    for (const Box& b : boxes)
        for (const double scale : {1.0, 27.0 / 16})
            QTest::addRow("%s %s at %s", b.window, b.box, scale == 1 ? "800x600" : "1920x1080")
                << QString::fromLatin1(b.window) << QString::fromLatin1(b.box)
                << QString::fromLatin1(b.text) << b.typed << scale;
}

void TestHandwriting::lettersDrawnClearly()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QFETCH(double, scale);

    const Drawn book = draw(window, box, text, typed, false, scale);
    const Drawn hand = draw(window, box, text, typed, true, scale);
    const double bookWidth = thin(book.strokes.width);
    const double handWidth = thin(hand.strokes.width);
    const double bookDark = thin(book.strokes.darkness);
    const double handDark = thin(hand.strokes.darkness);
    const auto caretText = [](const Drawn& d) {
        if (!d.caret)
            return QStringLiteral("none");
        return QStringLiteral("%1 after the ink's right, %2 to %3 (ink %4 to %5, box 0 to %6)")
            .arg(d.caret->left() - d.ink.right(), 0, 'f', 1)
            .arg(d.caret->top(), 0, 'f', 1)
            .arg(d.caret->bottom(), 0, 'f', 1)
            .arg(d.ink.top(), 0, 'f', 1)
            .arg(d.ink.bottom(), 0, 'f', 1)
            .arg(d.room.height());
    };
    qInfo("book: %d px, thin strokes %.2f dark, %.2f px; caret %s", book.font.pixelSize(), bookDark,
          bookWidth, qPrintable(caretText(book)));
    qInfo("hand: %d px, thin strokes %.2f dark, %.2f px; caret %s", hand.font.pixelSize(), handDark,
          handWidth, qPrintable(caretText(hand)));
    // The thin strokes in proportion to each face's small letters.
    const double bookThin = bookWidth / smallLetters(book);
    const double handThin = handWidth / smallLetters(hand);
    const double handUsualDark = median(hand.strokes.darkness);
    qInfo("thin strokes %.3f of the small letters (book %.3f); usual strokes %.2f dark", handThin,
          bookThin, handUsualDark);

    for (const Drawn* d : {&book, &hand}) {
        const char* style = d == &book ? "book" : "handwriting";
        // Every letter whole, inside the box.
        const QRectF room = QRectF(d->room).adjusted(-0.99, -0.99, 0.99, 0.99);
        QVERIFY2(!d->ink.isEmpty(), style);
        QVERIFY2(room.contains(d->ink),
                 qPrintable(QStringLiteral("%1 ink %2 outside %3")
                                .arg(QLatin1String(style), describe(d->ink), describe(room))));
        // Nothing drawn above or below the letters the face has: the ink in
        // pixels is no taller than the tallest letter over the deepest one.
        const QFontMetricsF metrics(d->font);
        const QRectF band = metrics.tightBoundingRect(QStringLiteral("ÀÉÇbdfhklgjpqy"));
        const double inkHeight = d->strokes.ink.height() / scale;
        QVERIFY2(inkHeight <= band.height() + 2,
                 qPrintable(QStringLiteral("%1: %2 px of ink for letters of %3 px")
                                .arg(QLatin1String(style))
                                .arg(inkHeight)
                                .arg(band.height())));
        // The caret after the last letter, as tall as the letters, inside.
        if (d->caret) {
            const QRectF caret = *d->caret;
            QVERIFY2(caret.left() >= d->ink.right() - 0.5,
                     qPrintable(QStringLiteral("%1 caret %2, ink %3")
                                    .arg(QLatin1String(style), describe(caret), describe(d->ink))));
            QVERIFY2(room.contains(caret),
                     qPrintable(QStringLiteral("%1 caret %2 outside %3")
                                    .arg(QLatin1String(style), describe(caret), describe(room))));
            if (d == &book)
                QVERIFY2(
                    caret.top() <= d->ink.top() + 1 && caret.bottom() >= d->ink.bottom() - 1 &&
                        caret.height() <= band.height() * 1.1,
                    qPrintable(QStringLiteral("%1 caret %2, ink %3, letters %4 px tall")
                                   .arg(QLatin1String(style), describe(caret), describe(d->ink))
                                   .arg(band.height())));
        }
    }
    // The school cursive's caret as tall beside its small letters as the
    // book face's beside its own: its loops and tails are three and two
    // times the small letters' height, and a caret from the top of the one
    // to the foot of the other stood five times as tall as its "a".
    if (book.caret && hand.caret) {
        const double bookCaret = book.caret->height() * scale / smallLetters(book);
        const double handCaret = hand.caret->height() * scale / smallLetters(hand);
        QVERIFY2(std::abs(handCaret / bookCaret - 1) <= 0.15,
                 qPrintable(QStringLiteral("caret %1 small letters tall, the book face's %2")
                                .arg(handCaret)
                                .arg(bookCaret)));
    }
    // A box the child types in shows its caret in both styles.
    QCOMPARE(bool(book.caret), book.typedInto);
    QCOMPARE(bool(hand.caret), hand.typedInto);
    // Thin strokes at least as thick as the book face's in proportion to
    // the small letters, and the strokes dark: two thirds of the text colour
    // and more where the letters are smallest, where the book face is
    // hinted to whole pixels and the cursive's outlines are not.
    QVERIFY2(handThin >= bookThin * 0.85,
             qPrintable(QStringLiteral("thin strokes %1 of the small letters against %2")
                            .arg(handThin)
                            .arg(bookThin)));
    QVERIFY2(handUsualDark >= 2.0 / 3,
             qPrintable(QStringLiteral("usual strokes %1 dark").arg(handUsualDark)));
}

void TestHandwriting::everyLetterInProportion_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<double>("scale");
    // The letter box of exercise 1 and the answer box of exercise 4, the
    // largest letters and the smallest, typed into as the child does, at
    // the factors of the layout's own screen and of 1024 x 768, 1920 x 1080
    // and 2560 x 1440 screens.
    const char* boxes[][2] = {{"Form1", "Memo1"}, {"Form1111", "Memo2"}};
    const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (const auto& b : boxes)
        for (const QString& letters : {capitals, capitals.toLower()})
            for (const double scale : {1.0, 18.0 / 16, 27.0 / 16, 36.0 / 16})
                QTest::addRow("%s %s %s at factor %g", b[0], b[1],
                              letters.at(0).isUpper() ? "capitals" : "small letters", scale)
                    << QString::fromLatin1(b[0]) << QString::fromLatin1(b[1]) << letters << scale;
}

// Each letter of the school cursive beside the same letter of the book face
// in the same box: its strokes take about as much of its small letters'
// height as the book face's of its own, every counter of the face's letter
// wide enough for a clear pixel is open, the caret is as tall beside its
// small letters as the book face's beside its own, and the letter sits in
// the box as the book face's does.
void TestHandwriting::everyLetterInProportion()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, letters);
    QFETCH(double, scale);

    QList<double> bookShares;
    QList<double> handShares;
    // Every letter measured, and what is wrong with each told at the end.
    QStringList wrong;
    const auto expect = [&wrong](bool holds, const QString& what) {
        if (!holds)
            wrong << what;
    };
    for (const QChar letter : letters) {
        const Drawn book = draw(window, box, QString(letter), true, false, scale);
        const Drawn hand = draw(window, box, QString(letter), true, true, scale);

        const double bookShare = usualStroke(coverOf(book)) / smallLetters(book);
        const double handShare = usualStroke(coverOf(hand)) / smallLetters(hand);
        bookShares.append(bookShare);
        handShares.append(handShare);
        // The counters that must stay open, those of the face's own letter
        // at least three pixels of the screen across as the face draws it,
        // keep a third of their room clear at the least (the pen of old,
        // a third of the small letters' height, left a fifth of the "o").
        // Those are its bowls and eyes, as large beside its small letters
        // as print's: the middle of each at least 0.13 of the small
        // letters' height from the ink (the eye of the book face's "e",
        // its smallest, 0.18; the cursive's from 0.135, "b" and "Q"). The
        // curls that end "v" and "w" and start "I", "K" and "T" (0.125 at
        // the most) are no counters: a pen in proportion to the small
        // letters fills as much of them at any size, and the screen's
        // factor alone would bring them in once three of its pixels
        // across, the letter drawn no differently.
        QList<int> hole;
        holesOf(coverOf(hand), &hole);
        const double clear = double(hole.size() - hole.count(0)) / (scale * scale);
        const double bowl = 0.13 * QFontMetricsF(hand.font).xHeight();
        double counters = 0;
        for (const Counter& counter : countersOf(hand.font, letter))
            if (counter.radius * scale >= 1.5 && counter.radius >= bowl)
                counters += counter.area;
        const double holes = counters > 0 ? clear / counters : 1;
        QVERIFY(book.caret && hand.caret);
        const double bookCaret = book.caret->height() * scale / smallLetters(book);
        const double handCaret = hand.caret->height() * scale / smallLetters(hand);
        // The room above the ink against the room about it, in the box.
        const auto balance = [](const Drawn& d) {
            const QRect ink = d.strokes.ink;
            const double above = ink.top();
            const double below = d.picture.height() - 1 - ink.bottom();
            return above / (above + below);
        };
        qInfo("\"%s\": strokes %.2f of the small letters (book %.2f); %.2f of the "
              "counters clear; caret %.1f small letters (book %.1f); balance %.2f (book %.2f)",
              qPrintable(QString(letter)), handShare, bookShare, holes, handCaret, bookCaret,
              balance(hand), balance(book));

        // No letter a blot: at most twice as heavy as the book face's, at
        // sizes where a letter's small holes are a pixel.
        expect(handShare <= bookShare * 2,
               (QStringLiteral("\"%1\": strokes %2 of the small letters, the book "
                               "face's %3")
                    .arg(letter)
                    .arg(handShare)
                    .arg(bookShare)));
        expect(holes >= 0.3,
               QStringLiteral("\"%1\": %2 of the counters clear").arg(letter).arg(holes));
        expect(std::abs(handCaret / bookCaret - 1) <= 0.15,
               (QStringLiteral("\"%1\": caret %2 small letters tall, the book "
                               "face's %3")
                    .arg(letter)
                    .arg(handCaret)
                    .arg(bookCaret)));
        // Placed as the book face's letter, where neither reaches below its
        // baseline (a tail goes as deep as it must) and the letter has no
        // dot (each face puts it at a height of its own).
        const auto onTheBaseline = [letter](const Drawn& d) {
            return QFontMetricsF(d.font).boundingRect(letter).bottom() <= 1;
        };
        if (onTheBaseline(book) && onTheBaseline(hand) && letter != QLatin1Char('i'))
            expect(std::abs(balance(hand) - balance(book)) <= 0.1,
                   (QStringLiteral("\"%1\": %2 of the room above the letter, the "
                                   "book face's %3")
                        .arg(letter)
                        .arg(balance(hand))
                        .arg(balance(book))));
    }
    // The strokes of the whole alphabet: some of the face's capitals are
    // hairlines, its small letters' strokes half as thick again.
    const double book = median(bookShares);
    const double hand = median(handShares);
    qInfo("strokes %.2f of the small letters, the book face's %.2f", hand, book);
    expect(
        hand >= book * 0.7 && hand <= book * 1.35,
        QStringLiteral("strokes %1 of the small letters, the book face's %2").arg(hand).arg(book));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void TestHandwriting::capitalsApart_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<double>("scale");
    struct Row {
        const char* window;
        const char* box;
        const char* word;
        bool typed;
    };
    // Words of the exercises typed into the answer box, and every capital
    // beside others in the sentences' box.
    const Row rows[] = {
        {"Form111", "Memo2", "JOUER", true},
        {"Form111", "Memo2", "GANT", true},
        {"Form111", "Memo2", "MANGER", true},
        {"Form1111", "Memo1", "ABCDEFGHIJKLM", false},
        {"Form1111", "Memo1", "NOPQRSTUVWXYZ", false},
    };
    for (const Row& r : rows)
        for (const double scale : {1.0, 27.0 / 16})
            QTest::addRow("%s %s %s at %s", r.window, r.box, r.word,
                          scale == 1 ? "800x600" : "1920x1080")
                << QString::fromLatin1(r.window) << QString::fromLatin1(r.box)
                << QString::fromLatin1(r.word) << r.typed << scale;
}

// A word in capitals of the school cursive shows each capital apart: a
// column of the box without ink between each two.
void TestHandwriting::capitalsApart()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, word);
    QFETCH(bool, typed);
    QFETCH(double, scale);
    const Drawn hand = draw(window, box, word, typed, true, scale);
    QVERIFY2(hand.ink.right() <= hand.room.right(), qPrintable(describe(hand.ink)));
    // A capital may show in two pieces, two never in one.
    const int pieces = inkedColumnRuns(coverOf(hand));
    QVERIFY2(pieces >= word.size(),
             qPrintable(QStringLiteral("%1 pieces for %2 capitals").arg(pieces).arg(word.size())));
}

void TestHandwriting::captionCentredByItsInk_data()
{
    QTest::addColumn<QString>("window");
    for (const char* window : {"Form1", "Form2", "Form111", "Form1111"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestHandwriting::captionCentredByItsInk()
{
    QFETCH(QString, window);
    ExerciseFrame* form = exerciseWindow(window);
    showAndActivate(form);
    for (tk::SpeedButton* button : {form->SpeedButton2, form->SpeedButton3}) {
        RecordingDevice device;
        recordPaintOf(button, device);
        QRectF ink;
        for (const PaintedText& text : device.recorded().texts)
            ink |= text.ink;
        for (const PaintedShape& outline : device.recorded().outlines)
            ink |= outline.ink;
        const QRectF room(button->rect());
        qInfo("%s: ink %s in %s", qPrintable(button->objectName()), qPrintable(describe(ink)),
              qPrintable(describe(room)));
        QVERIFY(room.contains(ink));
        if (button != form->SpeedButton3)
            continue;
        // Centred by its ink, within a pixel each way.
        QVERIFY2(std::abs(ink.center().x() - room.center().x()) <= 1 &&
                     std::abs(ink.center().y() - room.center().y()) <= 1,
                 qPrintable(describe(ink)));
        // As large as that allows: it fills the button's height, bevel and a
        // pixel of air apart, or its width.
        QVERIFY2(ink.height() >= room.height() - 8 || ink.width() >= room.width() - 12,
                 qPrintable(describe(ink)));
    }
}

void TestHandwriting::outlinesKeptOnlyForLettersShown()
{
    // A box the child types in for a whole day, one answer after another,
    // keeps the outlines of the letters it shows, not of every letter it
    // has ever shown.
    ExerciseFrame* form = exerciseWindow(QStringLiteral("Form111"));
    showAndActivate(form);
    click(form->SpeedButton3);
    auto* memo = child<tk::Memo>(form, "Memo2");
    QImage picture(memo->viewport()->size(), QImage::Format_RGB32);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (const QChar letter : letters) {
        memo->clear();
        memo->setFocus();
        typeText(memo, QString(letter));
        QCOMPARE(memo->toPlainText(), QString(letter));
        memo->viewport()->render(&picture);
        // Drawn as outlines, and only the letter shown kept.
        QVERIFY2(memo->keptOutlines() == 1, qPrintable(QStringLiteral("%1 outlines kept for \"%2\"")
                                                           .arg(memo->keptOutlines())
                                                           .arg(letter)));
    }
    m_fixture->takeErrors();
}

void TestHandwriting::outlinesKeptThroughAPaintOfOneLine()
{
    // The caret's blink repaints one line: the other lines' outlines stay
    // kept for the next whole paint.
    ExerciseFrame* form = exerciseWindow(QStringLiteral("Form1111"));
    showAndActivate(form);
    click(form->SpeedButton3);
    auto* memo = child<tk::Memo>(form, "Memo2");
    // Room for both lines.
    memo->resize(memo->width(), memo->height() * 3);
    memo->setPlainText(QStringLiteral("abc\nxyz"));
    QWidget* view = memo->viewport();
    QImage picture(view->size(), QImage::Format_RGB32);
    view->render(&picture);
    const qsizetype whole = memo->keptOutlines();
    QCOMPARE(whole, qsizetype(6));
    const QRect firstLine = memo->cursorRect(QTextCursor(memo->document()));
    view->render(&picture, QPoint(),
                 QRegion(QRect(0, firstLine.top(), view->width(), firstLine.height())));
    QCOMPARE(memo->keptOutlines(), whole);
    m_fixture->takeErrors();
}

// Letters drawn as outlines, selected: the selection's background under
// them, and the letters in the selection's own text colour; nothing of
// either once the selection is gone.
void TestHandwriting::selectedLettersInTheSelectionsColours()
{
    ExerciseFrame* form = exerciseWindow(QStringLiteral("Form1111"));
    showAndActivate(form);
    click(form->SpeedButton3);
    auto* memo = child<tk::Memo>(form, "Memo2");
    memo->setFocus();
    typeText(memo, QStringLiteral("chat"));
    const QColor background = memo->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor letters = memo->palette().color(QPalette::Active, QPalette::HighlightedText);
    const auto picture = [&] {
        QImage shown(memo->viewport()->size(), QImage::Format_RGB32);
        memo->viewport()->render(&shown);
        return shown;
    };
    // Where the background lies, and how many pixels of a colour there are
    // inside that place.
    const auto placeOf = [&](const QImage& shown) {
        QRect place;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == background)
                    place |= QRect(x, y, 1, 1);
        return place;
    };
    const auto countIn = [](const QImage& shown, const QRect& place, const QColor& colour) {
        int n = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                n += shown.pixelColor(x, y) == colour;
        return n;
    };
    QVERIFY(placeOf(picture()).isEmpty());
    memo->selectAll();
    const QImage selected = picture();
    const QRect place = placeOf(selected);
    QVERIFY2(!place.isEmpty(), "no selection background");
    QVERIFY2(countIn(selected, place, letters) > 0, "no letter in the selection's text colour");
    QTextCursor cursor = memo->textCursor();
    cursor.clearSelection();
    memo->setTextCursor(cursor);
    QVERIFY(placeOf(picture()).isEmpty());
    m_fixture->takeErrors();
}

QTEST_MAIN(TestHandwriting)
#include "tst_handwriting.moc"
