// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 1: is the letter a capital or a small letter?
#pragma once

#include "frame/ExerciseFrame.h"

class TForm1 : public ExerciseFrame {
    Q_OBJECT
public:
    TForm1();

    void Memo1KeyPress(QChar& key);
    void Memo1Change();
    void Panel3Click();
    void Panel4Click();
    void Panel3MouseMove();
    void Panel4MouseMove();
    void SpeedButton1Click();

    tk::Memo* Memo1; // the letter box
    tk::Memo* Memo3; // the case marker: "J" capital, "i" small
    tk::Label* Label2;
    tk::Label* Label5;
    tk::Panel* Panel3; // "MAJUSCULE"
    tk::Panel* Panel4; // "MINUSCULE"
    tk::SpeedButton* SpeedButton1;

protected:
    void showChampionDialog() override;
    void tellTask() override;

private:
    void wrongAnswer();
};

extern TForm1* Form1;
