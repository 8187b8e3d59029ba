#pragma once

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace kest {

// The language of the texts a program writes for people. Texts the story's rules give (captions,
// labels, the menu) are the same in every language.
enum class Language { English, Japanese };

struct LanguageChoice {
    Language language = Language::English;
    QString error; // a --lang value that names no language
};

// `--lang ja|en` (or `--lang=ja`) among the arguments wins; otherwise the locale, taken as the C
// library takes it (LC_ALL, then LC_MESSAGES, then LANG): Japanese for "ja...", English for
// anything else.
LanguageChoice chooseLanguage(const QStringList& arguments);

// Makes the application speak the language: its translation, and those of Qt's command-line
// parser texts (help, unknown options) that the programs show.
void useLanguage(QCoreApplication& app, Language language);

// Both steps for a program that takes `--lang`; a wrong value is told on stderr in the locale's
// language, and then the result is false and the program ends with status 2.
bool setUpLanguage(QCoreApplication& app);

// The option as a tool's parser shows it in --help.
QCommandLineOption languageOption();

} // namespace kest
