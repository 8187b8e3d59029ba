// The three commands of the save/load panel. A save replaces the files only when it can write
// them whole; a load replaces the Story only when both files are there. Whatever fails is told to
// the author, and the panel stays open so that the author can try again.
#include "editor/EditorWindow.h"
#include "platform/FileMessages.h"
#include "platform/FileProbe.h"
#include "platform/QtText.h"
#include "platform/StoryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QStringList>

namespace kest {

namespace {

const char* const kSaveFailed = QT_TRANSLATE_NOOP("EditorWindow", "Could not save.\n");
const char* const kLoadFailed = QT_TRANSLATE_NOOP("EditorWindow", "Could not load.\n");

// A text of the file commands in the editor's language.
QString said(const char* text) {
    return QCoreApplication::translate("EditorWindow", text);
}

} // namespace

bool EditorWindow::EnsureDateFolder(const QString& what) {
    const QString date = QDir(folder).filePath(QStringLiteral("date"));
    if (QDir().mkpath(date))
        return true;
    tellAuthor(what + said(QT_TRANSLATE_NOOP("EditorWindow", "Cannot make the folder: %1"))
                          .arg(QDir::toNativeSeparators(date)));
    return false;
}

void EditorWindow::Save() {
    StorePage();
    title = toText(titletext->text());
    if (!EnsureDateFolder(said(kSaveFailed)))
        return;
    if (const FileResult result = WritePlainTables(story, folder); !result) {
        tellAuthor(said(kSaveFailed) + fileMessage(result));
        return;
    }
    if (const FileResult result = WritePlainText(story, folder); !result) {
        tellAuthor(said(kSaveFailed) + fileMessage(result));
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
            tellAuthor(said(kLoadFailed) +
                       said(QT_TRANSLATE_NOOP("EditorWindow", "The file is not there: %1"))
                           .arg(QDir::toNativeSeparators(path)));
            return;
        }
    }
    // A short or damaged file gives what it holds; the rest keeps the values of a new story.
    Story loaded = Story::editorDefaults();
    QStringList faults;
    if (const FileResult result = ReadPlainTables(loaded, folder); !result)
        faults << fileMessage(result);
    if (const FileResult result = ReadPlainText(loaded, folder); !result)
        faults << fileMessage(result);
    Q_EMIT storyLoading();
    story = std::move(loaded);
    titletext->setText(toQString(title));
    ShowPage();
    Q_EMIT storyLoaded();
    if (!faults.isEmpty()) {
        tellAuthor(said(kLoadFailed) + faults.join(QLatin1Char('\n')));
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
    if (!EnsureDateFolder(said(kSaveFailed)))
        return;
    if (const FileResult result = WriteProtectedTables(padded, folder); !result) {
        tellAuthor(said(kSaveFailed) + fileMessage(result));
        return;
    }
    if (const FileResult result = WriteProtectedText(padded, columns, folder); !result) {
        tellAuthor(said(kSaveFailed) + fileMessage(result));
        return;
    }
    story = std::move(padded);
    if (build.panelButtons())
        Frame[0]->hide();
}

} // namespace kest
