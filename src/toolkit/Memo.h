// SPDX-License-Identifier: GPL-3.0-or-later
// A text box with the semantics the windows' handlers rely on:
// - writing its text from code runs the change handler at once, inside the
//   write, and only when the text really changes;
// - clear() empties it silently;
// - the maximum length limits typing and pasting, never writes from code;
// - every typed character goes through the key hook first, which may replace
//   it; character 15 means "insert nothing";
// - Tab and Shift+Tab move the focus and never insert anything; an Enter
//   the box does not take (its hook refuses it, or the box is read-only)
//   and Escape go on to the window, which may press a control for them;
// - the undo history holds at most kUndoSteps edits.
#pragma once

#include <QHash>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <functional>

namespace tk {

class CapitalSpacing;

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr char16_t kNoInsert = 15;
    static constexpr int kUndoSteps = 100;

    Memo(QWidget* parent, const QString& name);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // Empties the box without running the change handler.
    void clear();
    // Replaces line 0 (adding it when the box is empty); the new line is cut
    // to the maximum length. Runs the change handler on a real change.
    void setFirstLine(const QString& line);
    QStringList lines() const;

    // 0 means no limit.
    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }

    // The face and height asked for stay the box's font(); its text is drawn
    // in tk::drawnFont() of it.
    void setFontFace(const QString& family);
    QString fontFace() const { return font().family(); }
    void setFontPixels(const QString& family, int pixels, QFont::Weight weight = QFont::Normal);

    // Whether a write from code leaves the caret after the last letter, where
    // the child goes on typing, rather than before the first (a box of one
    // line that the program fills, as the exercises' letter boxes).
    void setCaretAfterWrites(bool after) { m_caretAfterWrites = after; }

    std::function<void()> onChange;
    std::function<void(QChar& key)> onKeyPress;
    // A click on the box, after the box has done with it what it always does.
    std::function<void()> onClick;

    // Characters that arrive as typed ones without a key press (an input
    // method's composed text, text inserted by assistive technology): each
    // goes through the key hook and the maximum length at the caret, as a
    // key would; a line break is the Enter key. Errors of the handlers are
    // reported, as for a key.
    void typeText(const QString& text);
    // Erasing from outside the keyboard (assistive technology): the key hook
    // sees a backspace first, and may refuse it; a read-only box keeps its
    // text, as for the key. True when the text went.
    bool eraseAsTyped(int start, int end);

    // How many letter outlines the box keeps between paints: those of the
    // letters it shows drawn as outlines.
    qsizetype keptOutlines() const { return m_outlines.size(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The focus mark is drawn in the viewport, which the box's own focus
    // changes repaint only around the caret.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The box's frame, the style's line in the style's colour over every
    // device pixel between the box's edge and its text area
    // (toolkit/DevicePixels.h).
    bool event(QEvent* event) override;
    // The text, the selection and the caret, drawn by the box itself: the
    // caret after the letter before it, as tall as the face's letters and
    // inside the box; a face whose strokes are hairlines as outlines gone
    // over with a pen (tk::letterInkOf()), placed in the box as the book
    // face is (tk::baselineDrop()).
    void paintEvent(QPaintEvent* event) override;

private:
    // Runs the key-press hook on key, which it may replace.
    enum class KeyVerdict {
        typed,   // the key (perhaps replaced) goes on
        refused, // the hook gave character 15: nothing is inserted
        failed   // the hook failed: its error is shown, nothing inserted
    };
    KeyVerdict filterKey(QChar& key);
    bool passesKeyFilter(QChar& key) { return filterKey(key) == KeyVerdict::typed; }
    void editorChanged();
    void store(const QString& text);
    int roomLeft() const;
    void drawInFittedFont();
    void insertTyped(const QString& text);
    void paintFrame();

    QString m_text;
    int m_maxLength = 0;
    bool m_writing = false;
    bool m_fontPending = false;
    bool m_caretAfterWrites = false;
    // The outlines of the letters shown drawn as outlines, by face and
    // glyph, for the font they were made in.
    QString m_outlinesFont;
    QHash<quint64, QPainterPath> m_outlines;
    // The room between capitals of a face drawn as outlines.
    CapitalSpacing* m_capitalSpacing;
};

} // namespace tk
