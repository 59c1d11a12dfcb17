// SPDX-License-Identifier: GPL-3.0-or-later
// Labels, panels, bevels and buttons with the look and events the windows use.
// Every widget carries its name as objectName so that tests and accessibility
// tools find it.
#pragma once

#include "toolkit/ClickArea.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace tk {

// A font given by face, height in pixels and style. The panels, buttons and
// text boxes below keep it as their font and draw their text in
// tk::drawnFont() of it (Fonts.h). A label needs no such care: it sizes
// itself to the line of the face it is drawn in.
QFont pixelFont(const QString& family, int pixels, bool bold = false, bool italic = false);

// The font a widget draws its text in: for a panel, a button or a strip
// button, tk::drawnFont() of its font centred on its line; for a text box,
// laid from the top (see Memo); for any other widget, its font.
QFont drawnFontOf(const QWidget* widget);

// Loads the faces the text of a window and its widgets is drawn in, and
// works out the sizes stand-ins are drawn at, ahead of the window's first
// showing: the showing then finds them ready.
void loadFontsOf(QWidget* window);

// The colour of the desktop behind all windows. The platform's palette has
// no such colour, so the classic desktop blue stands in.
QColor desktopColour();

// A label sizes itself to its text, paints its own background colour and
// keeps pointer moves over it to itself.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QString& name, const QString& text = QString());
    void setCaption(const QString& text);
    QString caption() const { return text(); }
    void setColours(const QColor& text, const QColor& background = QColor());
    void setFontSpec(const QFont& font);

    // A click on the text, for those who want to hear it again. The press
    // still goes on to the label's parent, as without the hook.
    std::function<void()> onClick;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fit();
    bool m_fitPending = false;
};

enum class Bevel { None, Raised, Lowered };
enum class BorderStyle { None, Single };

// A panel: caption, outer bevel (raised or none) of a given width, border
// width, optional single sunken border; click and pointer-move events.
class Panel : public ClickArea {
    Q_OBJECT
public:
    Panel(QWidget* parent, const QString& name);

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    void setBevelOuter(Bevel bevel);
    Bevel bevelOuter() const { return m_bevelOuter; }
    void setBevelWidth(int width);
    int bevelWidth() const { return m_bevelWidth; }
    void setBorderWidth(int width);
    int borderWidth() const { return m_borderWidth; }
    void setBorderStyle(BorderStyle style);
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setColours(const QColor& background, const QColor& text = QColor());
    // Where the client area starts: child positions are measured from here
    // (a single border is a 2-pixel sunken edge outside the client area).
    int clientOrigin() const { return m_borderStyle == BorderStyle::Single ? 2 : 0; }
    // Places a child at a position given in client coordinates.
    void placeChild(QWidget* child, int left, int top, int width, int height) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    Bevel m_bevelOuter = Bevel::Raised;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    BorderStyle m_borderStyle = BorderStyle::None;
};

// A lowered frame drawn around other widgets; it takes no events.
class BevelFrame : public QWidget {
    Q_OBJECT
public:
    BevelFrame(QWidget* parent, const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A flat strip button. A click never gives it the keyboard focus; Tab and
// Shift+Tab do, and then Space or Enter presses it. Pointer moves over a
// button stay with it, as over a label.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(QWidget* parent, const QString& name, const QString& caption);
    void setTextColour(const QColor& colour);
    std::function<void()> onClick;
    // The pointer moves onto the button, a finger lands on it, or Tab or
    // Shift+Tab brings the focus to it. A window that opens under a pointer
    // at rest is not pointed at: no move, nothing.
    std::function<void()> onPointedAt;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // A finger's press that no move brought is the pointer's coming too:
    // onPointedAt runs first (tk::PointerArrival).
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void initStyleOption(QStyleOptionToolButton* option) const override;
    // A caption in the school cursive is centred by its ink, as large as the
    // button lets it be (tk::inkFittedFont()): centred by its line, whose
    // descent is mostly empty, it would be small and near the top.
    void paintEvent(QPaintEvent* event) override;

private:
    PointerArrival m_arrival;
};

// A push button; modalResult, when not 0, is given to its form on a click
// before the click handler runs, and ends the form's modal loop. Pointer
// moves over it stay with it. With the keyboard focus it is the default
// button: Enter clicks it, as Space does.
class Button : public QPushButton {
    Q_OBJECT
public:
    Button(QWidget* parent, const QString& name, const QString& caption);
    void setTextColour(const QColor& colour);
    void setModalResult(int result) { m_modalResult = result; }
    int modalResult() const { return m_modalResult; }
    std::function<void()> onClick;
    // The pointer moves onto the button, a finger lands on it, or Tab or
    // Shift+Tab brings the focus to it (not the focus a window opens with).
    // A window that opens under a pointer at rest is not pointed at: no
    // move, nothing.
    std::function<void()> onPointedAt;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // As a strip button's (SpeedButton::mousePressEvent()).
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int m_modalResult = 0;
    PointerArrival m_arrival;
};

} // namespace tk
