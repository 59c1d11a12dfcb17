// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Widgets.h"

#include "toolkit/Accessible.h"
#include "toolkit/Colours.h"
#include "toolkit/DevicePixels.h"
#include "toolkit/Error.h"
#include "toolkit/FocusMark.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"
#include "toolkit/Handwriting.h"
#include "toolkit/Memo.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextEdit>

namespace tk {

QFont pixelFont(const QString& family, int pixels, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// From this height on, a text box's letters are drawn hinted at whole
// pixels. A box shows whatever is typed, pasted or read into it, and the
// glyph cache keeps every letter it has drawn at every sub-pixel offset it
// was drawn at: for one large face, all the letters of the word files at
// four offsets come to about 950 KiB, and take thousands of words to fill.
// At whole pixels they take a quarter of that, filled after a few hundred,
// and at this size the hinting does not change how the letters look.
constexpr int wholePixelLetters = 24;

QFont drawnFontOf(const QWidget* widget)
{
    if (qobject_cast<const Memo*>(widget)) {
        QFont asked = widget->font();
        if (asked.pixelSize() >= wholePixelLetters)
            asked.setHintingPreference(QFont::PreferFullHinting);
        return drawnFont(asked, LinePlacement::top);
    }
    if (qobject_cast<const Panel*>(widget) || qobject_cast<const SpeedButton*>(widget) ||
        qobject_cast<const Button*>(widget))
        return drawnFont(widget->font());
    return widget->font();
}

namespace {
// Whether a widget draws text of its own in its font: a caption, a label,
// a box. A window, a picture, a bare panel or a scroll bar draws none, and
// loading its face would be work for nothing.
bool drawsText(const QWidget* widget)
{
    if (const auto* panel = qobject_cast<const Panel*>(widget))
        return !panel->caption().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().isEmpty();
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}
} // namespace

void loadFontsOf(QWidget* window)
{
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* widget : widgets)
        if (drawsText(widget))
            QFontMetrics(drawnFontOf(widget)).height();
}

QColor desktopColour()
{
    return QColor(0x3A, 0x6E, 0xA5);
}

namespace {
void setTextColourOf(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Space is a Qt button's own key; Enter presses it as well. True when the
// key was Enter and the button clicked.
bool clickOnEnter(QAbstractButton* button, QKeyEvent* event)
{
    if (!isEnterKey(event))
        return false;
    event->accept();
    button->click();
    return true;
}

// A button's own text colour while it is enabled; disabled, it greys out.
void setButtonTextColourOf(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

// One ring of a 3-D edge: light on the top and left, dark on the bottom and right.
// Each line covers the device pixels of its layout pixel (toolkit/DevicePixels.h).
void drawRing(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight)
{
    fillDevicePixels(p, QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    fillDevicePixels(p, QRect(r.left(), r.top() + 1, 1, r.height() - 2), topLeft);
    fillDevicePixels(p, QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    fillDevicePixels(p, QRect(r.right(), r.top(), 1, r.height() - 1), bottomRight);
}

// In high contrast the letter style in force is drawn as the choice made:
// sunk, its caption bold, white on navy. It stays disabled, so that a click
// does nothing and assistive technology tells it as checked, as in the
// program's own design, where it is greyed out.
bool drawnAsChosen(const SpeedButton* button)
{
    return highContrast() && !button->isEnabled() && isMarkedAsChoice(button);
}

const QColor kHighlight(0xFF, 0xFF, 0xFF);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDarkShadow(0x40, 0x40, 0x40);
const QColor kFace(0xD4, 0xD0, 0xC8);
} // namespace

// ---- Label ---------------------------------------------------------------

Label::Label(QWidget* parent, const QString& name, const QString& text) : QLabel(parent)
{
    setObjectName(name);
    setMouseTracking(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setCaption(text);
}

void Label::setCaption(const QString& text)
{
    const QString before = this->text();
    setText(text);
    fit();
    if (before != text)
        tellTextChanged(this, before);
}

void Label::setColours(const QColor& text, const QColor& background)
{
    setTextColourOf(this, text);
    if (background.isValid()) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, background);
        setPalette(palette);
        setAutoFillBackground(true);
    } else {
        setAutoFillBackground(false);
    }
}

void Label::setFontSpec(const QFont& font)
{
    setFont(font);
    fit();
}

void Label::fit()
{
    // Measuring loads the face; a window not on screen yet is measured when
    // it is first shown, so that start-up loads only the faces the menu shows.
    if (!window()->isVisible()) {
        m_fitPending = true;
        return;
    }
    m_fitPending = false;
    const QFontMetrics metrics(font());
    const QStringList lines = text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    resize(std::max(width, 1), metrics.height() * int(lines.size()));
}

void Label::showEvent(QShowEvent* event)
{
    if (m_fitPending)
        fit();
    QLabel::showEvent(event);
}

void Label::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void Label::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (onClick && event->button() == Qt::LeftButton)
        runHandler(onClick);
}

// ---- Panel ---------------------------------------------------------------

Panel::Panel(QWidget* parent, const QString& name) : ClickArea(parent, true)
{
    setObjectName(name);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::setCaption(const QString& caption)
{
    const QString before = m_caption;
    m_caption = caption;
    update();
    if (before != caption)
        tellTextChanged(this, before);
}

void Panel::setBevelOuter(Bevel bevel)
{
    if (m_bevelOuter == bevel)
        return;
    m_bevelOuter = bevel;
    update();
}

void Panel::setBevelWidth(int width)
{
    m_bevelWidth = width;
    update();
}

void Panel::setBorderWidth(int width)
{
    m_borderWidth = width;
    update();
}

void Panel::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    update();
}

void Panel::setColours(const QColor& background, const QColor& text)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    if (text.isValid())
        palette.setColor(QPalette::WindowText, text);
    setPalette(palette);
    update();
}

void Panel::placeChild(QWidget* child, int left, int top, int width, int height) const
{
    child->setGeometry(left + clientOrigin(), top + clientOrigin(), width, height);
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Window));
    if (m_borderStyle == BorderStyle::Single) {
        drawRing(p, r, kShadow, kHighlight);
        r.adjust(1, 1, -1, -1);
        drawRing(p, r, kDarkShadow, kFace);
        r.adjust(1, 1, -1, -1);
    }
    if (m_bevelOuter != Bevel::None) {
        const bool raised = m_bevelOuter == Bevel::Raised;
        for (int i = 0; i < m_bevelWidth; ++i) {
            drawRing(p, r, raised ? kHighlight : kShadow, raised ? kShadow : kHighlight);
            r.adjust(1, 1, -1, -1);
        }
    }
    if (!m_caption.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(drawnFontOf(this));
        p.drawText(r, Qt::AlignCenter, m_caption);
    }
    paintFocusMark(p, this);
}

