// SPDX-License-Identifier: GPL-3.0-or-later
// The letters of the exercise windows' boxes, drawn clearly in both letter
// styles, at the layout's own size and as the windows are drawn on a
// 1920 x 1080 screen: strokes at least as dark and as thick as the book
// face's thin strokes in the same box, the caret after the last letter as
// tall as the letters and inside the box, every letter whole (and nothing
// drawn below the letters, as the school cursive's capital "W" would).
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
#include "toolkit/Toolkit.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QtTest>

#include <algorithm>
#include <cmath>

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
    Strokes strokes;
    QRectF ink;
    std::optional<QRectF> caret;
    QRect room;
    QFont font;
    bool typedInto = false;
};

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
    drawn.strokes = strokesOf(picture, colour, base);
    drawn.room = viewport->rect();
    drawn.font = tk::drawnFontOf(memo);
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
            QVERIFY2(caret.top() <= d->ink.top() + 1 && caret.bottom() >= d->ink.bottom() - 1 &&
                         caret.height() <= band.height() * 1.1,
                     qPrintable(QStringLiteral("%1 caret %2, ink %3, letters %4 px tall")
                                    .arg(QLatin1String(style), describe(caret), describe(d->ink))
                                    .arg(band.height())));
        }
    }
    // A box the child types in shows its caret in both styles.
    QCOMPARE(bool(book.caret), book.typedInto);
    QCOMPARE(bool(hand.caret), hand.typedInto);
    // Strokes at least as dark and as thick as the book face's thin strokes.
    QVERIFY2(handDark >= bookDark - 0.02,
             qPrintable(QStringLiteral("darkness %1 against %2").arg(handDark).arg(bookDark)));
    QVERIFY2(handWidth >= bookWidth - 0.05,
             qPrintable(QStringLiteral("width %1 against %2").arg(handWidth).arg(bookWidth)));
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
