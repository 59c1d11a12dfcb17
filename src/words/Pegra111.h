// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 3: a word from the word list is to be written in the other case.
#pragma once

#include "words/TypedAnswerFrame.h"

class TForm111 : public TypedAnswerFrame {
    Q_OBJECT
public:
    TForm111();

    void Button2Click(); // "Nouveau mot"
    void Memo1Change();  // the word task

    tk::Label* Label2; // "Ta réponse "
    tk::Label* Label3; // instruction

protected:
    void showChampionDialog() override;
    void tellTask() override;

private:
    // Sets the expected answer and the instruction from the word box.
    void setTask();
};

extern TForm111* Form111;
