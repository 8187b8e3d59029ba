#pragma once

#include <QProcess>
#include <QProcessEnvironment>

namespace kest::test {

// A program run in an English locale, whatever the locale of the test run, so that tests that read
// its messages read them in the language they expect.
inline void inEnglish(QProcess& process) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
}

} // namespace kest::test
