// The editor's tests read its windows as a Japanese author does; a test that wants English says so.
#include "platform/Language.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class JapaneseEditor : public ::testing::Environment {
public:
    void SetUp() override {
        kest::useLanguage(*QCoreApplication::instance(), kest::Language::Japanese);
    }
};

[[maybe_unused]] ::testing::Environment* const kJapanese =
    ::testing::AddGlobalTestEnvironment(new JapaneseEditor);

} // namespace
