// SPDX-License-Identifier: GPL-3.0-or-later
// What exercises 3 and 4 share beyond the exercise frame: a text shown in
// Memo1 is to be typed again, in another case or corrected, into the answer
// box Memo2, and a click on the mascot checks it against the hidden expected
// answer Memo3. "Nouveau mot" / "Nouvelle phrase" (Button2) is the window's own.
#pragma once

#include "frame/ExerciseFrame.h"

// Where the two windows differ in these widgets.
struct TypedAnswerLayout {
    QRect shownBox;     // Memo1
    QRect answerBox;    // Memo2
    QRect expectedBox;  // Memo3
    QRect spareBox;     // Memo5
    int boxPixels;      // font height of Memo1, Memo2 and Memo3
    int answerLength;   // most characters typed into Memo2; 0 for no limit
    QString shownHint;  // Memo1's hint
    QString shownName;  // Memo1's accessible name
    QString newCaption; // Button2's caption
    bool spaceTyped;    // whether the answer box takes spaces
};

class TypedAnswerFrame : public ExerciseFrame {
    Q_OBJECT
public:
    void Memo2KeyPress(QChar& key); // backspace and letters (and spaces where typed)
    void Memo2Change();             // the pupil types
    void Button1Click();            // the check

    tk::Memo* Memo1;     // the text shown
    tk::Memo* Memo2;     // answer box
    tk::Memo* Memo3;     // expected answer (hidden)
    tk::Memo* Memo5;     // hidden, read and written by nothing
    tk::Label* Label8;   // check prompt
    tk::Button* Button2; // "Nouveau mot" / "Nouvelle phrase"
    tk::Button* Button1; // hidden; its click is the check

protected:
    TypedAnswerFrame(const QString& instanceName, FrameLayout frame, TypedAnswerLayout own);

    // Hides the check prompt inside the activation reset.
    void activationOwnSteps() override;

private:
    bool m_spaceTyped;
};
