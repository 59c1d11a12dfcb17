// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Memo.h"

#include "toolkit/DevicePixels.h"
#include "toolkit/Error.h"
#include "toolkit/FocusMark.h"
#include "toolkit/Fonts.h"
#include "toolkit/Handwriting.h"
#include "toolkit/Widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <limits>
#include <optional>

namespace tk {

namespace {
// The caret's width and its distance from the ink of the letter before it,
// in proportion to the letters: a thin line at the layout's smallest sizes.
qreal caretWidth(const QFont& drawn)
{
    return std::max(2.0, drawn.pixelSize() / 20.0);
}

qreal caretGap(const QFont& drawn)
{
    return std::max(1.0, drawn.pixelSize() / 16.0);
}
} // namespace

// Puts room between the capitals of a face drawn as outlines
// (tk::capitalSpacingOf()), in the layout of the box's lines: the caret,
// the selection and a click find the letters where they are drawn. The
// formats are the layout's, not the text's own: no edit, no undo step.
class CapitalSpacing : public QSyntaxHighlighter {
public:
    explicit CapitalSpacing(QTextDocument* document) : QSyntaxHighlighter(document) {}

    // Spaces the capitals by the room `ink` puts between them, from now on.
    void use(const LetterInk& ink)
    {
        if (ink.capitalSpacing == m_ink.capitalSpacing)
            return;
        m_ink = ink;
        rehighlight();
    }

protected:
    void highlightBlock(const QString& text) override
    {
        for (const QTextLayout::FormatRange& range : capitalSpacingOf(text, m_ink))
            setFormat(range.start, range.length, range.format);
    }

private:
    LetterInk m_ink;
};

Memo::Memo(QWidget* parent, const QString& name)
    : QPlainTextEdit(parent), m_capitalSpacing(new CapitalSpacing(document()))
{
    setObjectName(name);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Edits that reach the document by any other road (cut, undo, drag and
    // drop, typing) are noticed here; writes from code are already stored.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_writing)
            runHandler([this] { editorChanged(); });
    });
    // The document keeps every piece of text ever typed, pasted or erased
    // for as long as an undo step may bring it back: a box the pupil types
    // in all day would grow without end. Past kUndoSteps the history starts
    // again from the text as it is; turning undo off and on lets the
    // document drop the text no step refers to any more.
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
        QTextDocument* doc = document();
        if (doc->availableUndoSteps() <= kUndoSteps)
            return;
        doc->setUndoRedoEnabled(false);
        doc->setUndoRedoEnabled(true);
    });
}

void Memo::store(const QString& text)
{
    m_writing = true;
    setPlainText(text);
    m_writing = false;
    m_text = text;
    if (m_caretAfterWrites)
        moveCursor(QTextCursor::End);
}

void Memo::setText(const QString& text)
{
    if (text == m_text)
        return;
    store(text);
    if (onChange)
        onChange();
}

void Memo::clear()
{
    if (!m_text.isEmpty() || !toPlainText().isEmpty())
        store(QString());
}

void Memo::setFirstLine(const QString& line)
{
    QStringList all = lines();
    const QString cut = m_maxLength > 0 ? line.left(m_maxLength) : line;
    if (all.isEmpty())
        all.append(cut);
    else
        all[0] = cut;
    setText(all.join(QLatin1Char('\n')));
}

QStringList Memo::lines() const
{
    if (m_text.isEmpty())
        return {};
    return m_text.split(QLatin1Char('\n'));
}

void Memo::setFontFace(const QString& family)
{
    QFont f = font();
    f.setFamily(family);
    f.setFamilies({family});
    setFont(f);
}

void Memo::setFontPixels(const QString& family, int pixels, QFont::Weight weight)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setWeight(weight);
    setFont(f);
}

void Memo::changeEvent(QEvent* event)
{
    // The base gives the document the widget's font; the text is drawn in
    // the fitted one instead.
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange)
        drawInFittedFont();
}

