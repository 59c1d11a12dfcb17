// SPDX-License-Identifier: GPL-3.0-or-later
// The ten windows of the program, owned by one object: start-up holds it for
// the whole run, the tests' fixture one for each test. The windows are made
// once, hidden, in their fixed order, and held in that order.
#pragma once

#include <QList>
#include <functional>
#include <memory>
#include <vector>

namespace tk {
class Form;
} // namespace tk

class ScreenSet {
public:
    // Makes the ten windows in their order, the main menu first, which
    // becomes the main form; sets the global each window's handlers reach it
    // by; then wires the windows to one another.
    ScreenSet();
    // Destroys the windows in the reverse of their order, clearing each
    // global as its window goes.
    ~ScreenSet();
    ScreenSet(const ScreenSet&) = delete;
    ScreenSet& operator=(const ScreenSet&) = delete;

    // The windows in the order they were made.
    QList<tk::Form*> windows() const;

private:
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
};
