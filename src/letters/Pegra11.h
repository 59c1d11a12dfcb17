// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 2: the same letter in the other case.
#pragma once

#include "frame/ExerciseFrame.h"

class TForm2 : public ExerciseFrame {
    Q_OBJECT
public:
    TForm2();

    void Memo1KeyPress(QChar& key);
    void Memo2KeyPress(QChar& key);
    void Memo1Change();
    void Memo2Change();
    void Button1Click();
    void SpeedButton1Click();

    tk::Memo* Memo1;   // the letter box
    tk::Memo* Memo2;   // the answer box
    tk::Memo* Memo3;   // the expected answer: the last letter in the other case
    tk::Label* Label4; // "Quelle est la"
    tk::Label* Label3; // the case word: "majuscule" or "minuscule"
    tk::Label* Label2; // "de cette lettre ?"
    tk::Label* Label5; // "Ta réponse :"
    tk::Label* Label8; // the check prompt
    tk::Button* Button1;
    tk::SpeedButton* SpeedButton1;

protected:
    void activationOwnSteps() override;
    void showChampionDialog() override;
    void tellTask() override;
};

extern TForm2* Form2;
