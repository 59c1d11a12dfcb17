// SPDX-License-Identifier: GPL-3.0-or-later
// Environment variables set for a scope, and put back as they were after it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtGlobal>

namespace testing {

class ScopedEnvironment {
public:
    using Values = QList<QPair<const char*, QByteArray>>;
    // The variables named in `cleared` are unset, then those in `values`
    // are set; at the end of the scope all of them are as they were.
    explicit ScopedEnvironment(const QList<const char*>& cleared, const Values& values = {})
    {
        for (const char* name : cleared)
            save(name);
        for (const auto& value : values)
            save(value.first);
        for (const char* name : cleared)
            qunsetenv(name);
        for (const auto& value : values)
            qputenv(value.first, value.second);
    }
    ~ScopedEnvironment()
    {
        for (const Saved& saved : m_saved)
            saved.set ? qputenv(saved.name, saved.value) : qunsetenv(saved.name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void save(const char* name)
    {
        m_saved.prepend({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    }
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    // The newest first: a name saved twice is put back as it first was.
    QList<Saved> m_saved;
};

} // namespace testing
