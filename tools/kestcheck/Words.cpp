/*
 * Each Words scope saves the calling thread's flag and sets its own, restoring it on destruction
 * so nested scopes unwind in order; say reads that flag.
 */
#include "tools/kestcheck/Words.h"

namespace kest::check {

namespace {
thread_local bool translated = false;
} // namespace

Words::Words(bool inTranslation) : previous_(translated) {
    translated = inTranslation;
}

Words::~Words() {
    translated = previous_;
}

QString say(const char* english) {
    return translated ? QCoreApplication::translate("Checker", english)
                      : QString::fromUtf8(english);
}

} // namespace kest::check