// ---- BevelFrame ----------------------------------------------------------

BevelFrame::BevelFrame(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    drawRing(p, r, kShadow, kHighlight);
    r.adjust(1, 1, -1, -1);
    drawRing(p, r, kHighlight, kShadow);
}

// ---- Buttons -------------------------------------------------------------

SpeedButton::SpeedButton(QWidget* parent, const QString& name, const QString& caption)
    : QToolButton(parent)
{
    setObjectName(name);
    setText(caption);
    setFocusPolicy(Qt::TabFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A pointer over a button is over the button, not over what lies below.
    setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);
    connect(this, &QToolButton::clicked, this, [this] {
        if (onClick)
            runHandler(onClick);
    });
}

void SpeedButton::setTextColour(const QColor& colour)
{
    setButtonTextColourOf(this, colour);
}

void SpeedButton::keyPressEvent(QKeyEvent* event)
{
    if (!clickOnEnter(this, event))
        QToolButton::keyPressEvent(event);
}

void SpeedButton::mouseMoveEvent(QMouseEvent* event)
{
    QToolButton::mouseMoveEvent(event);
    m_arrival.moved(event);
    if (onPointedAt)
        runHandler(onPointedAt);
}

void SpeedButton::mousePressEvent(QMouseEvent* event)
{
    if (m_arrival.comesWith(event) && onPointedAt)
        runHandler(onPointedAt);
    QToolButton::mousePressEvent(event);
}

