// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/LetterKeyboard.h"

#include "toolkit/ClickArea.h"
#include "toolkit/Colours.h"
#include "toolkit/Fonts.h"
#include "toolkit/Memo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tk {

namespace {
// Builds a panel of letter keys and turns a click on one into a key press and release sent to a
// text box, so the box's own key handling decides what becomes of it. An event filter on the
// target boxes remembers which had the focus last, and target() picks the box from that. The same
// filter, once installed on the whole application, brings the keyboard up at the first touch in
// its window. Naming, lookup and placement all index m_keys by position, so the letters must stay
// first, in the order of rows.
bool g_atEveryOpening = false;

constexpr int kPadding = 4;   // between the keyboard's edge and its keys
constexpr int kGap = 2;       // between two keys
constexpr int kUnits = 10;    // a row is ten letter keys wide
constexpr int kWideKey = 2;   // the case and erase keys are two letters wide
constexpr int kSpaceKeys = 6; // the space bar is six letters wide
constexpr int kLetters = 26;

// The event type is checked before the cast, since only a button press is known here to be a
// QMouseEvent.
bool isFromTouchScreen(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
        return true;
    case QEvent::MouseButtonPress:
        return cameFromTouch(static_cast<const QMouseEvent*>(event));
    default:
        return false;
    }
}
} // namespace

void setKeyboardAtEveryOpening(bool shown)
{
    // Only recorded: shownAtOpening() reads it when asked, so a keyboard already on screen neither
    // appears nor goes away.
    g_atEveryOpening = shown;
}

bool keyboardAtEveryOpening()
{
    return g_atEveryOpening;
}

const QString LetterKeyboard::rows[3] = {QStringLiteral("AZERTYUIOP"), QStringLiteral("QSDFGHJKLM"),
                                         QStringLiteral("WXCVBN")};

LetterKeyboard::LetterKeyboard(QWidget* parent, const QString& name, bool spaceBar)
    : Panel(parent, name)
{
    setColours(colourOf(ColourRole::keyboardGround));
    setBevelOuter(Bevel::Raised);
    setAccessibleName(QStringLiteral("Clavier"));
    for (const QString& row : rows)
        for (QChar letter : row) {
            SpeedButton* key = makeKey(QStringLiteral("Touche") + letter);
            // The letter is read from the key's face at the click, not fixed here, so a change of
            // case in nameKeys() needs no new connection.
            connect(key, &QToolButton::clicked, this, [this, key] { type(key->text().at(0)); });
            m_keys << key;
        }
    m_caseKey = makeKey(QStringLiteral("ToucheCasse"));
    m_caseKey->setFont(pixelFont(face::comic, 17, true));
    connect(m_caseKey, &QToolButton::clicked, this, [this] { setCapitals(!m_capitals); });
    m_eraseKey = makeKey(QStringLiteral("ToucheEffacer"));
    m_eraseKey->setText(QStringLiteral("Effacer"));
    m_eraseKey->setFont(pixelFont(face::comic, 15, true));
    connect(m_eraseKey, &QToolButton::clicked, this, [this] { type(QChar(8)); });
    // Added after the 26 letters, so that positions 0 to 25 of m_keys remain letter keys.
    m_keys << m_caseKey << m_eraseKey;
    if (spaceBar) {
        m_spaceBar = makeKey(QStringLiteral("ToucheEspace"));
        m_spaceBar->setText(QStringLiteral("Espace"));
        m_spaceBar->setAccessibleName(QStringLiteral("Espace"));
        m_spaceBar->setFont(pixelFont(face::comic, 15, true));
        connect(m_spaceBar, &QToolButton::clicked, this, [this] { type(QLatin1Char(' ')); });
        m_keys << m_spaceBar;
    }
    // kLetters has to match the total length of rows (10 + 10 + 6).
    for (int i = 0; i < kLetters; ++i)
        m_keys.at(i)->setFont(pixelFont(face::times, 26));
    // Needs the case and erase keys as well as the letters, so it runs once they are all made.
    nameKeys();
    hide();
}

SpeedButton* LetterKeyboard::makeKey(const QString& name)
{
    auto* key = new SpeedButton(this, name, QString());
    key->setTextColour(colourOf(ColourRole::keyText));
    key->setCursor(Qt::PointingHandCursor);
    // A finger held on a key types once.
    key->setAutoRepeat(false);
    return key;
}

void LetterKeyboard::setTargets(const QList<Memo*>& boxes)
{
    // A box destroyed in the meantime has left a null pointer here and is passed over.
    for (const QPointer<Memo>& box : m_targets)
        if (box)
            box->removeEventFilter(this);
    m_targets.clear();
    for (Memo* box : boxes) {
        m_targets << box;
        box->installEventFilter(this);
    }
    // Focus is learnt only from later FocusIn events: a box that already has it is not noticed,
    // and target() gives the first box until then.
    m_lastFocused = nullptr;
}

Memo* LetterKeyboard::target() const
{
    if (m_lastFocused)
        return m_lastFocused;
    // May still be null when the first box has been destroyed; type() then does nothing.
    return m_targets.isEmpty() ? nullptr : m_targets.first().data();
}

void LetterKeyboard::setCapitals(bool capitals)
{
    m_capitals = capitals;
    nameKeys();
}

