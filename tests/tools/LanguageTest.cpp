// The authors' tools in both languages: which language a run speaks, what it says in each, and
// that what machines read (JSON) is the same in both.
#include "platform/Language.h"

#include "core/story/StoryFiles.h"
#include "platform/FileMessages.h"
#include "platform/QtText.h"
#include "tests/support/TempDir.h"
#include "tests/tools/CheckStories.h"
#include "tools/kestconv/StoryJson.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace kest {
namespace {

// What a finished tool run gave back; stdout and stderr are kept apart so the tests can check each
// stream or join them.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a tool with the locale given by its variables (none set but these).
Outcome run(const char* program, const QStringList& args,
            const std::vector<std::pair<const char*, const char*>>& locale) {
    // The child gets the test's own environment, without any locale variable the test machine
    // happens to have, so only the `locale` argument decides the language.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : locale)
        env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    // Lets the Qt tools start where no display is present.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QString::fromUtf8(program), args);
    // Waits up to sixty seconds; after that the output read so far is returned.
    process.waitForFinished(60000);
    Outcome o;
    // A crash or kill reports -1, which no case expects, so it can never pass as a real exit code.
    o.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    o.out = QString::fromUtf8(process.readAllStandardOutput());
    o.err = QString::fromUtf8(process.readAllStandardError());
    return o;
}

// Only LANG is set, so chooseLanguage falls back to LANG; LC_ALL and LC_MESSAGES stay unset, as
// run removes them.
const std::vector<std::pair<const char*, const char*>> kJapanese{{"LANG", "ja_JP.UTF-8"}};
const std::vector<std::pair<const char*, const char*>> kEnglish{{"LANG", "en_US.UTF-8"}};

// chooseLanguage takes only the arguments, so it reads the locale from the process environment,
// which each case sets for this process.
TEST(Language, LangOptionWinsThenLcAllThenLcMessagesThenLang) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> env;
        std::vector<const char*> args;
        Language expected;
        const char* error;
    };
    // In "unknown language", `--lang fr` is rejected: `error` holds "fr" and the language comes
    // from LANG ja_JP instead. In "LANG de", any locale but Japanese gives English. `--` ends the
    // options, so the `--lang ja` after it is not read.
    const Case cases[] = {
        {"nothing set", {}, {}, Language::English, ""},
        {"LANG ja", {{"LANG", "ja_JP.UTF-8"}}, {}, Language::Japanese, ""},
        {"LANG bare ja", {{"LANG", "ja"}}, {}, Language::Japanese, ""},
        {"LANG de", {{"LANG", "de_DE.UTF-8"}}, {}, Language::English, ""},
        {"LC_MESSAGES over LANG",
         {{"LANG", "en_US"}, {"LC_MESSAGES", "ja_JP"}},
         {},
         Language::Japanese,
         ""},
        {"LC_ALL over LC_MESSAGES",
         {{"LC_MESSAGES", "ja_JP"}, {"LC_ALL", "C"}},
         {},
         Language::English,
         ""},
        {"--lang over the locale",
         {{"LC_ALL", "ja_JP.UTF-8"}},
         {"--lang", "en"},
         Language::English,
         ""},
        {"--lang=ja", {}, {"--lang=ja"}, Language::Japanese, ""},
        {"after --, no option", {}, {"--", "--lang", "ja"}, Language::English, ""},
        {"unknown language", {{"LANG", "ja_JP"}}, {"--lang", "fr"}, Language::Japanese, "fr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case set, so every case starts from the locale given in its own
        // `env` alone.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            qunsetenv(name);
        for (const auto& [name, value] : c.env)
            qputenv(name, value);
        // The first entry is the program's name, as QCoreApplication::arguments gives it, so the
        // options start at index 1.
        QStringList args{QStringLiteral("tool")};
        for (const char* a : c.args)
            args << QString::fromLatin1(a);
        const LanguageChoice choice = chooseLanguage(args);
        EXPECT_EQ(choice.language, c.expected);
        EXPECT_EQ(choice.error, QString::fromLatin1(c.error));
    }
    // Leaves no locale variables behind for the tests that run later in this process.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        qunsetenv(name);
}

