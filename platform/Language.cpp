/*
 * Chooses and installs the language of the programs' messages. chooseLanguage lets --lang in the
 * arguments win over the locale variables, useLanguage swaps in the matching translation from
 * resources, and setUpLanguage runs both and reports a bad value. Texts built with tr() before the
 * translator is installed stay untranslated, so setUpLanguage belongs right after the application
 * object exists.
 */
#include "platform/Language.h"

#include <QTranslator>
#include <cstdio>

namespace kest {

namespace {

// Texts of Qt's command-line parser that the tools' help and errors show; they are translated in
// our own files, under the parser's own context.
[[maybe_unused]] const char* const kParserTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Arguments:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays version information."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'."),
};

// Its texts sit under the Language translation context, not LanguageText.
class LanguageText {
    Q_DECLARE_TR_FUNCTIONS(Language)
public:
    static QString unknown(const QString& value) {
        return tr("--lang: %1 is no language; use ja or en").arg(value);
    }
    static QString help() {
        return tr("Language of the messages: ja or en (default: the locale).");
    }
};

// The first variable that is set decides. With LC_ALL empty and LANG=ja_JP.UTF-8 the result is
// Japanese, while LC_ALL=C wins over LANG=ja_JP and gives English.
Language fromLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value.startsWith(QStringLiteral("ja")) ? Language::Japanese : Language::English;
    }
    return Language::English;
}

} // namespace

LanguageChoice chooseLanguage(const QStringList& arguments) {
    LanguageChoice choice{fromLocale(), {}};
    const QString option = QStringLiteral("--lang");
    // Starts at 1 to skip the program name. Every --lang is read, so the last valid one wins, but
    // a bad value anywhere stays recorded in error.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString value;
        // Words after -- are not options.
        if (arguments[i] == QStringLiteral("--"))
            break;
        // A bare --lang as the last argument has no value and is skipped.
        if (arguments[i] == option && i + 1 < arguments.size())
            value = arguments[++i];
        else if (arguments[i].startsWith(option + u'='))
            value = arguments[i].mid(option.size() + 1);
        else
            continue;
        if (value == QStringLiteral("ja"))
            choice.language = Language::Japanese;
        else if (value == QStringLiteral("en"))
            choice.language = Language::English;
        else
            choice.error = value;
    }
    return choice;
}

void useLanguage(QCoreApplication& app, Language language) {
    // Static so the installed translator outlives this call and the next call can remove it before
    // loading another. If loading fails, none is installed and texts stay in their source form.
    static QTranslator translator;
    app.removeTranslator(&translator);
    const QString file = language == Language::Japanese ? QStringLiteral(":/i18n/kest_ja.qm")
                                                        : QStringLiteral(":/i18n/kest_en.qm");
    if (translator.load(file))
        app.installTranslator(&translator);
}

bool setUpLanguage(QCoreApplication& app) {
    const LanguageChoice choice = chooseLanguage(QCoreApplication::arguments());
    useLanguage(app, choice.language);
    if (choice.error.isEmpty())
        return true;
    // Printed after useLanguage, so the message is in whatever language the choice holds.
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                 qUtf8Printable(LanguageText::unknown(choice.error)));
    return false;
}

QCommandLineOption languageOption() {
    return {QStringLiteral("lang"), LanguageText::help(), QStringLiteral("ja|en")};
}

} // namespace kest
