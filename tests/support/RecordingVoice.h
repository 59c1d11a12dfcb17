// SPDX-License-Identifier: GPL-3.0-or-later
// A voice for the tests: it keeps what it is given to say, in order, and
// with what weight; a stop is kept as an empty phrase.
#pragma once

#include "speech/Voice.h"

#include <QList>
#include <QStringList>

class RecordingVoice : public speech::Voice {
public:
    explicit RecordingVoice(QStringList* said, QList<speech::Weight>* weights = nullptr)
        : m_said(said), m_weights(weights)
    {
    }
    void say(const QString& phrase, speech::Weight weight) override
    {
        *m_said << phrase;
        if (m_weights)
            *m_weights << weight;
    }
    void stop() override { say(QString(), speech::Weight::cutting); }

private:
    QStringList* m_said;
    QList<speech::Weight>* m_weights;
};