bool Memo::event(QEvent* event)
{
    // The box's own paint is its frame's; the text area's is paintEvent().
    if (event->type() == QEvent::Paint) {
        paintFrame();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void Memo::paintFrame()
{
    // The colour the style strokes the frame in, taken from a frame it draws
    // at the layout's own size for the box's state.
    QStyleOptionFrame option;
    initStyleOption(&option);
    constexpr int kSample = 8;
    option.rect = QRect(0, 0, kSample, kSample);
    QImage sample(kSample, kSample, QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    {
        QPainter painter(&sample);
        style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
    }
    const QColor line = sample.pixelColor(kSample / 2, 0);
    if (line.alpha() == 0)
        return;
    QPainter painter(this);
    fillDevicePixelsBetween(painter, rect(), viewport()->geometry(), line);
}

void Memo::showEvent(QShowEvent* event)
{
    if (m_fontPending)
        drawInFittedFont();
    QPlainTextEdit::showEvent(event);
}

void Memo::drawInFittedFont()
{
    // Fitting loads the face; a box not on screen is fitted when it shows,
    // so that start-up loads only the faces the menu shows.
    if (!isVisible()) {
        m_fontPending = true;
        return;
    }
    m_fontPending = false;
    const QFont drawn = drawnFontOf(this);
    if (document()->defaultFont() != drawn)
        document()->setDefaultFont(drawn);
    m_capitalSpacing->use(letterInkOf(drawn));
    // The caret is drawn a little after the letter before it; the room the
    // editor repaints for it when it blinks or moves must reach that far.
    setCursorWidth(qCeil(caretGap(drawn) + caretWidth(drawn)));
}

void Memo::editorChanged()
{
    const QString now = toPlainText();
    if (now == m_text)
        return;
    m_text = now;
    if (onChange)
        onChange();
}

int Memo::roomLeft() const
{
    if (m_maxLength <= 0)
        return std::numeric_limits<int>::max();
    const int selected = int(textCursor().selectedText().size());
    return std::max(0, m_maxLength - int(toPlainText().size()) + selected);
}

void Memo::insertTyped(const QString& text)
{
    if (isReadOnly() || text.isEmpty())
        return;
    if (int(text.size()) > roomLeft()) {
        QApplication::beep();
        return;
    }
    insertPlainText(text);
}

void Memo::mousePressEvent(QMouseEvent* event)
{
    QPlainTextEdit::mousePressEvent(event);
    if (onClick && event->button() == Qt::LeftButton)
        runHandler(onClick);
}

void Memo::keyPressEvent(QKeyEvent* event)
{
    QChar key;
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Only here when no other control took the focus: still no tab.
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace)
        key = QChar(8);
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = QChar(13);
    else if (event->key() == Qt::Key_Escape && !command)
        key = QChar(27);
    else if (!command && typed.size() == 1 && typed.at(0).unicode() >= 0x20 &&
             typed.at(0).unicode() != 0x7F)
        key = typed.at(0);
    else {
        // Navigation, deletion and the editing shortcuts are commands, not
        // characters; pasting is limited in insertFromMimeData.
        runHandler([&] { QPlainTextEdit::keyPressEvent(event); });
        return;
    }

    event->accept();
    const bool enter = key.unicode() == 13;
    const bool escape = key.unicode() == 27;
    const KeyVerdict verdict = filterKey(key);
    if (verdict == KeyVerdict::failed)
        return;
    // The window's own keys: an Enter that types nothing here, an Escape.
    if (escape || (enter && (verdict == KeyVerdict::refused || isReadOnly()))) {
        event->ignore();
        return;
    }
    if (verdict == KeyVerdict::refused)
        return;
    runHandler([&] {
        if (key.unicode() == 8) {
            if (isReadOnly())
                return;
            QTextCursor cursor = textCursor();
            if (!cursor.hasSelection())
                cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            setTextCursor(cursor);
        } else if (key.unicode() == 13) {
            insertTyped(QStringLiteral("\n"));
        } else if (key.unicode() < 0x20) {
            // Escape and the other control characters are keys, not text.
        } else {
            insertTyped(QString(key));
        }
    });
}

bool Memo::canInsertFromMimeData(const QMimeData* source) const
{
    return !isReadOnly() && source->hasText();
}

void Memo::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source->hasText())
        return;
    QString text = source->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const int room = roomLeft();
    if (int(text.size()) > room)
        text.truncate(room);
    if (!text.isEmpty())
        insertPlainText(text);
}

void Memo::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Composed characters are typed characters: each goes through the hook.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&rest);
    typeText(commit);
    event->accept();
}

Memo::KeyVerdict Memo::filterKey(QChar& key)
{
    // A hook that fails stops there: its error is shown, and the key that
    // started it is not inserted.
    bool aborted = true;
    runHandler([&] {
        if (onKeyPress)
            onKeyPress(key);
        aborted = false;
    });
    if (aborted)
        return KeyVerdict::failed;
    return key.unicode() == kNoInsert || key.isNull() ? KeyVerdict::refused : KeyVerdict::typed;
}