void SpeedButton::leaveEvent(QEvent* event)
{
    m_arrival.left();
    QToolButton::leaveEvent(event);
}

void SpeedButton::focusInEvent(QFocusEvent* event)
{
    QToolButton::focusInEvent(event);
    if (cameByTab(event) && onPointedAt)
        runHandler(onPointedAt);
}

void SpeedButton::initStyleOption(QStyleOptionToolButton* option) const
{
    QToolButton::initStyleOption(option);
    option->font = drawnFontOf(this);
    if (drawnAsChosen(this)) {
        option->state |= QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_On;
        option->palette.setCurrentColorGroup(QPalette::Active);
        option->palette.setColor(QPalette::Active, QPalette::Button,
                                 colourOf(ColourRole::chosenGround));
        option->palette.setColor(QPalette::Active, QPalette::ButtonText,
                                 colourOf(ColourRole::chosenText));
        option->font.setBold(true);
    }
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    // QToolButton's own painting, its edges on whole device pixels.
    QStylePainter p(this);
    alignToDevicePixels(p, size());
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (!isStandInHandwriting(font()) || text().isEmpty()) {
        p.drawComplexControl(QStyle::CC_ToolButton, option);
        paintFocusMark(p, this);
        return;
    }
    const QString caption = option.text;
    option.text.clear();
    p.drawComplexControl(QStyle::CC_ToolButton, option);
    // The bevel and a pixel of air on each side.
    QRectF room = QRectF(rect()).adjusted(3, 2, -3, -2);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        room.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    QFont asked = font();
    if (drawnAsChosen(this))
        asked.setBold(true);
    const QFont drawn = inkFittedFont(asked, caption, room.size());
    // The option's colour group is the disabled one for a greyed button.
    drawHandwriting(p, centredInkOrigin(drawn, caption, room), caption, drawn,
                    option.palette.color(QPalette::ButtonText));
    paintFocusMark(p, this);
}

Button::Button(QWidget* parent, const QString& name, const QString& caption) : QPushButton(parent)
{
    setObjectName(name);
    setText(caption);
    setAutoDefault(false);
    setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_modalResult != 0)
            if (auto* form = qobject_cast<Form*>(window()))
                form->setModalResult(m_modalResult);
        if (onClick)
            runHandler(onClick);
    });
}

void Button::setTextColour(const QColor& colour)
{
    setButtonTextColourOf(this, colour);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    if (!clickOnEnter(this, event))
        QPushButton::keyPressEvent(event);
}

void Button::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    m_arrival.moved(event);
    if (onPointedAt)
        runHandler(onPointedAt);
}

void Button::mousePressEvent(QMouseEvent* event)
{
    if (m_arrival.comesWith(event) && onPointedAt)
        runHandler(onPointedAt);
    QPushButton::mousePressEvent(event);
}

void Button::leaveEvent(QEvent* event)
{
    m_arrival.left();
    QPushButton::leaveEvent(event);
}

void Button::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    if (cameByTab(event) && onPointedAt)
        runHandler(onPointedAt);
}

void Button::paintEvent(QPaintEvent*)
{
    // QPushButton's own painting, with the caption in the fitted font.
    const QFont drawn = drawnFontOf(this);
    QStylePainter p(this);
    alignToDevicePixels(p, size());
    p.setFont(drawn);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.fontMetrics = QFontMetrics(drawn);
    p.drawControl(QStyle::CE_PushButton, option);
    paintFocusMark(p, this);
}

} // namespace tk
