#pragma once

#include "editor/CheckWindow.h"
#include "editor/EditHistory.h"
#include "editor/FindWindow.h"
#include "editor/LiveCheck.h"
#include "editor/PlayTest.h"
#include "editor/PreviewWindow.h"
#include "editor/Workbench.h"
#include "tests/editor/EditorFixture.h"

#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <utility>
#include <vector>

namespace kest::test {

// Records what would be started instead of starting it.
class LauncherDouble final : public PlayerLauncher {
public:
    bool start(const QString& program, const QStringList& arguments, QString* error) override {
        starts.emplace_back(program, arguments);
        if (!fails.isEmpty())
            *error = fails;
        return fails.isEmpty();
    }
    std::vector<std::pair<QString, QStringList>> starts;
    QString fails;
};

// An editor with its workbench, the launcher replaced by a double.
class WorkbenchFixture : public EditorFixture {
public:
    explicit WorkbenchFixture(const EditorBuild& build = EditorBuild::kestedit())
        : EditorFixture(build) {
        auto launcherDouble = std::make_unique<LauncherDouble>();
        launched = launcherDouble.get();
        wb().launcher = std::move(launcherDouble);
    }

    Workbench& wb() { return *w->workbench; }

    // A key combination pressed with the focus where it is, as the author presses it.
    static void press(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(focus, key, modifiers);
    }
    void undo(QWidget* focus = nullptr) {
        press(focus ? focus : w->mes[0], Qt::Key_Z, Qt::ControlModifier);
    }
    void redo(QWidget* focus = nullptr) {
        press(focus ? focus : w->mes[0], Qt::Key_Y, Qt::ControlModifier);
    }

    // Waits until the live check has a result for the story as it stands.
    bool checked() {
        return QTest::qWaitFor([this] { return wb().liveCheck().current() != nullptr; }, 60000);
    }

    // A solid BMP picture in the editor's folder.
    void picture(const QString& relative, int width, int height, QColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        dir.mkdir(QFileInfo(relative).path());
        ASSERT_TRUE(image.save(dir.file(relative), "BMP"));
    }

    // Answers a question box, if one comes up next, with the button of that caption; asked
    // tells whether one came.
    void answer(const QString& button) {
        asked = false;
        auto* poll = new QTimer;
        poll->setInterval(10);
        int tries = 0;
        QObject::connect(poll, &QTimer::timeout, [this, button, poll, tries]() mutable {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Outside a question the box never comes; inside, it is answered once it is shown.
            if (!box && ++tries > 20) {
                poll->deleteLater();
                poll->stop();
                return;
            }
            if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
                return;
            poll->stop();
            poll->deleteLater();
            asked = true;
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no button " << button.toStdString();
            box->reject();
        });
        poll->start();
    }
    bool asked = false;

    // The story as the editor holds it once the shown page is stored.
    Story stored() { return w->editedStory(); }

    LauncherDouble* launched = nullptr;
};

} // namespace kest::test

namespace kest {
// A failed comparison names the first field of the stories that differs.
inline void PrintTo(const Story& story, std::ostream* out) {
    *out << "story \"" << toQString(story.title).toStdString() << "\"";
}
} // namespace kest

namespace kest::test {
inline std::string storyDifference(const Story& a, const Story& b) {
    if (a.title != b.title)
        return "title: " + toQString(a.title).toStdString() + " / " +
               toQString(b.title).toStdString();
    for (int p = 0; p < kPages; ++p) {
        for (int l = 0; l < kLinesPerPage; ++l)
            if (a.lines[p][l] != b.lines[p][l])
                return "page " + std::to_string(p) + " line " + std::to_string(l) + ": " +
                       toQString(a.lines[p][l]).toStdString() + " / " +
                       toQString(b.lines[p][l]).toStdString();
        if (a.comments[p] != b.comments[p])
            return "comment of page " + std::to_string(p);
        if (a.bgm[p] != b.bgm[p] || a.background[p] != b.background[p] ||
            a.characters[p] != b.characters[p])
            return "pictures or music of page " + std::to_string(p);
        for (int c = 0; c < kChoices; ++c)
            if (a.branches[p][c] != b.branches[p][c] || !(a.rule(p, c) == b.rule(p, c)))
                return "choice " + std::to_string(c) + " of page " + std::to_string(p);
    }
    return a == b ? "none" : "elsewhere";
}
} // namespace kest::test