void LetterKeyboard::nameKeys()
{
    int index = 0;
    for (const QString& row : rows)
        for (QChar letter : row) {
            const QString shown = m_capitals ? QString(letter) : QString(letter.toLower());
            m_keys.at(index)->setText(shown);
            m_keys.at(index)->setAccessibleName(shown);
            ++index;
        }
    // The case key shows the letters it turns the keys to, and is named after
    // them.
    m_caseKey->setText(m_capitals ? QStringLiteral("abc") : QStringLiteral("ABC"));
    m_caseKey->setAccessibleName(m_capitals ? QStringLiteral("Minuscules")
                                            : QStringLiteral("Majuscules"));
    m_eraseKey->setAccessibleName(QStringLiteral("Effacer"));
}

SpeedButton* LetterKeyboard::letterKey(QChar letter) const
{
    int index = 0;
    for (const QString& row : rows) {
        const qsizetype at = row.indexOf(letter.toUpper());
        // Only ASCII letters count: a character such as the dotless "ı" has "I" as its capital and
        // would otherwise find that key. For "d", the second row gives 2 after the 10 keys of the
        // first, hence key 12.
        if (letter.unicode() < 0x80 && at >= 0)
            return m_keys.at(index + int(at));
        index += int(row.size());
    }
    return nullptr;
}

void LetterKeyboard::type(QChar key)
{
    Memo* box = target();
    if (!box)
        return;
    // The caret shows where the letter goes, unless the child came to the
    // keys with Tab: Space there presses the key again.
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        box->setFocus(Qt::OtherFocusReason);
    const bool erase = key == QChar(8);
    // Qt numbers its letter keys in alphabetical order from Key_A: "c" becomes "C", 2 past "A",
    // hence Key_C. The code is the same in both cases; the case travels in the event's text.
    const int code = erase                     ? int(Qt::Key_Backspace)
                     : key == QLatin1Char(' ') ? int(Qt::Key_Space)
                                               : Qt::Key_A + (key.toUpper().unicode() - 'A');
    // Memo knows an erase by its key code and a letter by its text, so the erase goes without
    // text. No modifier is set, as Memo takes Ctrl or Meta for a command.
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, erase ? QString() : QString(key));
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, erase ? QString() : QString(key));
    QCoreApplication::sendEvent(box, &release);
}

bool LetterKeyboard::shownAtOpening() const
{
    return g_atEveryOpening || m_fingerSeen;
}

void LetterKeyboard::showOnTouch()
{
    if (m_watchingTouches)
        return;
    m_watchingTouches = true;
    // On the application, the filter sees the events of every window, which is why eventFilter()
    // compares windows.
    qApp->installEventFilter(this);
}

bool LetterKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    // The application's filter also brings the focus events of other widgets here, so only a box
    // among the targets is remembered.
    if (event->type() == QEvent::FocusIn) {
        for (const QPointer<Memo>& box : m_targets)
            if (box == watched)
                m_lastFocused = box;
        return false;
    }
    // The application's events also go to objects that are not widgets; isWidgetType() has to come
    // before the cast.
    if (m_watchingTouches && isFromTouchScreen(event) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window()) {
        // Set even when the keyboard is already in view, so that shownAtOpening() answers true
        // from then on.
        m_fingerSeen = true;
        if (!isVisible())
            show();
    }
    // The event is never held back: the touch still reaches the control under the finger.
    return false;
}

void LetterKeyboard::showEvent(QShowEvent* event)
{
    Panel::showEvent(event);
    if (onInView)
        onInView(true);
}

void LetterKeyboard::hideEvent(QHideEvent* event)
{
    Panel::hideEvent(event);
    if (onInView)
        onInView(false);
}

void LetterKeyboard::resizeEvent(QResizeEvent* event)
{
    Panel::resizeEvent(event);
    placeKeys();
}

void LetterKeyboard::placeKeys()
{
    const int rowCount = m_spaceBar ? 4 : 3;
    // Ten keys and nine gaps inside the padding, rounded down: a width of 428 gives (428 - 8 - 18)
    // / 10 = 40, and left is then (428 - 400 - 18) / 2 = 5.
    const int unit = (width() - 2 * kPadding - (kUnits - 1) * kGap) / kUnits;
    const int rowHeight = (height() - 2 * kPadding - (rowCount - 1) * kGap) / rowCount;
    // What is left over is shared out on both sides.
    const int left = (width() - kUnits * unit - (kUnits - 1) * kGap) / 2;
    const int top = (height() - rowCount * rowHeight - (rowCount - 1) * kGap) / 2;
    int index = 0;
    for (int row = 0; row < 3; ++row) {
        const int y = top + row * (rowHeight + kGap);
        int x = left;
        for (int i = 0; i < rows[row].size(); ++i, ++index) {
            m_keys.at(index)->setGeometry(x, y, unit, rowHeight);
            x += unit + kGap;
        }
        if (row == 2) {
            // A wide key also covers the gap between the letters it replaces: 2 * 40 + 2 = 82. Six
            // letters and two wide keys fill the ten units, so this row ends level with those
            // above.
            const int wide = kWideKey * unit + (kWideKey - 1) * kGap;
            m_caseKey->setGeometry(x, y, wide, rowHeight);
            m_eraseKey->setGeometry(x + wide + kGap, y, wide, rowHeight);
        }
    }
    if (m_spaceBar) {
        const int wide = kSpaceKeys * unit + (kSpaceKeys - 1) * kGap;
        // Two units in from the left, which centres six units out of ten: with keys of 40 and left
        // at 5, it starts at 5 + 2 * 42 = 89 and is 250 wide, leaving 89 on the right of 428.
        m_spaceBar->setGeometry(left + (kUnits - kSpaceKeys) / 2 * (unit + kGap),
                                top + 3 * (rowHeight + kGap), wide, rowHeight);
    }
}

} // namespace tk