// Every fault of a story file in the program's English is the core's own English, so that the
// editor and the tools say what the core's tests check.
TEST(FileMessages, EnglishIsTheCoresAndJapaneseIsJapanese) {
    using Kind = FileFault::Kind;
    // Covers every kind of fault listed, with the numbers and system texts that describe puts into
    // its message.
    const FileFault faults[] = {
        {Kind::CannotOpenForReading, 0, 0, 0, u"Permission denied"},
        {Kind::CannotOpenForWriting, 0, 0, 0, u"Read-only file system"},
        {Kind::CannotWrite, 0, 0, 0, u"No space left on device"},
        {Kind::CannotReplace, 0, 0, 0, u"Device or resource busy"},
        {Kind::CannotMakeFolder, 0, 0, 0, u"/story/save"},
        {Kind::ShortTable, 5000, 10541, 5000, {}},
        {Kind::LongTable, 10641, 10541, 0, {}},
        {Kind::ShortText, 100, 3011, 0, {}},
        {Kind::LongText, 0, 12643, 0, {}},
        {Kind::Undecodable, 7, 0, 0, {}},
    };
    for (const FileFault& fault : faults) {
        SCOPED_TRACE(int(fault.kind));
        // In English, fileMessage must give exactly the core's describe() text, with no second
        // translation to drift from it.
        useLanguage(*QCoreApplication::instance(), Language::English);
        EXPECT_EQ(fileMessage(fault), toQString(describe(fault)));
        useLanguage(*QCoreApplication::instance(), Language::Japanese);
        const QString japanese = fileMessage(fault);
        // The Japanese text must differ from the English and hold at least one hiragana or
        // katakana character, U+3040 to U+30FF.
        EXPECT_NE(japanese, toQString(describe(fault)));
        EXPECT_TRUE(japanese.contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30ff}]"))))
            << japanese.toStdString();
    }
    // A failure that carries two faults (the short table and the long table) for one file.
    const FileResult result = FileResult::failure(u"/story/date/GAME.DAT2", {faults[5], faults[6]});
    useLanguage(*QCoreApplication::instance(), Language::English);
    // In English, the message for a whole result is the core's error text unchanged.
    EXPECT_EQ(fileMessage(result), toQString(result.error));
    useLanguage(*QCoreApplication::instance(), Language::Japanese);
    // In Japanese, the path still comes first, then the translated text.
    EXPECT_TRUE(fileMessage(result).startsWith(QStringLiteral("/story/date/GAME.DAT2: ファイルは")))
        << fileMessage(result).toStdString();
    // Puts the application back to English, which the other tests in this process expect.
    useLanguage(*QCoreApplication::instance(), Language::English);
}

// `english` and `japanese` are parts of the text, looked for in stdout and stderr joined, not the
// whole output.
struct ToolCase {
    const char* name;
    const char* program;
    QStringList args;
    int exitCode;
    const char* english; // in the output of an English run
    const char* japanese;
};

// Each test gets its own temporary folder, which `dir` removes with the fixture.
class Tools : public ::testing::Test {
protected:
    // A story whose page 2 leaves the reader stuck: a finding with a route.
    QString lockedFolder() {
        // A three-page linear story in which choice 0 of page 2 goes to page 3 under a rule with
        // minFlag 1 and minValue 5.
        Story story = test::linearStory(3);
        test::setChoice(story, 2, 0, 3, {.minFlag = 1, .minValue = 5});
        // The JSON story is written to `story` in the temporary folder, and the tools are run on
        // that folder.
        const QString folder = dir.file(QStringLiteral("story"));
        EXPECT_TRUE(storyjson::writeFolder(story, folder, false));
        for (const char* file : {"gra/title.bmp", "gra/end.bmp", "gra/bg1.bmp"})
            dir.write(QStringLiteral("story/") + QString::fromLatin1(file), "x");
        return folder;
    }
    test::TempDir dir;
};

