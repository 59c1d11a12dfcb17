// SPDX-License-Identifier: GPL-3.0-or-later
// What the toolkit's widgets tell assistive technology (a screen reader, a
// braille display, on Linux through the desktop's accessibility bus).
//
// The program's windows are mostly its own widgets: panels that act as
// buttons, pictures that are clicked, labels whose text changes after each
// answer, text boxes with key filters. Each says here what it is (a button,
// a label, a picture, a text box), its French name, and what it answers to,
// and its name follows its text. A press from assistive technology takes the
// road a click takes, and text inserted from there the road of typed keys.
//
// Nothing here costs anything while no assistive technology listens: the
// interfaces are made when one first asks for them.
#pragma once

class QMessageBox;
class QString;
class QWidget;

namespace tk {

class Memo;
class SpeedButton;

// Installs the accessible interfaces of the toolkit's widgets, once (later
// calls do nothing), and the watch on what the program tells assistive
// technology: a text box's changes go once per turn of the event loop, from
// the text before to the text after, so that a text only passing through
// (the draw's number before its letter) is never told. Called at start-up
// before the first window.
void installAccessibility();

// A screen reader says text without the focus moving: what a child sees
// appear (an instruction, the letter drawn, the result of an answer). The
// texts of one turn of the event loop are said as one, in order; where is
// a widget of the window they belong to (none: the active window). Does
// nothing while no assistive technology listens.
void announce(QWidget* where, const QString& text);

// A widget's shown text went from `before` to what it is now: its name and
// text follow it, and assistive technology is told (a screen reader then
// says the new text without the pupil moving). Does nothing while no
// assistive technology listens.
void tellTextChanged(QWidget* widget, const QString& before);

// A box that shows the pupil something to read (the letter drawn, the word,
// the sentence) is named by what it is and what it shows: « Lettre : A »,
// and « Lettre » while it is empty.
void nameAfterText(Memo* box, const QString& what);

// A button that stands for one of a few choices (the letter styles), of
// which the one in force is the one disabled: it is told as checked, and
// described as the choice in force or not.
void markAsChoice(SpeedButton* button);
// Whether markAsChoice() made the button one of a few choices.
bool isMarkedAsChoice(const QWidget* button);

// A message box's icon is a picture like any other: named for what it says
// (« Erreur », « Question »).
void nameBoxIcon(QMessageBox* box, const QString& name);

} // namespace tk
