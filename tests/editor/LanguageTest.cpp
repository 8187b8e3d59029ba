// The editor in either language: its own texts (the workbench, the messages to the author) follow
// it; the window's captions, labels and buttons stay as the editor has always shown them.
#include "platform/Language.h"

#include "core/story/StoryFiles.h"
#include "editor/Workbench.h"
#include "platform/StoryFolder.h"
#include "tests/editor/EditorFixture.h"

#include <QAction>
#include <QCoreApplication>

namespace kest {
namespace {

using test::EditorFixture;

struct Said {
    Language language;
    const char* play;       // the workbench's F5 entry
    const char* loadFailed; // the start of a failed load's message
    const char* shortTable; // how a short table file is told
};

const Said kLanguages[] = {
    {Language::English, "Play from this page", "Could not load.",
     "file is 100 bytes, expected 10541"},
    {Language::Japanese, "このページから再生", "ロードできませんでした。",
     "ファイルは 100 バイトで、10541 バイトのはずです"},
};

// Back to the language every other editor test reads.
struct LanguageScope {
    explicit LanguageScope(Language language) {
        useLanguage(*QCoreApplication::instance(), language);
    }
    ~LanguageScope() { useLanguage(*QCoreApplication::instance(), Language::Japanese); }
};

TEST(EditorLanguage, OwnTextsFollowTheLanguageAndTheWindowsTextsStay) {
    for (const Said& said : kLanguages) {
        SCOPED_TRACE(said.play);
        const LanguageScope scope(said.language);
        EditorFixture f;
        EditorWindow& w = *f.w;
        EXPECT_EQ(w.workbench->actions[Workbench::Play]->text(), QString::fromUtf8(said.play));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("ヴィジュアルノベル制作ツールVer1.0"));
        EXPECT_EQ(w.kirokubotan2->text(), QStringLiteral("セーブ"));
        EXPECT_EQ(w.yomikomubotan->text(), QStringLiteral("ロード"));

        // A load of a cut table file: the editor's words and the file's fault, both translated.
        f.dir.mkdir(QStringLiteral("date"));
        ASSERT_TRUE(WritePlainTables(Story::editorDefaults(), f.dir.path()));
        ASSERT_TRUE(WritePlainText(Story::editorDefaults(), f.dir.path()));
        f.dir.write(QStringLiteral("date/GAME.DAT2"),
                    f.dir.read(QStringLiteral("date/GAME.DAT2")).left(100));
        if (w.Command[0])
            f.click(w.Command[0]);
        f.click(w.yomikomubotan);
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_TRUE(f.messages[0].startsWith(QString::fromUtf8(said.loadFailed)))
            << f.messages[0].toStdString();
        EXPECT_TRUE(f.messages[0].contains(QString::fromUtf8(said.shortTable)))
            << f.messages[0].toStdString();
    }
}

} // namespace
} // namespace kest