// Runs each case four times: under the English locale, under the Japanese locale, and with
// `--lang` put at each end of the arguments against the opposite locale.
TEST_F(Tools, EachToolSpeaksTheLocalesLanguageOrTheOneAskedFor) {
    const QString story = lockedFolder();
    const QString missing = dir.file(QStringLiteral("missing"));
    // kestcheck exits 1 for a finding and 2 for a bad folder or option; kestconv exits 1 for its
    // errors. Every `--help` exits 0.
    const ToolCase cases[] = {
        {"kestcheck finding with its route",
         KESTCHECK_PATH,
         {story},
         1,
         "error: page 2: every choice is closed and there is no forward arrow; the reader can only "
         "quit or load",
         "エラー: ページ 2: 選択肢がすべて閉じています。送り矢印もなく、読者は終了かロードしかでき"
         "ません"},
        {"kestcheck route",
         KESTCHECK_PATH,
         {story},
         1,
         "  route: 始める → p0 → p1 → p2",
         "  ルート: 始める → p0 → p1 → p2"},
        {"kestcheck error exit",
         KESTCHECK_PATH,
         {missing},
         2,
         "missing: no such folder",
         "missing: そのフォルダはありません"},
        {"kestcheck help", KESTCHECK_PATH, {QStringLiteral("--help")}, 0, "Usage: ", "使い方: "},
        {"kestcheck unknown option",
         KESTCHECK_PATH,
         {QStringLiteral("--nope")},
         2,
         "Unknown option 'nope'.",
         "不明なオプション「nope」です。"},
        {"kestconv error exit",
         KESTCONV_PATH,
         {},
         1,
         "expected FROM and TO; see --help",
         "FROM と TO を指定してください。--help を見てください"},
        {"kestconv story file fault",
         KESTCONV_PATH,
         {dir.file(QStringLiteral("nothing.json")), dir.file(QStringLiteral("out"))},
         1,
         "nothing.json: cannot open for reading",
         "nothing.json: 読み込めません"},
        {"kestconv help",
         KESTCONV_PATH,
         {QStringLiteral("--help")},
         0,
         "Read only the plain pair of the FROM folder.",
         "FROM のフォルダの平文の組だけを読みます。"},
        {"kestassets error exit",
         KESTASSETS_PATH,
         {},
         2,
         "expected one OUTFOLDER; see --help",
         "OUTFOLDER を一つ指定してください。--help を見てください"},
        {"kestassets help",
         KESTASSETS_PATH,
         {QStringLiteral("--help")},
         0,
         "Write the kit's icon into FILE.png.",
         "キットのアイコンを FILE.png に書き出します。"},
    };
    // Copied into a vector so that the kestweb cases can be added, which happens only when a
    // kestweb build is present.
    std::vector<ToolCase> all(std::begin(cases), std::end(cases));
#ifdef KESTWEB_PATH
    all.push_back({"kestweb error exit",
                   KESTWEB_PATH,
                   {missing, dir.file(QStringLiteral("web"))},
                   2,
                   "missing: no such folder",
                   "missing: そのフォルダはありません"});
    all.push_back({"kestweb help",
                   KESTWEB_PATH,
                   {QStringLiteral("--help")},
                   0,
                   "Write the web folder as one zip file OUT.",
                   "ウェブフォルダを一つの zip ファイル OUT として書き出します。"});
#endif
    for (const ToolCase& c : all) {
        SCOPED_TRACE(c.name);
        const Outcome en = run(c.program, c.args, kEnglish);
        const Outcome ja = run(c.program, c.args, kJapanese);
        // `--lang=ja` goes after the arguments and `--lang en` before them, so the option is
        // honoured in either place.
        const Outcome asked =
            run(c.program, c.args + QStringList{QStringLiteral("--lang=ja")}, kEnglish);
        const Outcome askedEn =
            run(c.program, QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + c.args,
                kJapanese);
        EXPECT_EQ(en.exitCode, c.exitCode);
        EXPECT_EQ(ja.exitCode, c.exitCode);
        // stdout and stderr are joined, since a message passes whichever stream the tool writes it
        // to.
        EXPECT_TRUE((en.out + en.err).contains(QString::fromUtf8(c.english)))
            << (en.out + en.err).toStdString();
        EXPECT_TRUE((ja.out + ja.err).contains(QString::fromUtf8(c.japanese)))
            << (ja.out + ja.err).toStdString();
        // Asking for a language must give the very same output as having that locale, not just the
        // expected part of it.
        EXPECT_EQ(asked.out + asked.err, ja.out + ja.err);
        EXPECT_EQ(askedEn.out + askedEn.err, en.out + en.err);
    }
}

// A language `--lang` cannot name is a usage error with exit 2. The message is in the locale's
// language, Japanese here, because `--lang` chose none.
TEST_F(Tools, AWrongLanguageIsABadArgument) {
    const Outcome o =
        run(KESTCHECK_PATH, {QStringLiteral("--lang"), QStringLiteral("xx")}, kJapanese);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_TRUE(o.err.contains(QStringLiteral("--lang: xx という言語はありません")))
        << o.err.toStdString();
}

// Runs kestcheck with `--json`, once without `--routes` and once with it.
TEST_F(Tools, JsonIsTheSameInEveryLanguage) {
    const QString story = lockedFolder();
    for (const QStringList& args :
         {QStringList{QStringLiteral("--json"), story},
          QStringList{QStringLiteral("--json"), QStringLiteral("--routes"), story}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Outcome en = run(KESTCHECK_PATH, args, kEnglish);
        const Outcome ja = run(KESTCHECK_PATH, args, kJapanese);
        EXPECT_FALSE(en.out.isEmpty());
        // Machine-readable output must not change with the locale, so the Japanese run must give
        // the English run's output byte for byte.
        EXPECT_EQ(ja.out, en.out);
        // Without `--routes`, the JSON holds the finding's English text, and it does so under a
        // Japanese locale as well.
        EXPECT_TRUE(en.out.contains(QStringLiteral("every choice is closed and there is no")) ||
                    args.contains(QStringLiteral("--routes")));
    }
}

} // namespace
} // namespace kest