void Memo::typeText(const QString& text)
{
    for (QChar c : text) {
        QChar key = c == QLatin1Char('\n') || c == QLatin1Char('\r') ? QChar(13) : c;
        if (!passesKeyFilter(key))
            continue;
        if (key.unicode() == 13)
            runHandler([&] { insertTyped(QStringLiteral("\n")); });
        else if (key.unicode() >= 0x20)
            runHandler([&] { insertTyped(QString(key)); });
    }
}

bool Memo::eraseAsTyped(int start, int end)
{
    if (start >= end)
        return false;
    QChar key(8);
    bool aborted = true;
    runHandler([&] {
        if (onKeyPress)
            onKeyPress(key);
        aborted = false;
    });
    if (aborted || key.unicode() != 8 || isReadOnly())
        return false;
    runHandler([&] {
        QTextCursor cursor = textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        setTextCursor(cursor);
    });
    return true;
}

namespace {

// The selections of the box that fall in one block, in the block's own
// positions.
QList<QTextLayout::FormatRange>
selectionsIn(const QTextBlock& block, const QAbstractTextDocumentLayout::PaintContext& context)
{
    const int start = block.position();
    const int length = block.length();
    QList<QTextLayout::FormatRange> selections;
    for (const QAbstractTextDocumentLayout::Selection& selection : context.selections) {
        const int from = std::max(0, selection.cursor.selectionStart() - start);
        const int to = std::min(length, selection.cursor.selectionEnd() - start);
        if (to > from)
            selections.append({from, to - from, selection.format});
    }
    return selections;
}

// Where a block's letters are selected, and in what colour they are drawn.
struct Selected {
    int from;
    int to;
    QColor colour;
};

// The selections' background, line by line under the letters of a block
// laid out at `at`; answers the letters selected (none: from and to at the
// block's end).
Selected paintSelectionBackground(QPainter& painter, const QTextLayout* layout, QPointF at,
                                  int length, const QList<QTextLayout::FormatRange>& selections,
                                  const QColor& text)
{
    Selected selected{length, length, text};
    for (const QTextLayout::FormatRange& range : selections) {
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int from = std::max(range.start, line.textStart());
            const int to =
                std::min(range.start + range.length, line.textStart() + line.textLength());
            if (to <= from)
                continue;
            const qreal left = line.cursorToX(from);
            const qreal right = line.cursorToX(to);
            painter.fillRect(QRectF(at.x() + left, at.y() + line.y(), right - left, line.height()),
                             range.format.background());
        }
        selected.from = range.start;
        selected.to = range.start + range.length;
        if (range.format.hasProperty(QTextFormat::ForegroundBrush))
            selected.colour = range.format.foreground().color();
    }
    return selected;
}

// Draws letters as their outlines gone over with the pen, taking each
// letter's outline from those kept by the box or making it, and keeping
// every outline it draws in `drawnNow`.
class OutlinePainter {
public:
    OutlinePainter(QPainter& painter, const LetterInk& ink,
                   const QHash<quint64, QPainterPath>& kept)
        : m_painter(painter), m_ink(ink), m_kept(kept)
    {
    }

