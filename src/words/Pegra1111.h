// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 4: a sentence without its capitals is to be typed again, corrected.
#pragma once

#include "words/SentenceFile.h"
#include "words/TypedAnswerFrame.h"

class TForm1111 : public TypedAnswerFrame {
    Q_OBJECT
public:
    TForm1111();

    void Button2Click(); // "Nouvelle phrase"

    // Puts sentence record n (1 to 100) into the sentence box and its
    // corrected sentence into the expected answer.
    void showSentenceRecord(int n);

protected:
    void activationAfterReset() override;
    void showChampionDialog() override;
    void afterChampionReset() override;
    void tellTask() override;

private:
    // The sentence table, loaded at each opening of the window; it lives as
    // long as the window, that is for the whole run.
    SentenceTable m_sentences;
};

extern TForm1111* Form1111;
