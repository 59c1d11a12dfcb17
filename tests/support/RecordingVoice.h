// SPDX-License-Identifier: GPL-3.0-or-later
// A voice for the tests: it keeps what it is given to say, in order.
#pragma once

#include "speech/Voice.h"

#include <QStringList>

class RecordingVoice : public speech::Voice {
public:
    explicit RecordingVoice(QStringList* said) : m_said(said) {}
    void say(const QString& phrase) override { *m_said << phrase; }

private:
    QStringList* m_said;
};
