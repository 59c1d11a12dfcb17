// SPDX-License-Identifier: GPL-3.0-or-later
// The ten windows of the program, owned by one object: start-up holds it for
// the whole run, the tests' fixture one for each test. The windows are made
// once, hidden, in their fixed order, and held in that order.
#pragma once

#include <QList>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace tk {
class Form;
} // namespace tk

class ScreenSet {
public:
    enum class Making {
        // The ten windows now.
        AllAtOnce,
        // The main menu now; the nine others once the menu has painted, one
        // a turn of the event loop so that the menu stays live, in the same
        // order. Start-up makes them so: the menu appears sooner.
        MenuFirst,
    };

    // Makes the main menu first, which becomes the main form, then the other
    // windows as `making` says; sets the global each window's handlers reach
    // it by; once all are made, wires the windows to one another.
    explicit ScreenSet(Making making = Making::AllAtOnce);
    // Destroys the windows in the reverse of their order, clearing each
    // global as its window goes.
    ~ScreenSet();
    ScreenSet(const ScreenSet&) = delete;
    ScreenSet& operator=(const ScreenSet&) = delete;

    // Makes, at once and in their order, the windows not made yet, and wires
    // them. Whatever needs one of the windows made after the menu before they
    // are all made goes through here (the main menu's entries do).
    void makeAll();
    // Whether all ten windows are made.
    bool complete() const;

    // The windows in the order they were made.
    QList<tk::Form*> windows() const;

private:
    // Makes the window at the given place in the order.
    void makeWindow(int place);
    // Makes the next window, and wires the set after the last one.
    void makeNext();
    // Makes the next window, and queues the making of the one after it.
    void makeNextLater();
    // Makes one window, holds it after those made before, and points its
    // global at it.
    template <class T, class... Args> void make(T*& global, Args&&... args);
    // Everything the windows know of one another, in one place.
    void wire();

    struct Held {
        std::unique_ptr<tk::Form> window;
        std::function<void()> forget; // clears the window's global
    };
    std::vector<Held> m_windows;
    // Watches for the menu's first paint and carries the queued making of the
    // other windows; gone with the set, and with it whatever was still queued.
    std::unique_ptr<QObject> m_later;
};
