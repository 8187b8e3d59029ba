// The three commands of the save/load panel. A save replaces the files only when it can write
// them whole; a load replaces the Story only when both files are there. Whatever fails is told to
// the author, and the panel stays open so that the author can try again.
#include "editor/EditorWindow.h"
#include "platform/FileProbe.h"
#include "platform/QtText.h"
#include "platform/StoryFolder.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QStringList>

namespace kest {

namespace {

const QString kSaveFailed = QStringLiteral("セーブできませんでした。\n");
const QString kLoadFailed = QStringLiteral("ロードできませんでした。\n");

} // namespace

bool EditorWindow::EnsureDateFolder(const QString& what) {
    const QString date = QDir(folder).filePath(QStringLiteral("date"));
    if (QDir().mkpath(date))
        return true;
    tellAuthor(what + QStringLiteral("フォルダを作れません: ") + QDir::toNativeSeparators(date));
    return false;
}

void EditorWindow::Save() {
    StorePage();
    title = toText(titletext->text());
    if (!EnsureDateFolder(kSaveFailed))
        return;
    if (const FileResult result = WritePlainTables(story, folder); !result) {
        tellAuthor(kSaveFailed + toQString(result.error));
        return;
    }
    if (const FileResult result = WritePlainText(story, folder); !result) {
        tellAuthor(kSaveFailed + toQString(result.error));
        return;
    }
    Q_EMIT storySaved();
    if (build.panelButtons())
        Frame[0]->hide();
}

void EditorWindow::Load() {
    // Without both files there is nothing to load, and the story being edited stays.
    for (const QString& path : {plainTablesPath(folder), plainTextPath(folder)}) {
        if (!FileExists(path)) {
            tellAuthor(kLoadFailed + QStringLiteral("ファイルがありません: ") +
                       QDir::toNativeSeparators(path));
            return;
        }
    }
    // A short or damaged file gives what it holds; the rest keeps the values of a new story.
    Story loaded = Story::editorDefaults();
    QStringList faults;
    if (const FileResult result = ReadPlainTables(loaded, folder); !result)
        faults << toQString(result.error);
    if (const FileResult result = ReadPlainText(loaded, folder); !result)
        faults << toQString(result.error);
    Q_EMIT storyLoading();
    story = std::move(loaded);
    titletext->setText(toQString(title));
    ShowPage();
    Q_EMIT storyLoaded();
    if (!faults.isEmpty()) {
        tellAuthor(kLoadFailed + faults.join(QLatin1Char('\n')));
        return;
    }
    if (build.panelButtons())
        Frame[0]->hide();
}

void EditorWindow::ProtectedSave() {
    StorePage();
    // The padded lines replace the Story's only once both files are written.
    Story padded = story;
    PadLines(padded);
    const ColumnTable columns = BuildColumnTable(padded);
    title = toText(titletext->text());
    padded.title = title;
    if (!EnsureDateFolder(kSaveFailed))
        return;
    if (const FileResult result = WriteProtectedTables(padded, folder); !result) {
        tellAuthor(kSaveFailed + toQString(result.error));
        return;
    }
    if (const FileResult result = WriteProtectedText(padded, columns, folder); !result) {
        tellAuthor(kSaveFailed + toQString(result.error));
        return;
    }
    story = std::move(padded);
    if (build.panelButtons())
        Frame[0]->hide();
}

} // namespace kest