    // The letters of [from, from + length) of a block laid out at `at`, in
    // one colour.
    void draw(const QTextLayout* layout, QPointF at, int from, int length, const QColor& colour)
    {
        if (length <= 0)
            return;
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setPen(QPen(colour, m_ink.pen, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        m_painter.setBrush(colour);
        for (const QGlyphRun& run : layout->glyphRuns(from, length)) {
            const QRawFont face = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            QPainterPath letters;
            letters.setFillRule(Qt::WindingFill);
            // A letter the face lacks ("Œ") comes from another face, whose
            // glyphs are numbered apart.
            const quint64 faceKey = quint64(qHash(face.familyName())) << 32;
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                letters.addPath(
                    outline(face, faceKey | glyphs[i], glyphs[i]).translated(at + positions[i]));
            m_painter.drawPath(letters);
        }
    }

    QHash<quint64, QPainterPath> drawnNow;

private:
    const QPainterPath& outline(const QRawFont& face, quint64 key, quint32 glyph)
    {
        auto found = drawnNow.constFind(key);
        if (found == drawnNow.constEnd()) {
            const auto kept = m_kept.constFind(key);
            found = drawnNow.insert(key, kept != m_kept.constEnd()
                                             ? *kept
                                             : letterParts(face.pathForGlyph(glyph), m_ink));
        }
        return *found;
    }

    QPainter& m_painter;
    const LetterInk& m_ink;
    const QHash<quint64, QPainterPath>& m_kept;
};

// The caret's bar at text position `caret` of a block laid out at `at`:
// after the ink of the letter before it, which may reach past where the
// next letter would start, as tall as the face's letters (LetterInk's
// caretTop to caretBottom), inside the box's room. None where the block
// has no line there.
std::optional<QRectF> caretBar(const QTextLayout* layout, QPointF at, int caret, const QFont& drawn,
                               const LetterInk& ink, const QRect& room)
{
    const QTextLine line = layout->lineForTextPosition(caret);
    if (!line.isValid())
        return std::nullopt;
    qreal x = at.x() + line.cursorToX(caret);
    if (caret > line.textStart())
        for (const QGlyphRun& run : layout->glyphRuns(caret - 1, 1)) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                x = std::max(x, at.x() + positions[i].x() +
                                    run.rawFont().boundingRect(glyphs[i]).right() + ink.pen / 2);
        }
    const qreal baseline = at.y() + line.y() + line.ascent();
    QRectF bar(x + caretGap(drawn), baseline + ink.caretTop, caretWidth(drawn),
               ink.caretBottom - ink.caretTop);
    bar.moveRight(std::min(bar.right(), qreal(room.right() + 1)));
    bar.setTop(std::max(bar.top(), qreal(room.top())));
    bar.setBottom(std::min(bar.bottom(), qreal(room.bottom() + 1)));
    return bar;
}

} // namespace

void Memo::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    painter.setClipRect(exposed);
    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    const QFont drawn = document()->defaultFont();
    const LetterInk ink = letterInkOf(drawn);
    const bool outlined = ink.pen > 0;
    if (outlined && m_outlinesFont != drawn.key()) {
        m_outlines.clear();
        m_outlinesFont = drawn.key();
    }
    // The outlines this paint draws, taken from those kept or made now. A
    // paint of the whole box keeps only them (none after one in a face drawn
    // as it is); a paint of a part of it, as when the caret blinks, adds them
    // to those kept for the lines it leaves alone. A box keeps the outlines
    // of the letters it shows, not of every letter ever typed or written
    // into it, which over a day of exercises would be most of the face.
    OutlinePainter outlines(painter, ink, m_outlines);
    const bool showsCaret =
        !isReadOnly() || (textInteractionFlags() & Qt::TextSelectableByKeyboard);
    const QColor text = context.palette.text().color();
    painter.setPen(text);

    const QRect room = viewport()->rect();
    // The school cursive sits lower than its line puts it, as the book
    // face's letters sit in the box (tk::baselineDrop()). The editor's own
    // geometry keeps the line where it was: a box holds one line, which a
    // click anywhere in it reaches, and the caret is the box's own.
    QPointF offset = contentOffset();
    if (outlined)
        offset.ry() += baselineDrop(font(), drawn, room.height(), document()->documentMargin());
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF bounds = blockBoundingRect(block).translated(offset);
        if (bounds.top() > exposed.bottom())
            break;
        if (bounds.bottom() >= exposed.top()) {
            const QTextLayout* layout = block.layout();
            const int length = block.length();
            const QPointF at = offset + layout->position();
            const QList<QTextLayout::FormatRange> selections = selectionsIn(block, context);
            if (!outlined) {
                layout->draw(&painter, offset, selections, exposed);
            } else {
                // The selection's background under its letters, then the
                // letters, those selected in the selection's colour.
                const Selected selected =
                    paintSelectionBackground(painter, layout, at, length, selections, text);
                outlines.draw(layout, at, 0, std::min(selected.from, length), text);
                outlines.draw(layout, at, selected.from, selected.to - selected.from,
                              selected.colour);
                outlines.draw(layout, at, selected.to, length - selected.to, text);
            }
            const int caret = context.cursorPosition - block.position();
            if (showsCaret && context.cursorPosition >= 0 && caret >= 0 && caret < length)
                if (const auto bar = caretBar(layout, at, caret, drawn, ink, room))
                    painter.fillRect(*bar, text);
        }
        offset.ry() += bounds.height();
        if (offset.y() > room.height())
            break;
    }
    if (exposed.contains(room))
        m_outlines.swap(outlines.drawnNow);
    else
        m_outlines.insert(outlines.drawnNow);
    paintFocusMark(painter, this, viewport()->rect());
}

void Memo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
}

void Memo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

} // namespace tk
