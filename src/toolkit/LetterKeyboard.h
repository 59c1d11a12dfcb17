// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen letter keyboard: keys that type into a text box through the
// box's typed-key path, for a child with a touchscreen or an interactive
// whiteboard and no keyboard at hand.
//
// The letters "A" to "Z" in the order of a French (AZERTY) keyboard, a key
// that turns them all to capitals or to small letters, an erase key, and
// where the box takes spaces a space bar below them.
// Each key shows the letter it types, in the case it types it, in print as
// on a real keyboard, whatever style the boxes write in. A key types
// as a key press would: the box's key hook sees the letter first (and may
// refuse it), the maximum length holds, the box's change handler runs. The
// keys never take the focus on a click, so the caret stays in the box; Tab
// reaches them, and Space or Enter presses them, as the other controls.
#pragma once

#include "toolkit/Widgets.h"

#include <QList>
#include <QPointer>
#include <functional>

namespace tk {

class Memo;

// Whether the windows show their on-screen keyboard at every opening (the
// teacher's choice: settings file or command line), rather than only once
// the child touches the window with a finger. Off until start-up says.
void setKeyboardAtEveryOpening(bool shown);
bool keyboardAtEveryOpening();

class LetterKeyboard : public Panel {
    Q_OBJECT
public:
    // The keys' rows, capitals: 10, 10, then 6 letters beside the case and
    // erase keys.
    static const QString rows[3];

    LetterKeyboard(QWidget* parent, const QString& name, bool spaceBar = false);
    // The height of a row of keys and the gap below it: a keyboard with a
    // space bar is that much taller.
    static constexpr int kRowPitch = 42;

    // The boxes the keys type into: the one of them that has the focus, or
    // had it last; the first before any had it.
    void setTargets(const QList<Memo*>& boxes);
    Memo* target() const;

    // Whether the letter keys type capitals.
    bool capitals() const { return m_capitals; }
    void setCapitals(bool capitals);

    // Whether it shows at its window's opening: when the teacher asks for
    // it, or once a finger has touched the window.
    bool shownAtOpening() const;
    // Shows the keyboard when a finger touches its window (a touch, or the
    // press Qt makes of one; never a mouse click).
    void showOnTouch();

    // Its keys: the letters in the order of rows, then the case key, the
    // erase key and the space bar if there is one.
    const QList<SpeedButton*>& keys() const { return m_keys; }
    SpeedButton* caseKey() const { return m_caseKey; }
    SpeedButton* eraseKey() const { return m_eraseKey; }
    SpeedButton* spaceBar() const { return m_spaceBar; }
    // The letter key of that letter (either case); none for another one.
    SpeedButton* letterKey(QChar letter) const;

    // The keyboard comes into view, or goes out of it (true: in view).
    std::function<void(bool inView)> onInView;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void type(QChar key);
    void placeKeys();
    void nameKeys();
    SpeedButton* makeKey(const QString& name);

    QList<SpeedButton*> m_keys;
    SpeedButton* m_caseKey = nullptr;
    SpeedButton* m_eraseKey = nullptr;
    SpeedButton* m_spaceBar = nullptr;
    QList<QPointer<Memo>> m_targets;
    QPointer<Memo> m_lastFocused;
    bool m_capitals = false;
    bool m_watchingTouches = false;
    bool m_fingerSeen = false;
};

} // namespace tk
