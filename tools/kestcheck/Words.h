#pragma once

// The checker's words for people. Reports that people read speak the program's language; the JSON
// report, which machines read, stays English in every language. Which of the two a thread writes
// is set by a Words scope on that thread (English when none is open).

#include <QCoreApplication>
#include <QString>

namespace kest::check {

class Words {
public:
    explicit Words(bool translated);
    ~Words();
    Words(const Words&) = delete;
    Words& operator=(const Words&) = delete;

private:
    bool previous_;
};

// A text marked with QT_TRANSLATE_NOOP("Checker", ...), in the language of the open scope.
QString say(const char* english);

} // namespace kest::check
